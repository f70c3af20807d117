#include "shell/list/folder_list_view_win.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/callback_guard_win.h"
#include "platform/gdi_win.h"
#include "platform/text_win.h"
#include "platform/unique_resource_win.h"
#include "present/readable_colour.h"
#include "shell/list/path_ellipsis.h"
#include "shell/window/main_layout.h"

// How the list looks beyond what the list view draws itself: paths shortened to fit, the hint
// in an empty list, and the tip with the whole path of the row under the pointer.

namespace {

constexpr wchar_t kNothingMatchesHint[] = L"No folder in the list matches the filter";

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
}

}  // namespace

void FolderListView::CreateTooltip(HWND parent) {
    // The full path of the row under the pointer: the list may show it shortened.
    m_tooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                  WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    if (!m_tooltip) {
        return;
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(m_hwnd);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // One line however long the path: it breaks only where it has spaces otherwise.
    ::SendMessageW(m_tooltip, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
}

LRESULT FolderListView::WatchPointer(HWND hwnd,
                                     UINT message,
                                     WPARAM wParam,
                                     LPARAM lParam,
                                     UINT_PTR,
                                     DWORD_PTR self) {
    if (message == WM_MOUSEMOVE) {
        auto& list = *reinterpret_cast<FolderListView*>(self);
        const int row = list.RowUnderPointer();
        if (row != list.m_tipRow) {
            // Another row: the tip of the last one goes, and the new one's comes after the
            // usual pause.
            list.m_tipRow = row;
            ::SendMessageW(list.m_tooltip, TTM_POP, 0, 0);
        }
    }
    if (message == WM_SIZE) {
        auto& list = *reinterpret_cast<FolderListView*>(self);
        if (list.ShownCount() == 0) {
            // The hint is centred in the list: drawn again whole, not only where it grew.
            ::InvalidateRect(hwnd, nullptr, TRUE);
        }
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK FolderListView::MouseWatchProc(HWND window,
                                                UINT message,
                                                WPARAM wParam,
                                                LPARAM lParam,
                                                UINT_PTR id,
                                                DWORD_PTR self) {
    return GuardSubclassProc("the list's pointer watch", WatchPointer, window, message, wParam,
                             lParam, id, self);
}

int FolderListView::RowUnderPointer() const {
    LVHITTESTINFO hit{};
    ::GetCursorPos(&hit.pt);
    ::ScreenToClient(m_hwnd, &hit.pt);
    ::SendMessageW(m_hwnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    return hit.iItem >= 0 && hit.iSubItem == 0 && (hit.flags & LVHT_ONITEM) ? hit.iItem : -1;
}

LRESULT FolderListView::CustomDraw(NMLVCUSTOMDRAW& draw, LRESULT atPrepaint) const {
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            m_painting = true;
            m_labelWidth = -1;  // the column may have changed since the last paint
            return atPrepaint | CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        case CDDS_POSTPAINT:
            m_painting = false;
            if (ShownCount() == 0) {
                DrawEmptyHint(draw.nmcd.hdc);
            }
            return CDRF_DODEFAULT;
        case CDDS_ITEMPREPAINT: {
            // A folder found under neither name is greyed: listed still, but not there now.
            const std::size_t shown = draw.nmcd.dwItemSpec;
            if (shown < ShownCount() && m_rows.Row(RowAt(static_cast<int>(shown))).missing) {
                draw.clrText = ::GetSysColor(COLOR_GRAYTEXT);
                return CDRF_NEWFONT;
            }
            return CDRF_DODEFAULT;
        }
        default:
            return CDRF_DODEFAULT;
    }
}

std::optional<int> FolderListView::LabelTextWidth(int shown) const {
    RECT label{};
    label.top = 0;  // the row's first column
    label.left = LVIR_LABEL;
    if (!::SendMessageW(m_hwnd, LVM_GETSUBITEMRECT, shown, reinterpret_cast<LPARAM>(&label))) {
        return std::nullopt;
    }
    // The list leaves a margin on either side of a label's text.
    return std::max(0, static_cast<int>(label.right - label.left) - ::MulDiv(12, m_dpi, 96));
}

std::wstring FolderListView::ShortenedPath(int row, const std::wstring& path) const {
    if (m_labelWidth < 0) {
        // Every row's label is as wide as the first column leaves it: one look a paint. The
        // list asks for the row again to answer, and that answer must not be shortened.
        m_painting = false;
        const std::optional<int> width = LabelTextWidth(row);
        m_painting = true;
        if (!width) {
            return path;
        }
        m_labelWidth = *width;
    }
    const WindowDc list(m_hwnd);
    const SelectedObject selected(
        list.Get(), reinterpret_cast<HFONT>(::SendMessageW(m_hwnd, WM_GETFONT, 0, 0)));
    return ShortenInTheMiddle(path, m_labelWidth, [dc = list.Get()](const std::wstring& text) {
        return TextWidth(dc, text);
    });
}

bool FolderListView::ShownWhole(int shown, const std::wstring& path) const {
    const std::optional<int> width = LabelTextWidth(shown);
    if (!width) {
        return false;
    }
    const WindowDc list(m_hwnd);
    const SelectedObject selected(
        list.Get(), reinterpret_cast<HFONT>(::SendMessageW(m_hwnd, WM_GETFONT, 0, 0)));
    return TextWidth(list.Get(), path) <= *width;
}

void FolderListView::DrawEmptyHint(HDC dc) const {
    RECT area{};
    ::GetClientRect(m_hwnd, &area);
    RECT header{};
    ::GetWindowRect(reinterpret_cast<HWND>(::SendMessageW(m_hwnd, LVM_GETHEADER, 0, 0)), &header);
    area.top += header.bottom - header.top;
    area.bottom = area.top + (area.bottom - area.top) / 2;  // in the upper half, where eyes go
    const SelectedObject selected(
        dc, reinterpret_cast<HFONT>(::SendMessageW(m_hwnd, WM_GETFONT, 0, 0)));
    ::SetBkMode(dc, TRANSPARENT);
    // Softer than a row, but never too faint to read on the list's background.
    const COLORREF back = ListView_GetBkColor(m_hwnd);
    ::SetTextColor(dc, ReadableColour(::GetSysColor(COLOR_GRAYTEXT), ListView_GetTextColor(m_hwnd),
                                      back == CLR_NONE ? ::GetSysColor(COLOR_WINDOW) : back));
    const wchar_t* hint = m_rows.Count() == 0 ? kEmptyListHint : kNothingMatchesHint;
    const UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    RECT text = area;
    ::DrawTextW(dc, hint, -1, &text, format | DT_CALCRECT);
    // Its lines centred in the band, as one block.
    const int height = text.bottom - text.top;
    area.top = std::max(area.top, (area.top + area.bottom - height) / 2);
    area.bottom = area.top + height;
    ::DrawTextW(dc, hint, -1, &area, format);
}

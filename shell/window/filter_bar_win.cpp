#include "shell/window/filter_bar_win.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/text_win.h"
#include "platform/window_win.h"
#include "present/skin_label_win.h"

namespace {

constexpr int kLabelWidthTwips = 720;
constexpr int kLabelGapTwips = 60;
constexpr wchar_t kCue[] = L"Type part of a folder's path";

}  // namespace

bool FilterBar::Create(HWND window, int labelId, int boxId, HFONT font) {
    // The label comes first: a screen reader names the box after it.
    m_label = CreateSkinLabel(window, labelId, L"Filter:", {0, 0, 0, 0}, false, font);
    m_box = ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"",
                              WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 10, 10, window,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(boxId)),
                              ::GetModuleHandleW(nullptr), nullptr);
    if (!m_box) {
        return false;
    }
    SetFont(font);
    ::SendMessageW(m_box, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(kCue));
    return true;
}

void FilterBar::SetFont(HFONT font) {
    for (const HWND control : {m_label, m_box}) {
        if (control) {
            ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        }
    }
}

void FilterBar::PutBefore(HWND control) {
    const HWND before = ::GetWindow(control, GW_HWNDPREV);
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(m_label, before && before != m_label ? before : HWND_TOP, 0, 0, 0, 0, flags);
    ::SetWindowPos(m_box, m_label, 0, 0, 0, 0, flags);
}

void FilterBar::Open() {
    m_open = true;
    ::ShowWindow(m_label, SW_SHOWNA);
    ::ShowWindow(m_box, SW_SHOWNA);
    ::SetFocus(m_box);
    ::SendMessageW(m_box, EM_SETSEL, 0, -1);
}

void FilterBar::Close() {
    m_open = false;
    ::SetWindowTextW(m_box, L"");
    ::ShowWindow(m_box, SW_HIDE);
    ::ShowWindow(m_label, SW_HIDE);
}

void FilterBar::Place(int left, int top, int width, int dpi) {
    MoveInTwips(m_label, left, top + 45, kLabelWidthTwips, kHeightTwips - 45, dpi);
    const int boxLeft = left + kLabelWidthTwips + kLabelGapTwips;
    MoveInTwips(m_box, boxLeft, top, std::max(0, left + width - boxLeft), kHeightTwips, dpi);
}

std::string FilterBar::Text() const {
    const int length = ::GetWindowTextLengthW(m_box);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(m_box, text.data(), length + 1)));
    return Narrow(text);
}

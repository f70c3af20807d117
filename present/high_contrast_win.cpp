/*
 * Takes over the painting of a list's header and of a status bar, in plain system colours, while
 * the skin reports high contrast. FollowContrast and FollowContrastInStatusBar subclass the
 * control and pass the skin's address as reference data. Each message then goes through the
 * guarded procedure to its message function, which offers it to PaintedInContrast first and hands
 * what is left to DefSubclassProc. The skin is asked anew each time, so a change of state needs a
 * repaint but no new subclass, and the skin must outlive the controls.
 */
#include "present/high_contrast_win.h"

#include <commctrl.h>
#include <iterator>
#include <string>
#include <vector>

#include "platform/callback_guard_win.h"
#include "platform/unique_resource_win.h"
#include "present/skin_win.h"

namespace {

// Declared ahead because the message functions name these procedures to remove the subclass, while
// the procedures pass those functions to the guard.
LRESULT CALLBACK ContrastHeaderProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
LRESULT CALLBACK ContrastStatusBarProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

// Procedure and number together identify a subclass: installing the same pair again only updates
// its data, and removal has to give the same pair.
constexpr UINT_PTR kContrastHeaderId = 0x48434844;     // "HCHD"
constexpr UINT_PTR kContrastStatusBarId = 0x48435342;  // "HCSB"

// Under high contrast the header is drawn here in the system's colours: its visual style would
// draw a light header with the theme's white text on it.
void PaintContrastHeader(HWND header, HDC dc) {
    RECT client{};
    ::GetClientRect(header, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    // WM_GETFONT answers null for a control that still uses the system font; a stock font stands
    // in then.
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageW(header, WM_GETFONT, 0, 0));
    const SelectedObject chosenFont(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    const HBRUSH line = ::GetSysColorBrush(COLOR_BTNTEXT);
    const int count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT item{};
        ::SendMessageW(header, HDM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item));
        // Zero-filled, so that an item whose text cannot be read draws as empty. Captions are cut
        // at 259 characters, leaving room for the terminator.
        wchar_t text[260] = {};
        HDITEMW info{};
        info.mask = HDI_TEXT | HDI_FORMAT;
        info.pszText = text;
        info.cchTextMax = static_cast<int>(std::size(text));
        ::SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&info));
        RECT divider{item.right - 1, item.top, item.right, item.bottom};
        ::FillRect(dc, &divider, line);
        RECT label = item;
        ::InflateRect(&label, -6, 0);
        if (info.fmt & (HDF_SORTUP | HDF_SORTDOWN)) {
            // Keeps the text clear of the arrow. With the item's right edge at 100, the label ends
            // at 80 (6 of inset, 14 here) and the arrow spans 86 to 94; with the middle at 12, an
            // upward one has its base at 14 and its tip at 10.
            label.right -= 14;
            const int middle = (item.top + item.bottom) / 2;
            const int x = item.right - 14;
            const bool up = (info.fmt & HDF_SORTUP) != 0;
            const POINT arrow[3] = {{x, up ? middle + 2 : middle - 2},
                                    {x + 8, up ? middle + 2 : middle - 2},
                                    {x + 4, up ? middle - 2 : middle + 2}};
            const SelectedObject brush(dc, line);
            // Without the null pen, Polygon would also outline the arrow in whatever pen the DC
            // holds.
            const SelectedObject pen(dc, ::GetStockObject(NULL_PEN));
            ::Polygon(dc, arrow, 3);
        }
        ::DrawTextW(dc, text, -1, &label,
                    DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    RECT bottom{client.left, client.bottom - 1, client.right, client.bottom};
    ::FillRect(dc, &bottom, line);
}

// Under high contrast a control we paint ourselves: its paint and print go to `paint`, its
// background erase is skipped (the paint fills it). True when the message was answered.
bool PaintedInContrast(HWND control,
                       UINT message,
                       WPARAM wParam,
                       void (*paint)(HWND, HDC),
                       DWORD_PTR skin,
                       LRESULT& result) {
    if (!reinterpret_cast<const Skin*>(skin)->HighContrast()) {
        return false;
    }
    if (message == WM_PAINT || message == WM_PRINTCLIENT) {
        PAINTSTRUCT painting{};
        // WM_PRINTCLIENT brings the sender's DC in wParam, so it is neither begun nor ended here.
        // WM_PAINT needs BeginPaint to validate the update region, or the system would keep
        // sending the message.
        const HDC dc =
            message == WM_PAINT ? ::BeginPaint(control, &painting) : reinterpret_cast<HDC>(wParam);
        paint(control, dc);
        if (message == WM_PAINT) {
            ::EndPaint(control, &painting);
        }
        result = 0;
        return true;
    }
    if (message == WM_ERASEBKGND) {
        // Nonzero reports the background as erased; zero would leave it marked as still to be
        // erased.
        result = 1;
        return true;
    }
    return false;
}

LRESULT ContrastHeaderMessage(HWND header,
                              UINT message,
                              WPARAM wParam,
                              LPARAM lParam,
                              UINT_PTR,
                              DWORD_PTR skin) {
    if (LRESULT result = 0;
        PaintedInContrast(header, message, wParam, PaintContrastHeader, skin, result)) {
        return result;
    }
    // The last message a window gets, hence the last chance to take the subclass off; it still
    // travels on to the control's own procedure below.
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(header, ContrastHeaderProc, kContrastHeaderId);
    }
    return ::DefSubclassProc(header, message, wParam, lParam);
}

LRESULT CALLBACK ContrastHeaderProc(HWND header,
                                    UINT message,
                                    WPARAM wParam,
                                    LPARAM lParam,
                                    UINT_PTR id,
                                    DWORD_PTR data) {
    return GuardSubclassProc("the high-contrast header", ContrastHeaderMessage, header, message,
                             wParam, lParam, id, data);
}

// The status bar likewise: its visual style would keep a light bar under the theme's white text.
void PaintContrastStatusBar(HWND bar, HDC dc) {
    RECT client{};
    ::GetClientRect(bar, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    const HBRUSH line = ::GetSysColorBrush(COLOR_BTNTEXT);
    RECT top{client.left, client.top, client.right, client.top + 1};
    ::FillRect(dc, &top, line);
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageW(bar, WM_GETFONT, 0, 0));
    const SelectedObject chosenFont(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    // With no array to fill, SB_GETPARTS only returns how many parts there are.
    const int parts = static_cast<int>(::SendMessageW(bar, SB_GETPARTS, 0, 0));
    for (int i = 0; i < parts; ++i) {
        RECT part{};
        ::SendMessageW(bar, SB_GETRECT, i, reinterpret_cast<LPARAM>(&part));
        // The high word carries the part's drawing type and must be dropped: five characters with
        // SBT_NOBORDERS come back as 0x01000005.
        const auto length = LOWORD(::SendMessageW(bar, SB_GETTEXTLENGTHW, i, 0));
        // SB_GETTEXTW also writes a terminator, hence the extra character, which the resize below
        // takes off again.
        std::wstring text(length + 1u, L'\0');
        ::SendMessageW(bar, SB_GETTEXTW, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(length);
        if (i + 1 < parts) {
            RECT divider{part.right - 1, part.top + 2, part.right, part.bottom - 2};
            ::FillRect(dc, &divider, line);
        }
        ::InflateRect(&part, -4, 0);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &part,
                    DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    // The control's own painting is bypassed, so its size grip has to be drawn here as well, last,
    // on top of the parts.
    if (::GetWindowLongW(bar, GWL_STYLE) & SBARS_SIZEGRIP) {
        const int size = ::GetSystemMetrics(SM_CXVSCROLL);
        RECT grip{client.right - size, client.bottom - size, client.right, client.bottom};
        ::DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    }
}

LRESULT ContrastStatusBarMessage(HWND bar,
                                 UINT message,
                                 WPARAM wParam,
                                 LPARAM lParam,
                                 UINT_PTR,
                                 DWORD_PTR skin) {
    if (LRESULT result = 0;
        PaintedInContrast(bar, message, wParam, PaintContrastStatusBar, skin, result)) {
        return result;
    }
    // The default handling has to store the new text before the bar is invalidated, since the
    // repaint reads it back with SB_GETTEXTW.
    if (reinterpret_cast<const Skin*>(skin)->HighContrast() && message == SB_SETTEXTW) {
        // The bar repaints only the part it thinks changed, and not through WM_PAINT alone.
        const LRESULT result = ::DefSubclassProc(bar, message, wParam, lParam);
        ::InvalidateRect(bar, nullptr, TRUE);
        return result;
    }
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(bar, ContrastStatusBarProc, kContrastStatusBarId);
    }
    return ::DefSubclassProc(bar, message, wParam, lParam);
}

LRESULT CALLBACK ContrastStatusBarProc(HWND bar,
                                       UINT message,
                                       WPARAM wParam,
                                       LPARAM lParam,
                                       UINT_PTR id,
                                       DWORD_PTR data) {
    return GuardSubclassProc("the high-contrast status bar", ContrastStatusBarMessage, bar, message,
                             wParam, lParam, id, data);
}

}  // namespace

// False as well when the setting cannot be read. The structure's size has to be filled in before
// the call, or the system rejects it.
bool SystemHighContrast() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    return ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

// Can be called again at each change of state: the subclass stays in place when high contrast
// ends, and the repaint then goes to the control's visual style.
void FollowContrastInStatusBar(HWND statusBar, const Skin& skin) {
    ::SetWindowSubclass(statusBar, ContrastStatusBarProc, kContrastStatusBarId,
                        reinterpret_cast<DWORD_PTR>(&skin));
    ::InvalidateRect(statusBar, nullptr, TRUE);
}

void FollowContrast(HWND listView, const Skin& skin) {
    // The common controls keep their own copy of the system colours until told they changed.
    ::SendMessageW(listView, WM_SYSCOLORCHANGE, 0, 0);
    // A list view may have no header, for instance one that has not been in report view; only the
    // colour message applies then.
    const HWND header = ListView_GetHeader(listView);
    if (header) {
        ::SetWindowSubclass(header, ContrastHeaderProc, kContrastHeaderId,
                            reinterpret_cast<DWORD_PTR>(&skin));
        ::InvalidateRect(header, nullptr, TRUE);
    }
}

/*
 * Handles the main window as a frame: placing its controls, its smallest size, fonts and DPI,
 * keyboard focus, shortcuts and owner-drawn items. HandleFrameMessage receives the window messages
 * and hands the work to the other methods; TranslateShortcut instead looks at a key message and
 * mostly turns it into a WM_COMMAND, so that keys follow the same path as menu items. Measures
 * kept in twips are turned into pixels at the window's current DPI when they are used.
 */
#include "shell/window/main_window_win.h"

#include <algorithm>

#include "platform/gdi_win.h"
#include "platform/twips.h"
#include "present/high_contrast_win.h"
#include "present/menu_key_hints_win.h"
#include "shell/window/main_shortcuts.h"

int MainWindow::Dpi() const {
    return WindowDpi(Handle());
}

// The controls are placed first, since their layout gives the rectangle for the list and the
// filter bar. An open filter bar has its height set aside there; a closed one counts as 0.
void MainWindow::Layout() {
    if (::IsIconic(Handle())) {
        return;
    }
    const int dpi = Dpi();
    const MainLayout layout =
        m_controls.Place(Handle(), m_productInfo.bannerEnabled,
                         m_filterBar.IsOpen() ? FilterBar::kHeightTwips : 0, dpi);
    MoveInTwips(m_list.Handle(), layout.listLeft, layout.listTop, layout.listWidth,
                layout.listHeight, dpi);
    if (m_filterBar.IsOpen()) {
        m_filterBar.Place(layout.listLeft, layout.filterTop, layout.listWidth, dpi);
    }
    m_statusLine.LayOut();
    // Widths set by the user win over the computed ones. They are held in twips and scaled on each
    // layout, so they keep their proportions when the DPI changes.
    if (m_userColumns) {
        m_list.SetColumnWidths(TwipsToPixels(m_userColumns->folder, dpi),
                               TwipsToPixels(m_userColumns->status, dpi), false);
    } else {
        // A negative folder width is a marker, not a measure, so it is passed on as -1 without
        // scaling.
        m_list.SetColumnWidths(
            layout.folderColumnWidth < 0 ? -1 : TwipsToPixels(layout.folderColumnWidth, dpi),
            TwipsToPixels(layout.statusColumnWidth, dpi), true);
    }
}

// The window's outer height at which the list shows kLeastRows whole rows below its header,
// whatever the DPI, the frame and the fonts.
int MainWindow::HeightShowingRows() const {
    // The smallest size can be asked for before the list exists; 0 then lets the other limit in
    // WM_GETMINMAXINFO decide.
    if (!m_list.Handle()) {
        return 0;
    }
    RECT window{};
    RECT client{};
    RECT list{};
    RECT header{};
    RECT status{};
    ::GetWindowRect(Handle(), &window);
    ::GetClientRect(Handle(), &client);
    ::GetWindowRect(m_list.Handle(), &list);
    ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&list), 2);
    ::GetWindowRect(m_list.Header(), &header);
    ::GetWindowRect(m_controls.StatusBar(), &status);
    // What the caption, menu and borders take up: the outer height less the client height.
    const int frame = (window.bottom - window.top) - (client.bottom - client.top);
    // Scaled with rounding: 4 pixels at 96 DPI, 8 at 192.
    const int listBorders = 4 * ::MulDiv(1, Dpi(), 96);
    // The list's rectangle was mapped to client coordinates, so list.top is the space above the
    // list. The header and the status bar count by height alone and need no mapping.
    return frame + list.top + (header.bottom - header.top) + kLeastRows * m_list.RowHeight() +
           listBorders + TwipsToPixels(kListGapAboveStatusTwips, Dpi()) +
           (status.bottom - status.top);
}

void MainWindow::UpdateFonts() {
    const int dpi = Dpi();
    // Must come before ListFont() is read below, so that the list and the filter bar get the font
    // for the new DPI.
    m_controls.ApplyDpi(dpi);
    ::SendMessageW(m_list.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_controls.ListFont()),
                   TRUE);
    m_list.SetDpi(dpi);
    m_filterBar.SetFont(m_controls.ListFont());
}

// The system would give the focus to the window itself when it comes back (after a dialog, a
// message box or another program), where no key does anything and nothing shows it: the control
// that had it gets it back, or the list.
void MainWindow::KeepFocusOverActivation(bool deactivated, bool minimised) {
    if (deactivated) {
        const HWND focus = ::GetFocus();
        // A focus outside this window's children is not noted, and the control remembered earlier
        // stays.
        if (focus && ::IsChild(Handle(), focus)) {
            m_focusBeforeDeactivation = focus;
        }
        return;
    }
    if (minimised || !::IsWindowVisible(Handle())) {
        return;
    }
    HWND target = m_focusBeforeDeactivation;
    // The remembered control may have been destroyed, hidden or disabled in the meantime, for
    // example the filter box once its bar is closed.
    if (!target || !::IsWindow(target) || !::IsChild(Handle(), target) ||
        !::IsWindowVisible(target) || !::IsWindowEnabled(target)) {
        target = m_list.Handle();
    }
    ::SetFocus(target);
    if (target == m_list.Handle()) {
        m_list.FocusFirstRowIfNone();
    }
}

// True means the key is used up here; false leaves the message to the caller. Keys meant for
// windows other than this one and its children are left alone.
bool MainWindow::TranslateShortcut(const MSG& message) {
    if (message.message != WM_KEYDOWN || !m_commands ||
        (message.hwnd != Handle() && !::IsChild(Handle(), message.hwnd))) {
        return false;
    }
    // Comes before the filter's own Escape: while a batch runs, Escape in the filter box stops the
    // batch and leaves the filter open.
    if (message.wParam == VK_ESCAPE && m_batches.Running()) {
        m_batches.RequestStop();
        return true;
    }
    const bool inFilter = message.hwnd == m_filterBar.Box();
    if (inFilter && message.wParam == VK_ESCAPE) {
        CloseFilter();
        return true;
    }
    if (inFilter && (message.wParam == VK_RETURN || message.wParam == VK_DOWN)) {
        // On to the rows the filter left.
        ::SetFocus(m_list.Handle());
        m_list.FocusFirstRowIfNone();
        return true;
    }
    // GetKeyState sets the high bit while a key is down, which makes its signed result negative.
    const KeyPress key{static_cast<unsigned>(message.wParam), ::GetKeyState(VK_CONTROL) < 0,
                       message.hwnd == m_list.Handle(), inFilter};
    // Commands are sent to the window, not called directly, so they pass the visibility check and
    // the routing that menu commands pass. Toggling the focused row and opening the selected
    // folder act at once.
    switch (ShortcutFor(key)) {
        case MainShortcut::None:
            return false;
        case MainShortcut::RemoveTicked:
            // In the list the key takes the highlighted rows when none is ticked.
            ::SendMessageW(Handle(), WM_COMMAND, RowCommandId(RowCommand::Remove), 0);
            break;
        case MainShortcut::TickAll:
            ::SendMessageW(Handle(), WM_COMMAND, IDM_SELECT_ALL, 0);
            break;
        case MainShortcut::Help:
            ::SendMessageW(Handle(), WM_COMMAND, IDM_VIEW_HELP, 0);
            break;
        case MainShortcut::UndoRemove:
            ::SendMessageW(Handle(), WM_COMMAND, IDM_UNDO_REMOVE, 0);
            break;
        case MainShortcut::Filter:
            ::SendMessageW(Handle(), WM_COMMAND, IDM_FILTER, 0);
            break;
        case MainShortcut::ToggleFocusedRow:
            m_list.ToggleFocusedRow();
            break;
        case MainShortcut::OpenSelected:
            if (const auto selected = m_list.Selected()) {
                OpenFolderAt(*selected);
            }
            break;
    }
    return true;
}

// The window's size, DPI, colours, activation and owner-drawn items.
bool MainWindow::HandleFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED) {
                OnMinimized();  // and no layout while minimised
            } else if (m_list.Handle()) {
                Layout();
            }
            return true;
        case WM_SETTINGCHANGE:
        case WM_SYSCOLORCHANGE:
            // A high-contrast theme switched on or off: every skinned window follows it.
            if (m_look.RefreshHighContrast()) {
                m_look.RecolourForContrast();
            }
            ::SendMessageW(m_list.Handle(), message, wParam, lParam);
            // The list was sent its own copy because the system sends these messages to top-level
            // windows only. False lets the handling of the message go on after this.
            return false;
        case WM_ACTIVATE:
            KeepFocusOverActivation(LOWORD(wParam) == WA_INACTIVE, HIWORD(wParam) != 0);
            return true;
        case WM_GETMINMAXINFO: {
            // Never so small that a button of the bar is cut.
            auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
            const SIZE least = OuterSizeForClient({kMinClientWidthTwips, kMinClientHeightTwips},
                                                  WS_OVERLAPPEDWINDOW, true, Dpi());
            // The greater height wins: with 400 for the client minimum and 460 for the rows, the
            // window stops at 460.
            limits.ptMinTrackSize = {least.cx, std::max<LONG>(least.cy, HeightShowingRows())};
            return true;
        }
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            // Before the resize, because a changed size brings WM_SIZE and with it Layout, which
            // should find the new fonts and row height in place.
            UpdateFonts();
            ::SetWindowPos(Handle(), nullptr, suggested->left, suggested->top,
                           suggested->right - suggested->left, suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            return true;
        }
        case kMsgShowBanner:
            m_controls.ShowWebBanner(Handle(), Widen(m_productInfo.bannerAddress), Dpi());
            MarkStartup("banner-made");
            return true;
        case WM_MEASUREITEM:
            result = TRUE;
            // Answers for the menu items registered with the key hints when the menu bar was made;
            // the return value says whether the item was one of them.
            return m_keyHints.Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), Dpi());
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            result = TRUE;
            // The banner is tried first, and the key hints are asked only when the item is not the
            // banner's. If neither draws it, the message counts as not handled.
            return m_controls.DrawBanner(item, Widen(m_productInfo.productName), Dpi()) ||
                   m_keyHints.Draw(item, Dpi());
        }
    }
    return false;
}

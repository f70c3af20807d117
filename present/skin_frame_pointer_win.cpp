/*
 * Turns pointer positions and presses on the skinned frame into hit codes, hot and pressed marks,
 * system commands and menus. PartAt is the common step: it computes the layout that painting uses,
 * and both hovering and button tracking go by its answer. HitCode translates a part for Windows,
 * and TakePress starts from such a code. Handlers change the shared FrameState and repaint at
 * once, and a press on a caption button is followed in a message loop of its own.
 */
#include "present/skin_frame_state_win.h"

#include <windowsx.h>

#include "platform/gdi_win.h"
#include "present/skin_menu_bar_win.h"
#include "present/skin_win.h"

namespace skin_frame {

FramePart PartAt(HWND window, const FrameState& state, POINT screen) {
    RECT windowRect{};
    ::GetWindowRect(window, &windowRect);
    const SIZE size = WindowSize(window);
    const FrameMetrics metrics = MetricsOf(window, state);
    const FrameLayout layout = ComputeFrameLayout(size.cx, size.cy, metrics, state.features);
    FramePart part = HitTestFrame(layout, metrics, state.features, size.cx, size.cy,
                                  screen.x - windowRect.left, screen.y - windowRect.top);
    // This relies on the order of FramePart: the sizing edges and corners run from Left to the
    // end. A new part that does not size the window must stand before Left.
    if (::IsZoomed(window) && part >= FramePart::Left) {
        part = FramePart::Border;  // a maximised window is not sized by its edges
    }
    return part;
}

// The system acts on these codes itself: HTCAPTION lets it move the window, and the edge and
// corner codes let it size the window.
LRESULT HitCode(FramePart part) {
    switch (part) {
        case FramePart::Client:
            return HTCLIENT;
        case FramePart::Caption:
            return HTCAPTION;
        case FramePart::SystemButton:
            return HTSYSMENU;
        case FramePart::MinimizeButton:
            return HTMINBUTTON;
        case FramePart::MaximizeButton:
            return HTMAXBUTTON;
        case FramePart::CloseButton:
            return HTCLOSE;
        case FramePart::MenuBar:
            return HTMENU;
        case FramePart::Border:
            return HTBORDER;
        case FramePart::Left:
            return HTLEFT;
        case FramePart::Right:
            return HTRIGHT;
        case FramePart::Top:
            return HTTOP;
        case FramePart::Bottom:
            return HTBOTTOM;
        case FramePart::TopLeft:
            return HTTOPLEFT;
        case FramePart::TopRight:
            return HTTOPRIGHT;
        case FramePart::BottomLeft:
            return HTBOTTOMLEFT;
        case FramePart::BottomRight:
            return HTBOTTOMRIGHT;
    }
    return HTNOWHERE;
}

namespace {

// Adds the window's place on screen to a rectangle in window coordinates. With `bottom` set it
// gives the lower left corner, where a menu drops down.
POINT ScreenPointOf(HWND window, const PixelRect& rect, bool bottom) {
    RECT windowRect{};
    ::GetWindowRect(window, &windowRect);
    return {windowRect.left + rect.left, windowRect.top + (bottom ? rect.bottom : rect.top)};
}

}  // namespace

void ShowSystemMenu(HWND window, const FrameState& state) {
    // This menu belongs to the window and keeps its state between calls, so it is not destroyed
    // here and each command is enabled or greyed again every time.
    const HMENU menu = ::GetSystemMenu(window, FALSE);
    if (!menu) {
        return;
    }
    const bool zoomed = ::IsZoomed(window) != FALSE;
    const bool iconic = ::IsIconic(window) != FALSE;
    auto enable = [&](UINT command, bool enabled) {
        ::EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    };
    enable(SC_RESTORE, zoomed || iconic);
    enable(SC_MOVE, !zoomed);
    enable(SC_SIZE, state.features.resizable && !zoomed);
    enable(SC_MINIMIZE, state.features.minimizeButton && !iconic);
    enable(SC_MAXIMIZE, state.features.maximizeButton && !zoomed);
    const POINT at = ScreenPointOf(window, LayoutOf(window, state).systemButton, true);
    // TPM_RETURNCMD makes the call return the chosen command, or 0 when the menu is dismissed. The
    // command is posted, so it runs after this function has returned.
    const UINT command = ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                                          at.y, 0, window, nullptr);
    if (command) {
        ::PostMessageW(window, WM_SYSCOMMAND, command, 0);
    }
}

void OpenMenuBar(HWND window, FrameState& state, int item, bool fromKeyboard) {
    // Screen readers hear of the menu mode as they would of the system's menu bar.
    ::NotifyWinEvent(EVENT_SYSTEM_MENUSTART, window, OBJID_MENU, CHILDID_SELF);
    TrackMenuBar(window, state.menu.Get(), MenuItemsOf(window, state), item, fromKeyboard,
                 [&](int open) {
                     if (open >= 0) {
                         // The open item carries the mark from here on; a hot mark left behind
                         // would light a second item.
                         state.hotMenuItem = -1;
                     }
                     state.openMenuItem = open;
                     PaintFrame(window, state);
                 });
    ::NotifyWinEvent(EVENT_SYSTEM_MENUEND, window, OBJID_MENU, CHILDID_SELF);
}

namespace {

// Follows a press on a caption button until the mouse is let go; true when it is let go on it.
bool TrackCaptionButton(HWND window, FrameState& state, FramePart part) {
    state.pressed = part;
    PaintFrame(window, state);
    ::SetCapture(window);
    bool inside = true;
    MSG message;
    // Other messages are still dispatched while the button is held, so the program's windows go on
    // working. The loop also ends when another window takes the capture.
    while (::GetCapture() == window && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONUP) {
            // Captured mouse messages carry client coordinates, which are negative above the
            // client area where the buttons lie; these macros keep the sign.
            POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            ::ClientToScreen(window, &at);
            inside = PartAt(window, state, at) == part;
            const FramePart shown = inside ? part : FramePart::Client;
            // Sliding off the button shows it released and sliding back shows it pressed, with a
            // repaint just at each crossing rather than at every move.
            if (shown != state.pressed) {
                state.pressed = shown;
                PaintFrame(window, state);
            }
            if (message.message == WM_LBUTTONUP) {
                break;
            }
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    ::ReleaseCapture();
    // Client stands for no button in both marks. The pointer may have been let go anywhere, so the
    // hot mark is left for the next move to set.
    state.pressed = FramePart::Client;
    state.hot = FramePart::Client;
    PaintFrame(window, state);
    return inside;
}

}  // namespace

void ResizeToKeepClient(HWND window, SIZE client) {
    // The outer size of a maximised or minimised window is not its normal size, so it is left as
    // it is.
    if (::IsZoomed(window) || ::IsIconic(window)) {
        return;
    }
    RECT windowRect{};
    RECT clientRect{};
    ::GetWindowRect(window, &windowRect);
    ::GetClientRect(window, &clientRect);
    // The frame's thickness is kept by adding the change in client size to the outer size. An
    // outer width of 400 around a client width of 392, asked for 500, becomes 400 + 500 - 392 =
    // 508.
    const int width = windowRect.right - windowRect.left + client.cx - clientRect.right;
    const int height = windowRect.bottom - windowRect.top + client.cy - clientRect.bottom;
    ::SetWindowPos(window, nullptr, 0, 0, width, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The client area inside the skin's frame, for a window whose outer rectangle is `rect`.
void FitClientArea(HWND window, const FrameState& state, RECT& rect) {
    const FrameLayout layout = ComputeFrameLayout(rect.right - rect.left, rect.bottom - rect.top,
                                                  MetricsOf(window, state), state.features);
    // Kept because the right and bottom are also measured from the old corner, which is
    // overwritten first. With border 4, caption 30 and no menu, (100, 50, 500, 350) becomes (104,
    // 84, 496, 346).
    const RECT origin = rect;
    rect.left = origin.left + layout.client.left;
    rect.top = origin.top + layout.client.top;
    rect.right = origin.left + layout.client.right;
    rect.bottom = origin.top + layout.client.bottom;
}

// The caption button or menu item under the pointer lights up; the frame is told when the pointer
// leaves it.
void FollowPointer(HWND window, FrameState& state, POINT screen) {
    const FramePart part = PartAt(window, state, screen);
    // Just these three buttons have a hot look, so any other part counts as Client, meaning none.
    const FramePart hot = (part == FramePart::MinimizeButton || part == FramePart::MaximizeButton ||
                           part == FramePart::CloseButton)
                              ? part
                              : FramePart::Client;
    int hotMenuItem = -1;
    if (part == FramePart::MenuBar) {
        RECT windowRect{};
        ::GetWindowRect(window, &windowRect);
        hotMenuItem = MenuBarItemAt(MenuItemsOf(window, state), screen.x - windowRect.left,
                                    screen.y - windowRect.top);
    }
    // Pointer moves come in large numbers, so the frame is painted again only when a mark really
    // changes.
    if (hot != state.hot || hotMenuItem != state.hotMenuItem) {
        state.hot = hot;
        state.hotMenuItem = hotMenuItem;
        PaintFrame(window, state);
    }
    // Windows reports one leave for each request, so the flag keeps every move from asking again
    // and must be false before a new request is made. A failed call leaves it false, and the next
    // move tries again.
    if (!state.trackingLeave) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, window, 0};
        state.trackingLeave = ::TrackMouseEvent(&track) != FALSE;
    }
}

// A press on the frame's own parts: the caption buttons, the window menu's folder and the menu
// bar. False when the press is the system's to handle (a move or a resize).
bool TakePress(HWND window, FrameState& state, bool doubleClick, WPARAM hitCode, POINT screen) {
    switch (hitCode) {
        case HTMINBUTTON:
        case HTMAXBUTTON:
        case HTCLOSE: {
            const FramePart part = hitCode == HTCLOSE       ? FramePart::CloseButton
                                   : hitCode == HTMAXBUTTON ? FramePart::MaximizeButton
                                                            : FramePart::MinimizeButton;
            if (TrackCaptionButton(window, state, part)) {
                // The middle button does two jobs: it restores a maximised window and maximises it
                // otherwise.
                const WPARAM command = part == FramePart::CloseButton      ? SC_CLOSE
                                       : part == FramePart::MinimizeButton ? SC_MINIMIZE
                                       : ::IsZoomed(window)                ? SC_RESTORE
                                                                           : SC_MAXIMIZE;
                ::SendMessageW(window, WM_SYSCOMMAND, command, 0);
            }
            // The press counts as handled even when the button was let go elsewhere, so the system
            // does not start tracking it as well.
            return true;
        }
        case HTSYSMENU:
            if (doubleClick) {
                ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            } else {
                ShowSystemMenu(window, state);
            }
            return true;
        case HTMENU: {
            RECT windowRect{};
            ::GetWindowRect(window, &windowRect);
            // The stored item rectangles are in window coordinates, so the window's corner is
            // taken off the screen point first.
            const int item = MenuBarItemAt(MenuItemsOf(window, state), screen.x - windowRect.left,
                                           screen.y - windowRect.top);
            ::SetForegroundWindow(window);
            OpenMenuBar(window, state, item, false);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace skin_frame

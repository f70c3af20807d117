#include "present/skin_frame_win.h"

#include "platform/callback_guard_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi_win.h"
#include "platform/unique_resource_win.h"
#include "platform/window_states_win.h"
#include "present/artwork_win.h"
#include "present/control_colors_win.h"
#include "present/menu_access_keys.h"
#include "present/menu_bar_accessible_win.h"
#include "present/skin_frame_layout.h"
#include "present/skin_frame_state_win.h"
#include "present/skin_menu_bar_win.h"
#include "present/skin_win.h"

namespace {

using namespace skin_frame;

constexpr wchar_t kFrameProperty[] = L"Murkwell.SkinFrame";
constexpr UINT_PTR kFrameSubclassId = 0x4D465231;  // "MFR1"

thread_local WindowStates<FrameState> tFrames;

// What assistive technology reads of the bar (the window holds no menu the system could read).
bool LookAtMenuBar(HWND window, SkinMenuBarView& view) {
    FrameState* state = tFrames.Find(window);
    if (!state || !state->menu) {
        return false;
    }
    view.menu = state->menu.Get();
    RECT frame{};
    ::GetWindowRect(window, &frame);
    view.itemsOnScreen.clear();
    for (const PixelRect& item : MenuItemsOf(window, *state)) {
        view.itemsOnScreen.push_back({frame.left + item.left, frame.top + item.top,
                                      frame.left + item.right, frame.top + item.bottom});
    }
    return true;
}

// Opened as by its access key (or, for the first, by F10), once the caller has returned: a
// screen reader's request must not wait for the menu to close.
void OpenMenuBarLater(HWND window, int item) {
    const FrameState* state = tFrames.Find(window);
    if (!state || !state->menu) {
        return;
    }
    const std::wstring caption = MenuItemText(state->menu.Get(), item);
    const auto marker = caption.find(L'&');
    if (marker != std::wstring::npos && marker + 1 < caption.size()) {
        ::PostMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, caption[marker + 1]);
    } else if (item == 0) {
        ::PostMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
    }
}

bool SkinnedMenuOf(HWND root, HMENU& menu) {
    const FrameState* state = tFrames.Find(root);
    if (!state) {
        return false;
    }
    menu = state->menu.Get();
    return true;
}

// Maximised, the window fills the work area: the frame's own border stays in view.
void FillWorkAreaWhenMaximised(HWND window, MINMAXINFO& info) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        info.ptMaxPosition = {monitor.rcWork.left - monitor.rcMonitor.left,
                              monitor.rcWork.top - monitor.rcMonitor.top};
        info.ptMaxSize = {monitor.rcWork.right - monitor.rcWork.left,
                          monitor.rcWork.bottom - monitor.rcWork.top};
    }
}

// The brush (and colours set in `dc`) a control of the window is drawn with; null for an edit box
// the skin did not colour, which keeps the system's look.
HBRUSH ControlBrush(const FrameState& state, UINT message, HDC dc, HWND control) {
    const SkinPalette& colours = state.skin->Palette();
    if (const auto back = ControlBackColor(control)) {
        ::SetBkColor(dc, *back);
        ::SetTextColor(dc, ControlForeColor(control).value_or(colours.text));
        return state.skin->Brush(*back);
    }
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
        return nullptr;
    }
    ::SetBkMode(dc, TRANSPARENT);
    ::SetBkColor(dc, colours.face);
    ::SetTextColor(dc, KindOfControl(control) == ControlKind::SkinLabel ? colours.skinLabelText
                                                                        : colours.text);
    return state.skin->Brush(colours.face);
}

LRESULT CALLBACK FrameSubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

// A message to the frame, as its subclass procedure was given it.
struct Message {
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
};

// The frame itself: its size, paint, activation, hit-testing and the pointer over it.
bool NonClientMessage(HWND window, FrameState& state, const Message& m, LRESULT& result) {
    result = 0;
    const POINT screen{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
    switch (m.id) {
        case WM_NCCALCSIZE:
            // With or without its other rectangles, the first is the window's.
            FitClientArea(window, state, *reinterpret_cast<RECT*>(m.lParam));
            return true;
        case WM_NCPAINT:
            PaintFrame(window, state);
            return true;
        case WM_NCACTIVATE:
            state.active = m.wParam != FALSE;
            PaintFrame(window, state);
            result = TRUE;
            return true;
        case WM_SETTEXT:
            result = ::DefSubclassProc(window, m.id, m.wParam, m.lParam);
            PaintFrame(window, state);
            return true;
        case WM_NCHITTEST:
            result = HitCode(PartAt(window, state, screen));
            return true;
        case WM_NCMOUSEMOVE:
            FollowPointer(window, state, screen);
            return false;
        case WM_NCMOUSELEAVE:
            state.trackingLeave = false;
            if (state.hot != FramePart::Client || state.hotMenuItem >= 0) {
                state.hot = FramePart::Client;
                state.hotMenuItem = -1;
                PaintFrame(window, state);
            }
            return true;
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            return TakePress(window, state, m.id == WM_NCLBUTTONDBLCLK, m.wParam, screen);
        case WM_NCRBUTTONUP:
            if (m.wParam == HTCAPTION || m.wParam == HTSYSMENU) {
                ShowSystemMenu(window, state);
                return true;
            }
            return false;
    }
    return false;
}

// A key no item marks: an item whose caption marks none may answer to it.
LRESULT ImpliedMenuKey(WPARAM wParam, LPARAM lParam) {
    if (!(HIWORD(wParam) & MF_POPUP)) {
        return -1;
    }
    const auto popup = reinterpret_cast<HMENU>(lParam);
    std::vector<std::u16string> captions;
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
        const std::wstring text = MenuItemText(popup, i);
        captions.emplace_back(text.begin(), text.end());
    }
    const int item = ImpliedAccessKeyItem(captions, static_cast<char16_t>(LOWORD(wParam)));
    return item >= 0 ? MAKELRESULT(item, MNC_EXECUTE) : -1;
}

// The menu bar from the keyboard, and to a screen reader.
bool MenuBarMessage(HWND window, FrameState& state, const Message& m, LRESULT& result) {
    result = 0;
    switch (m.id) {
        case WM_SYSCOMMAND: {
            if ((m.wParam & 0xFFF0) != SC_KEYMENU) {
                return false;
            }
            const auto key = static_cast<wchar_t>(m.lParam);
            if (key == L' ') {
                ShowSystemMenu(window, state);
            } else if (key == 0 && state.menu && ::GetMenuItemCount(state.menu.Get()) > 0) {
                // F10, or Alt pressed and let go alone: the bar's first menu opens.
                OpenMenuBar(window, state, 0, true);
            } else if (const int item = MenuItemForAccessKey(state.menu.Get(), key); item >= 0) {
                OpenMenuBar(window, state, item, true);
            }
            return true;
        }
        case WM_MENUCHAR:
            result = ImpliedMenuKey(m.wParam, m.lParam);
            return result != -1;
        case WM_GETOBJECT:
            if (static_cast<LONG>(m.lParam) == OBJID_MENU && state.menu) {
                IAccessible* bar = CreateMenuBarAccessible(window, LookAtMenuBar, OpenMenuBarLater);
                result = ::LresultFromObject(IID_IAccessible, m.wParam, bar);
                bar->Release();
                return true;
            }
            return false;
    }
    return false;
}

// The client area's background and the colours of the controls on it.
bool ColourMessage(HWND window, const FrameState& state, const Message& m, LRESULT& result) {
    const SkinPalette& colours = state.skin->Palette();
    switch (m.id) {
        case WM_ERASEBKGND: {
            RECT client{};
            ::GetClientRect(window, &client);
            ::FillRect(reinterpret_cast<HDC>(m.wParam), &client, state.skin->Brush(colours.face));
            result = 1;
            return true;
        }
        case WM_CTLCOLORDLG:
            result = reinterpret_cast<LRESULT>(state.skin->Brush(colours.face));
            return true;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN: {
            const HBRUSH brush = ControlBrush(state, m.id, reinterpret_cast<HDC>(m.wParam),
                                              reinterpret_cast<HWND>(m.lParam));
            result = reinterpret_cast<LRESULT>(brush);
            return brush != nullptr;
        }
    }
    return false;
}

LRESULT FrameMessage(HWND window,
                     UINT message,
                     WPARAM wParam,
                     LPARAM lParam,
                     UINT_PTR id,
                     DWORD_PTR) {
    FrameState* found = tFrames.Find(window);
    if (!found) {
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
    FrameState& state = *found;
    LRESULT result = 0;
    const Message m{message, wParam, lParam};
    if (NonClientMessage(window, state, m, result) || MenuBarMessage(window, state, m, result) ||
        ColourMessage(window, state, m, result)) {
        return result;
    }
    switch (message) {
        case WM_GETMINMAXINFO:
            ::DefSubclassProc(window, message, wParam, lParam);
            FillWorkAreaWhenMaximised(window, *reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_SIZE:
        case WM_DPICHANGED:
            result = ::DefSubclassProc(window, message, wParam, lParam);
            ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
            return result;
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(window, FrameSubclassProc, id);
            ::RemovePropW(window, kFrameProperty);
            WatchAccessKeys(false, SkinnedMenuOf);
            tFrames.Forget(window);  // the menu goes with it
            break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK FrameSubclassProc(HWND window,
                                   UINT message,
                                   WPARAM wParam,
                                   LPARAM lParam,
                                   UINT_PTR id,
                                   DWORD_PTR data) {
    return GuardSubclassProc("the skin frame", FrameMessage, window, message, wParam, lParam, id,
                             data);
}

}  // namespace

void AttachSkinFrame(HWND window, const Skin& skin) {
    if (HasSkinFrame(window) || (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
        return;
    }
    RECT client{};
    ::GetClientRect(window, &client);
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    FrameState* state = &tFrames.Adopt(window, std::make_unique<FrameState>());
    state->skin = &skin;
    state->hasCaption = (style & WS_CAPTION) == WS_CAPTION;
    state->features.systemButton = (style & WS_SYSMENU) != 0;
    state->features.minimizeButton = (style & WS_MINIMIZEBOX) != 0;
    state->features.maximizeButton = (style & WS_MAXIMIZEBOX) != 0;
    state->features.resizable = (style & WS_THICKFRAME) != 0;
    state->active = ::GetActiveWindow() == window;
    state->menu.Reset(::GetMenu(window));
    if (state->menu) {
        ::SetMenu(window, nullptr);  // the skin draws the menu bar from here on
    }
    // The system draws no caption any more. The sizing frame stays: the system still sizes the
    // window by it (and snaps it), but the skin paints it.
    ::SetWindowLongW(window, GWL_STYLE, style & ~WS_CAPTION);
    ::SetWindowLongW(
        window, GWL_EXSTYLE,
        ::GetWindowLongW(window, GWL_EXSTYLE) &
            ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    // A mark other programs can see too (the tests look for it).
    ::SetPropW(window, kFrameProperty, reinterpret_cast<HANDLE>(1));
    WatchAccessKeys(true, SkinnedMenuOf);
    ::SetWindowSubclass(window, FrameSubclassProc, kFrameSubclassId, 0);
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ResizeToKeepClient(window, {client.right, client.bottom});
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool HasSkinFrame(HWND window) {
    return ::GetPropW(window, kFrameProperty) != nullptr;
}

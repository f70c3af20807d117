#pragma once
// What the skin's frame keeps of a window, and the sizes and places it draws and hit-tests by:
// shared by its painting (skin_frame_paint_win.cpp) and its messages (skin_frame_win.cpp).

#include <windows.h>

#include <vector>

#include "platform/pixel_rect.h"
#include "platform/unique_resource_win.h"
#include "present/skin_frame_layout.h"

class Skin;

namespace skin_frame {

struct FrameState {
    const Skin* skin = nullptr;
    UniqueMenu menu;  // the menu bar, drawn by the skin; the window no longer holds it
    FrameFeatures features;
    bool hasCaption = false;
    bool active = true;
    bool trackingLeave = false;
    FramePart hot = FramePart::Client;
    FramePart pressed = FramePart::Client;
    int hotMenuItem = -1;
    int openMenuItem = -1;
    std::vector<PixelRect> menuItems;  // where the menu bar's items were last laid out
};

FrameMetrics MetricsOf(HWND window, const FrameState& state);
SIZE WindowSize(HWND window);
FrameLayout LayoutOf(HWND window, const FrameState& state);
UniqueFont NonClientFont(HWND window, bool menu);
// Lays the menu bar's items out with the menu font selected into `dc`.
std::vector<PixelRect> LayOutMenuItems(HWND window, const FrameState& state, HDC dc);
// The items as last drawn; laid out now if the bar has not been drawn yet.
const std::vector<PixelRect>& MenuItemsOf(HWND window, FrameState& state);
// The whole frame: border, caption bar with its buttons, menu bar; the client area is left alone.
void PaintFrame(HWND window, FrameState& state);

// The pointer and the frame (skin_frame_pointer_win.cpp): what part of the frame a point is on,
// the hot part following the pointer, a press taken, the window menu and the menu bar's menus
// opened, and the client area fitted inside the frame.
FramePart PartAt(HWND window, const FrameState& state, POINT screen);
LRESULT HitCode(FramePart part);
void ShowSystemMenu(HWND window, const FrameState& state);
void OpenMenuBar(HWND window, FrameState& state, int item, bool fromKeyboard);
void ResizeToKeepClient(HWND window, SIZE client);
void FitClientArea(HWND window, const FrameState& state, RECT& rect);
void FollowPointer(HWND window, FrameState& state, POINT screen);
// True when the press was the frame's to take.
bool TakePress(HWND window, FrameState& state, bool doubleClick, WPARAM hitCode, POINT screen);

}  // namespace skin_frame

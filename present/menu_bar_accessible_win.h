#pragma once
// The skin's menu bar as assistive technology sees it. The skin takes the menu off the window
// (the system would draw it), so the system has no menu bar to describe: the frame answers
// WM_GETOBJECT for OBJID_MENU with this object instead, a menu bar whose children are its items,
// named, placed and opened as the system's are.

#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <vector>

struct SkinMenuBarView {
    HMENU menu = nullptr;
    std::vector<RECT> itemsOnScreen;  // where each item lies now
};

// `view(window, out)` says what the bar shows now (false once the window has no bar);
// `open(window, item)` opens an item's menu later, as its access key does.
using SkinMenuBarLookup = bool (*)(HWND window, SkinMenuBarView& view);
using SkinMenuBarOpener = void (*)(HWND window, int item);

// A new object (one reference) for `window`'s bar; it holds only the window's handle.
IAccessible* CreateMenuBarAccessible(HWND window, SkinMenuBarLookup view, SkinMenuBarOpener open);

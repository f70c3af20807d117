#pragma once
// A key beside a menu item whose caption names none ("Select All" ... "Ctrl+A"), where the
// caption itself must stay as it is. Such an item is drawn by its window: the caption as the
// system draws it, the key at the right. The caption stays the item's text, for the system, the
// access keys and screen readers.

#include <windows.h>

#include <list>
#include <string>

// The hinted items of a window's menus, kept by the window for as long as its menus.
class MenuKeyHints {
public:
    // Marks item `id` of `menu`: `hint` drawn at its right (may be empty), and the letter at
    // `impliedKeyAt` of a caption that marks none drawn underlined. False when the menu has no
    // such item.
    bool Show(HMENU menu, UINT id, const std::wstring& hint, int impliedKeyAt = -1);

    // The window's WM_MEASUREITEM and WM_DRAWITEM for such items, in the menu font at `dpi`;
    // false for any other item.
    bool Measure(MEASUREITEMSTRUCT& item, int dpi) const;
    bool Draw(const DRAWITEMSTRUCT& item, int dpi) const;

    struct Item {
        std::wstring caption;  // as drawn: the implied key marked
        std::wstring hint;
    };

private:
    // Ours only: another owner-drawn item's data is never read.
    const Item* ItemOf(ULONG_PTR data) const;

    std::list<Item> m_items;  // each where the menu item's data points
};

#pragma once
// A key beside a menu item whose caption names none ("Select All" ... "Ctrl+A"), where the
// caption itself must stay as it is. Such an item is drawn by its window: the caption as the
// system draws it, the key at the right. The caption stays the item's text, for the system, the
// access keys and screen readers.

#include <windows.h>

#include <string>

// Marks item `id` of `menu`. False when the menu has no such item.
bool ShowKeyHint(HMENU menu, UINT id, const std::wstring& hint);

// The window's WM_MEASUREITEM and WM_DRAWITEM for such items, in the menu font at `dpi`; false
// for any other item.
bool MeasureKeyHintItem(MEASUREITEMSTRUCT& item, int dpi);
bool DrawKeyHintItem(const DRAWITEMSTRUCT& item, int dpi);

#pragma once

#include <windows.h>

#include "present/menu_key_hints_win.h"
#include "shell/window/main_menu.h"

// The menu bar, its key hints kept by `keyHints`.
HMENU CreateMainMenu(MenuKeyHints& keyHints);
// The repair items the state offers, as a pop-up menu; the caller destroys it.
HMENU CreateRepairMenu(RepairMenuState state);
// The list's right-click menu: the row commands (Open only for a row that can be opened), then
// the repairs.
HMENU CreateRowMenu(RepairMenuState state, bool anyTicked, bool canOpen);

#pragma once
// The main window's own keys, looked at before the dialog keys. In the list, Delete removes the
// ticked folders, Space ticks the focused row and Enter opens the selected folder; anywhere in the
// window, Ctrl+A ticks every row, Ctrl+Z puts back what the last Remove took out, Ctrl+F goes to
// the filter box and F1 opens the help. In the filter box Ctrl+A and Ctrl+Z are the box's own.

enum class MainShortcut {
    None,
    RemoveTicked,
    TickAll,
    Help,
    ToggleFocusedRow,
    OpenSelected,
    UndoRemove,
    Filter
};

struct KeyPress {
    unsigned virtualKey = 0;  // the key's Windows virtual-key code
    bool control = false;     // Ctrl held down
    bool inList = false;      // pressed in the folder list
    bool inTextBox = false;   // pressed in the filter box
};

MainShortcut ShortcutFor(const KeyPress& key);

/*
 * Decides which shortcut, if any, a key press stands for. It keeps no state and carries nothing
 * out: the key code picks the case, and the flags for Ctrl, list and text box then accept or
 * refuse it.
 */
#include "shell/window/main_shortcuts.h"

namespace {

// Windows' virtual-key codes for the keys used.
constexpr unsigned kReturn = 0x0D;
constexpr unsigned kSpace = 0x20;
constexpr unsigned kDelete = 0x2E;
// A letter's virtual-key code is the same with or without Shift or Caps Lock, so one constant
// covers both cases.
constexpr unsigned kLetterA = 0x41;
constexpr unsigned kLetterF = 0x46;
constexpr unsigned kLetterZ = 0x5A;
constexpr unsigned kF1 = 0x70;

}  // namespace

MainShortcut ShortcutFor(const KeyPress& key) {
    switch (key.virtualKey) {
        case kDelete:
            return key.inList ? MainShortcut::RemoveTicked : MainShortcut::None;
        case kLetterA:
            return key.control && !key.inTextBox ? MainShortcut::TickAll : MainShortcut::None;
        case kLetterZ:
            return key.control && !key.inTextBox ? MainShortcut::UndoRemove : MainShortcut::None;
        case kLetterF:
            // No text box test here, unlike A and Z: Ctrl+F also counts inside the filter box.
            return key.control ? MainShortcut::Filter : MainShortcut::None;
        case kF1:
            return MainShortcut::Help;
        case kSpace:
            return key.inList ? MainShortcut::ToggleFocusedRow : MainShortcut::None;
        case kReturn:
            return key.inList ? MainShortcut::OpenSelected : MainShortcut::None;
        default:
            return MainShortcut::None;
    }
}

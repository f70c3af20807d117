#pragma once
// Every input that reaches the folder list, or a command on it, and what becomes of it while
// another command runs: one table, so that no path (a button, a key, a hotkey, the password
// prompt, another program's message) decides that for itself.

#include <string>

enum class ListInput {
    // What changes the list or the folders on disk: one at a time.
    Add,
    AddDropped,    // folders dragged onto the window
    RemoveTicked,  // the Remove button and File > Remove Selected Folders
    RemoveChosen,  // Delete and the row menu: the highlighted rows while none is ticked
    RemoveAll,
    UndoRemove,
    HideTicked,
    HideChosen,
    HideAll,
    ShowTicked,
    ShowChosen,
    ShowAll,
    HideAllUnattended,  // a hotkey or the password prompt: no one may be there to answer
    ShowAllUnattended,
    Sort,         // a click on a column header
    DiskChecked,  // the look at the disk after start has its result
    PrivacyCheck,
    Close,  // the window closes once what runs has stopped and what waits has run
    // Refused while a command runs: what they act on may change under them meanwhile.
    MarkVisible,  // the row menu's repairs
    MarkHidden,
    AddFound,  // Find Hidden Folders' Add to List as Hidden and Reveal Now
    RevealFound,
    // Leave the list alone: at once, beside whatever runs.
    Tick,
    Filter,
    FindHidden,  // opening the window; its buttons are AddFound and RevealFound
    Stop,
    Options,
    Help,
    About,
    Website,
};

enum class WhileBusy {
    Now,      // happens at once, beside the command under way
    After,    // runs once the command under way and those asked for before it have ended
    Refused,  // not taken, and the user is told why
};

WhileBusy WhileBusyFor(ListInput input);

// Said when an input is refused while a command runs.
std::string RefusedWhileBusyText();

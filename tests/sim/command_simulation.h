#pragma once
// A deterministic simulation of the program's commands: the real command queue, batch session,
// commands, row model and list file code, run against an in-memory disk and list files from a
// seed. A person and the system act at random (ticks, Add, Remove, Hide, Show, their "All"
// forms, hotkeys, sorting, the filter, Undo, dropped folders, Esc, the disk check's result,
// Find Hidden Folders' buttons, closing, the session's end), the worker's steps come between
// them at random, a message box runs a loop of its own (more of the same) before it is
// answered, the disk fails now and then (a folder in use, access denied, a full disk, a twin
// under the hidden name, a folder deleted), and the process is killed after some disk
// operation and started again from what the files and the disk hold. After every event the
// rules are checked:
//   1. no folder of the program's is hidden on disk unless data.dat or data.bak lists it, and
//      once a start's look at the disk is done none listed "Hidden" is hidden by name alone;
//   2. while no command runs or waits, every entry's word is what its folder is on disk (or the
//      user set it by hand);
//   3. every command asked for ran, one at a time in the order asked, or was refused by the
//      table's rule; no outcome reached an entry whose folder says otherwise;
//   4. no save drops the line of a folder that is hidden on disk;
//   5. (with walkAway) when the computer goes to sleep, the hide is done before the message
//      returns: every listed folder is hidden unless the disk refused it (in use, a twin under
//      the hidden name, a fault); a question left open when the person walks away is closed.
// A failing run names its seed and event, and replays exactly.

#include <cstdint>
#include <string>
#include <vector>

struct SimulationOptions {
    std::uint64_t seed = 1;
    int events = 300;        // events at the top level of one run
    int faultPercent = 2;    // chance that a disk operation fails
    int killPercent = 3;     // chance, at each top-level event, that a kill is armed
    bool keepTrace = false;  // the whole trace, not only its end
    // Commands put off as the window did before the one queue: for showing that the rules
    // find what it did wrong.
    bool putOffQueue = false;
    // The computer locks and sleeps now and then, with the options of "When I leave the
    // computer" on (each chosen by the seed).
    bool walkAway = false;
};

struct SimulationOutcome {
    bool passed = true;
    std::string failure;             // the rule broken, with the seed and the event
    std::vector<std::string> trace;  // the last events before it (or all, with keepTrace)
    int restarts = 0;
    long operations = 0;
    int commands = 0;
    int hiddenBeforeSleep = 0;  // sleeps whose hide was done before the message returned
    int boxesClosedForNoOne = 0;
};

SimulationOutcome RunSimulation(const SimulationOptions& options);

// The exhaustive sweep: each command on a small list, with each of its disk operations in turn
// failing (the 1st, the 2nd... until the command completes without reaching it), and separately
// with the process killed right after it; the rules checked after each, and after the next
// start's look at the disk.
struct SweepOutcome {
    bool passed = true;
    std::string failure;
    int cases = 0;
};
SweepOutcome SweepCommandFaults();

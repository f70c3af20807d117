#pragma once
// Hiding every folder when the person walks away: the computer locks, goes to sleep, sits idle,
// or the program closes or the session ends. Which of these the user turned on, what each asks
// of the command queue, and when the keyboard and mouse have been quiet long enough.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protect/settings_store.h"

inline constexpr int kLeastIdleMinutes = 1;
inline constexpr int kMostIdleMinutes = 240;
inline constexpr int kDefaultIdleMinutes = 10;

// The options of "When I leave the computer", read at the moment of use.
struct WalkAwaySwitches {
    bool onLock = false;                    // "chkHideOnLock"
    bool onSleep = false;                   // "chkHideOnSleep"
    bool whenIdle = false;                  // "chkHideWhenIdle"
    int idleMinutes = kDefaultIdleMinutes;  // "txtIdleMinutes"
    bool onExit = false;                    // "chkHideOnExit"

    friend bool operator==(const WalkAwaySwitches&, const WalkAwaySwitches&) = default;
};

WalkAwaySwitches ReadWalkAwaySwitches(const SettingsStore& settings);

// The minutes typed or stored: a whole number from 1 to 240, blanks around it allowed; nothing
// for anything else.
std::optional<int> ParseIdleMinutes(std::string_view text);

// Said when the minutes typed in Options are not a number of minutes the program takes.
std::string IdleMinutesRefusedText();

enum class LeaveEvent {
    Lock,  // the session locks (Windows+L, the screen saver's lock)
    Unlock,
    Suspend,  // the computer goes to sleep or hibernates
    Resume,
    IdleReached,  // the keyboard and mouse have been quiet for the minutes set
    SessionEnds,  // sign-out, restart, shutdown
    Closing,      // the program closes
    InputAgain,   // the keyboard or mouse is used again after a quiet spell was reported
};

// Where the command queue stands when the event comes.
enum class QueueState {
    Idle,          // no command runs
    FolderWork,    // a command's folder work is under way on its own thread: it can be stopped
                   // at once, what it did applied and saved
    CommandsCode,  // a command's own code is under way (a question is open, or its outcomes
                   // are being applied): nothing else may run until it returns
};

enum class LeaveAction {
    Nothing,
    // Hide All, unattended, through the queue after what runs and waits: the time allows it.
    HideAllAfterWhatRuns,
    // Hide All, unattended, before the event's message returns: the system goes on as soon
    // as it does (to sleep, or ending the session).
    HideAllNow,
    // The running command's folder work stops after the folder under way, its outcomes are
    // applied and saved, and then Hide All runs as HideAllNow.
    StopThenHideAllNow,
};

struct LeaveResponse {
    LeaveAction action = LeaveAction::Nothing;
    // The person has gone and a command's own code holds the hide: the questions open are
    // closed with the answer no one there would give (the one that does nothing), so that the
    // command ends and the hide follows at once instead of waiting for ever.
    bool answerOpenQuestions = false;

    friend bool operator==(const LeaveResponse&, const LeaveResponse&) = default;
};

// What the program does for `event`. Stealth mode changes nothing: the window need not show for
// the folders to be hidden, and nothing is asked either way.
LeaveResponse DecideOnLeaving(LeaveEvent event,
                              const WalkAwaySwitches& switches,
                              QueueState queue,
                              bool stealth);

// When the keyboard and mouse have been quiet for the minutes set, once for each quiet spell.
// Times are the system's millisecond tick counts, which wrap after 49.7 days.
class IdleWatch {
public:
    // True when the spell that began at `lastInput` has lasted `limit` by `now` and has not been
    // reported yet.
    bool Reached(std::uint32_t lastInput, std::uint32_t now, std::chrono::milliseconds limit);
    // Whether the spell that began at `lastInput` is the one reported last: no input since.
    bool Reported(std::uint32_t lastInput) const { return m_reportedSpell == lastInput; }
    // How long to wait before looking again: until the spell reaches the limit, or, once it
    // has been reported, until a new spell begun now would; never less than a second.
    static std::chrono::milliseconds NextLook(std::uint32_t lastInput,
                                              std::uint32_t now,
                                              std::chrono::milliseconds limit);

private:
    std::optional<std::uint32_t> m_reportedSpell;  // the start of the spell reported last
};

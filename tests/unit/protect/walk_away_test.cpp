#include "protect/walk_away.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/memory_settings.h"

using namespace std::chrono_literals;

namespace {

constexpr LeaveEvent kEvents[] = {
    LeaveEvent::Lock,        LeaveEvent::Unlock,      LeaveEvent::Suspend, LeaveEvent::Resume,
    LeaveEvent::IdleReached, LeaveEvent::SessionEnds, LeaveEvent::Closing, LeaveEvent::InputAgain};
constexpr QueueState kQueueStates[] = {QueueState::Idle, QueueState::FolderWork,
                                       QueueState::CommandsCode};

WalkAwaySwitches AllOn() {
    return {true, true, true, 5, true};
}

}  // namespace

TEST(WalkAway, AFreshInstallationHidesOnNothingAndReadsTenMinutes) {
    MemorySettings settings;
    EXPECT_EQ(ReadWalkAwaySwitches(settings), WalkAwaySwitches{});
    EXPECT_EQ(ReadWalkAwaySwitches(settings).idleMinutes, 10);
    for (const LeaveEvent event : kEvents) {
        for (const QueueState queue : kQueueStates) {
            EXPECT_EQ(DecideOnLeaving(event, ReadWalkAwaySwitches(settings), queue, false),
                      LeaveResponse{});
        }
    }
}

TEST(WalkAway, EachOptionIsReadFromItsOwnSetting) {
    MemorySettings settings;
    settings.Write("chkHideOnLock", "1");
    settings.Write("CHKHIDEWHENIDLE", " 01");
    settings.Write("txtIdleMinutes", "240");
    settings.Write("chkHideOnSleep", "2");  // only 1 means on
    EXPECT_EQ(ReadWalkAwaySwitches(settings), (WalkAwaySwitches{true, false, true, 240, false}));
    settings.Write("chkHideOnExit", "1");
    settings.Write("txtIdleMinutes", "0");  // out of range: the default
    EXPECT_EQ(ReadWalkAwaySwitches(settings), (WalkAwaySwitches{true, false, true, 10, true}));
}

TEST(WalkAway, IdleMinutesAreAWholeNumberFromOneTo240) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1", 1},
        {"240", 240},
        {" 15 ", 15},
        {"007", 7},
        {"0", std::nullopt},
        {"241", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"ten", std::nullopt},
        {"0010", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, minutes] : cases) {
        EXPECT_EQ(ParseIdleMinutes(text), minutes) << '"' << text << '"';
    }
    EXPECT_NE(IdleMinutesRefusedText().find("from 1 to 240"), std::string::npos);
}

// Setting x event x the queue's state x stealth mode: what runs.
TEST(WalkAway, EachEventIsDecidedByItsOwnOptionAndTheQueuesState) {
    struct Case {
        const char* name;
        WalkAwaySwitches switches;
        LeaveEvent event;
        QueueState queue;
        LeaveResponse expected;
    };
    const WalkAwaySwitches lockOnly{true, false, false, 10, false};
    const WalkAwaySwitches sleepOnly{false, true, false, 10, false};
    const WalkAwaySwitches idleOnly{false, false, true, 10, false};
    const WalkAwaySwitches exitOnly{false, false, false, 10, true};
    constexpr LeaveResponse kNothing{};
    constexpr LeaveResponse kAfter{LeaveAction::HideAllAfterWhatRuns, false};
    constexpr LeaveResponse kAfterAnswering{LeaveAction::HideAllAfterWhatRuns, true};
    constexpr LeaveResponse kNow{LeaveAction::HideAllNow, false};
    constexpr LeaveResponse kStopThenNow{LeaveAction::StopThenHideAllNow, false};
    const Case cases[] = {
        // The lock and idleness leave time: Hide All waits its turn in the queue, and a question
        // left open is answered as no one there would, so that the turn comes.
        {"lock", lockOnly, LeaveEvent::Lock, QueueState::Idle, kAfter},
        {"lock, batch running", lockOnly, LeaveEvent::Lock, QueueState::FolderWork, kAfter},
        {"lock, question open", lockOnly, LeaveEvent::Lock, QueueState::CommandsCode,
         kAfterAnswering},
        {"idle", idleOnly, LeaveEvent::IdleReached, QueueState::FolderWork, kAfter},
        {"idle, question open", idleOnly, LeaveEvent::IdleReached, QueueState::CommandsCode,
         kAfterAnswering},
        // Sleep and the session's end do not wait: the hide is done before the message returns.
        {"sleep", sleepOnly, LeaveEvent::Suspend, QueueState::Idle, kNow},
        {"sleep, batch running", sleepOnly, LeaveEvent::Suspend, QueueState::FolderWork,
         kStopThenNow},
        {"sleep, question open", sleepOnly, LeaveEvent::Suspend, QueueState::CommandsCode,
         kAfterAnswering},
        {"session ends", exitOnly, LeaveEvent::SessionEnds, QueueState::Idle, kNow},
        {"session ends, batch running", exitOnly, LeaveEvent::SessionEnds, QueueState::FolderWork,
         kStopThenNow},
        {"session ends, question open", exitOnly, LeaveEvent::SessionEnds, QueueState::CommandsCode,
         kAfterAnswering},
        // Closing the program, the person is there: a question open is theirs to answer.
        {"closing", exitOnly, LeaveEvent::Closing, QueueState::Idle, kNow},
        {"closing, question open", exitOnly, LeaveEvent::Closing, QueueState::CommandsCode, kAfter},
        // Each option answers its own events only.
        {"lock, only sleep on", sleepOnly, LeaveEvent::Lock, QueueState::Idle, kNothing},
        {"sleep, only lock on", lockOnly, LeaveEvent::Suspend, QueueState::Idle, kNothing},
        {"idle, only exit on", exitOnly, LeaveEvent::IdleReached, QueueState::Idle, kNothing},
        {"closing, only idle on", idleOnly, LeaveEvent::Closing, QueueState::Idle, kNothing},
        {"question open, only idle on", idleOnly, LeaveEvent::Lock, QueueState::CommandsCode,
         kNothing},
        // Coming back shows nothing by itself.
        {"unlock", AllOn(), LeaveEvent::Unlock, QueueState::Idle, kNothing},
        {"resume", AllOn(), LeaveEvent::Resume, QueueState::FolderWork, kNothing},
        {"input again", AllOn(), LeaveEvent::InputAgain, QueueState::CommandsCode, kNothing},
    };
    for (const Case& c : cases) {
        for (const bool stealth : {false, true}) {
            EXPECT_EQ(DecideOnLeaving(c.event, c.switches, c.queue, stealth), c.expected)
                << c.name << (stealth ? ", in stealth mode" : "");
        }
    }
}

TEST(WalkAway, StealthModeNeverChangesTheAnswer) {
    for (int bits = 0; bits < 16; ++bits) {
        const WalkAwaySwitches switches{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, 3,
                                        (bits & 8) != 0};
        for (const LeaveEvent event : kEvents) {
            for (const QueueState queue : kQueueStates) {
                EXPECT_EQ(DecideOnLeaving(event, switches, queue, true),
                          DecideOnLeaving(event, switches, queue, false));
            }
        }
    }
}

TEST(IdleWatch, ReportsEachQuietSpellOnceWhenItReachesTheLimit) {
    IdleWatch watch;
    const auto limit = 60s;
    struct Look {
        std::uint32_t lastInput;
        std::uint32_t now;
        bool reached;
    };
    // A clock in milliseconds, looked at as the window's timer would.
    const Look looks[] = {
        {1000, 30'000, false},      // 29 s quiet
        {1000, 60'999, false},      // a millisecond short
        {1000, 61'000, true},       // the limit: reported
        {1000, 90'000, false},      // the same spell: not again
        {1000, 600'000, false},     // still the same spell, however long
        {650'000, 700'000, false},  // input came: a new spell, 50 s quiet
        {650'000, 710'000, true},   // reported once more
        {650'000, 710'001, false},
    };
    for (const Look& look : looks) {
        EXPECT_EQ(watch.Reached(look.lastInput, look.now, limit), look.reached)
            << "last input " << look.lastInput << ", now " << look.now;
    }
    EXPECT_TRUE(watch.Reported(650'000));  // no input since the last report
    EXPECT_FALSE(watch.Reported(1000));    // an earlier spell
}

TEST(IdleWatch, TheTickCountsWrapWithoutAFalseAlarm) {
    IdleWatch watch;
    const std::uint32_t lastInput = 0u - 4000u;          // 4 s before the count wraps
    EXPECT_FALSE(watch.Reached(lastInput, 4000u, 60s));  // 8 s quiet
    EXPECT_EQ(IdleWatch::NextLook(lastInput, 4000u, 60s), 52s);
    EXPECT_TRUE(watch.Reached(lastInput, lastInput + 60'000u, 60s));
}

TEST(IdleWatch, LooksAgainWhenTheSpellCouldReachTheLimitAndNeverInUnderASecond) {
    const struct {
        std::uint32_t lastInput;
        std::uint32_t now;
        std::chrono::milliseconds next;
    } cases[] = {
        {0, 0, 60s},          // input right now: a whole limit
        {0, 45'000, 15s},     // the rest of the spell
        {0, 59'800, 1s},      // never under a second
        {0, 61'000, 60s},     // reported: a new spell could not reach it sooner
        {0, 3'600'000, 60s},  // an hour quiet costs a look a minute
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IdleWatch::NextLook(c.lastInput, c.now, 60s), c.next) << c.now;
    }
}

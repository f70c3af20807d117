// The commands under the deterministic simulation: many seeds of random use with faults and
// kills, the seeds that once found a fault, and the sweep of every disk operation of each
// command failed and killed in turn (tests/sim/command_simulation.h says what is checked).

#include "tests/sim/command_simulation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string TraceText(const SimulationOutcome& outcome) {
    std::string text;
    for (const std::string& line : outcome.trace) {
        text += "  " + line + "\n";
    }
    return text;
}

}  // namespace

// Two thousand seeds in four parts, so that the parts run side by side; tools/simulate runs
// as many as asked.
class CommandSimulationSeeds : public ::testing::TestWithParam<int> {};

TEST_P(CommandSimulationSeeds, EveryRuleHolds) {
    constexpr std::uint64_t kSeedsEach = 500;
    const std::uint64_t first = static_cast<std::uint64_t>(GetParam()) * kSeedsEach + 1;
    int restarts = 0;
    int commands = 0;
    for (std::uint64_t seed = first; seed < first + kSeedsEach; ++seed) {
        SimulationOptions options;
        options.seed = seed;
        const SimulationOutcome outcome = RunSimulation(options);
        ASSERT_TRUE(outcome.passed) << outcome.failure << "\nthe events before it:\n"
                                    << TraceText(outcome);
        restarts += outcome.restarts;
        commands += outcome.commands;
    }
    // The runs did reach what they are meant to: kills and restarts, and many commands.
    EXPECT_GT(restarts, static_cast<int>(kSeedsEach));
    EXPECT_GT(commands, static_cast<int>(kSeedsEach) * 20);
}

INSTANTIATE_TEST_SUITE_P(TwoThousand, CommandSimulationSeeds, ::testing::Range(0, 4));

// The same with the computer locking and going to sleep now and then (rule 5): a thousand
// seeds in two parts.
class CommandSimulationWalkingAway : public ::testing::TestWithParam<int> {};

TEST_P(CommandSimulationWalkingAway, EveryRuleHolds) {
    constexpr std::uint64_t kSeedsEach = 500;
    const std::uint64_t first = 100'001 + static_cast<std::uint64_t>(GetParam()) * kSeedsEach;
    int hiddenBeforeSleep = 0;
    int boxesClosed = 0;
    for (std::uint64_t seed = first; seed < first + kSeedsEach; ++seed) {
        SimulationOptions options;
        options.seed = seed;
        options.walkAway = true;
        const SimulationOutcome outcome = RunSimulation(options);
        ASSERT_TRUE(outcome.passed) << outcome.failure << "\nthe events before it:\n"
                                    << TraceText(outcome);
        hiddenBeforeSleep += outcome.hiddenBeforeSleep;
        boxesClosed += outcome.boxesClosedForNoOne;
    }
    // Sleeps came while nothing ran and while folder work ran; questions were left open.
    EXPECT_GT(hiddenBeforeSleep, static_cast<int>(kSeedsEach));
    EXPECT_GT(boxesClosed, 50);
}

INSTANTIATE_TEST_SUITE_P(OneThousand, CommandSimulationWalkingAway, ::testing::Range(0, 2));

// A seed that found a hide of an entry marked "Hidden" by hand, found in view, go ahead while
// the list could not be saved: the folder was hidden where no list file named it.
TEST(CommandSimulation, AHideOfAnEntryFoundInViewWaitsForTheListToBeSaved) {
    SimulationOptions options;
    options.seed = 202176;
    options.walkAway = true;
    const SimulationOutcome outcome = RunSimulation(options);
    EXPECT_TRUE(outcome.passed) << outcome.failure << "\nthe events before it:\n"
                                << TraceText(outcome);
}

TEST(CommandSimulation, ASeedReplaysExactly) {
    SimulationOptions options;
    options.seed = 4242;
    options.keepTrace = true;
    const SimulationOutcome first = RunSimulation(options);
    const SimulationOutcome second = RunSimulation(options);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.operations, second.operations);
    EXPECT_GT(first.trace.size(), 300u);
}

TEST(CommandSimulation, EachDiskOperationOfEachCommandFailedAndKilledInTurn) {
    const SweepOutcome outcome = SweepCommandFaults();
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    EXPECT_GT(outcome.cases, 100);
}

// Seeds that find what the window's way of putting commands off did wrong before the one
// queue (the actions it put off ran in one go, a header click or the disk check's result ran
// under a command an earlier action had started, Find Hidden Folders' buttons went straight to
// the list, and a command that found another running was dropped): each breaks a rule with the
// old way, and keeps every rule with the queue.
TEST(CommandSimulation, SeedsThatFoundThePutOffQueueOfBeforeKeepEveryRuleNow) {
    struct Case {
        std::uint64_t seed;
        const char* brokenBefore;
    };
    const Case cases[] = {
        {148, "rule 3: Sort1 ran under another command"},
        {135, "rule 3: DiskChecked ran under another command"},
        {1, "rule 3: AddFound ran under another command"},
        {2, "rule 3: RevealFound ran under another command"},
        {143, "rule 3: ShowAll started out of the order asked"},
        {149, "rule 3: HotkeyHideAll started out of the order asked"},
    };
    for (const Case& c : cases) {
        SimulationOptions options;
        options.seed = c.seed;
        options.putOffQueue = true;
        const SimulationOutcome before = RunSimulation(options);
        EXPECT_FALSE(before.passed) << c.seed;
        EXPECT_EQ(before.failure.rfind(c.brokenBefore, 0), 0u) << before.failure;
        options.putOffQueue = false;
        const SimulationOutcome now = RunSimulation(options);
        EXPECT_TRUE(now.passed) << now.failure << "\nthe events before it:\n" << TraceText(now);
    }
}

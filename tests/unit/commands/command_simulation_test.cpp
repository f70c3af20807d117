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

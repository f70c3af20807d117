// Runs the command simulation for as many seeds as asked, or replays one seed with its trace.
//   command_sim [--seeds N] [--first S] [--events E]   N seeds from S (default 10000 from 1)
//   command_sim --seed S [--events E]                   one seed, its whole trace printed
//   command_sim --sweep                                 every disk operation failed and killed
//   command_sim --put-off-queue ...                     the same with commands put off as the
//                                                       window did before the one queue
//   command_sim --walk-away ...                         the computer locks and sleeps now and
//                                                       then, the options to hide on it on
// Exits 0 when every rule held, 1 with the seed, the event and the trace when one did not.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/sim/command_simulation.h"

int main(int argc, char** argv) {
    std::uint64_t first = 1;
    std::uint64_t seeds = 10000;
    int events = 300;
    bool one = false;
    bool sweep = false;
    bool putOffQueue = false;
    bool walkAway = false;
    for (int i = 1; i < argc; ++i) {
        const auto next = [&] { return i + 1 < argc ? std::strtoull(argv[++i], nullptr, 10) : 0; };
        if (!std::strcmp(argv[i], "--seeds")) {
            seeds = next();
        } else if (!std::strcmp(argv[i], "--first")) {
            first = next();
        } else if (!std::strcmp(argv[i], "--events")) {
            events = static_cast<int>(next());
        } else if (!std::strcmp(argv[i], "--seed")) {
            first = next();
            seeds = 1;
            one = true;
        } else if (!std::strcmp(argv[i], "--put-off-queue")) {
            putOffQueue = true;
        } else if (!std::strcmp(argv[i], "--walk-away")) {
            walkAway = true;
        } else if (!std::strcmp(argv[i], "--sweep")) {
            sweep = true;
        } else {
            std::fprintf(stderr, "command_sim: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    if (sweep) {
        const SweepOutcome outcome = SweepCommandFaults();
        std::printf("%d cases: %s\n", outcome.cases,
                    outcome.passed ? "every rule held" : outcome.failure.c_str());
        return outcome.passed ? 0 : 1;
    }
    long restarts = 0;
    long commands = 0;
    for (std::uint64_t seed = first; seed < first + seeds; ++seed) {
        SimulationOptions options;
        options.seed = seed;
        options.events = events;
        options.keepTrace = one;
        options.putOffQueue = putOffQueue;
        options.walkAway = walkAway;
        const SimulationOutcome outcome = RunSimulation(options);
        restarts += outcome.restarts;
        commands += outcome.commands;
        if (one || !outcome.passed) {
            for (const std::string& line : outcome.trace) {
                std::printf("  %s\n", line.c_str());
            }
        }
        if (!outcome.passed) {
            std::printf("FAILED: %s\nreplay: command_sim --seed %llu --events %d\n",
                        outcome.failure.c_str(), static_cast<unsigned long long>(seed), events);
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "%llu seeds from %llu, %d events each: every rule held (%ld commands, %ld restarts, "
        "%.1f s)\n",
        static_cast<unsigned long long>(seeds), static_cast<unsigned long long>(first), events,
        commands, restarts, seconds);
    return 0;
}

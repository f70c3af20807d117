// The one queue: what each input becomes while a command runs, one command at a time in the
// order asked, each started from the loop's own turn, and no failure that leaves it running.

#include "commands/command_queue.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/scripted_prompter.h"

namespace {

// Folder work held until the test ends it, as a worker's would be.
class HeldRunner final : public BatchRunner {
public:
    std::vector<Finished> running;
    void Run(std::size_t, Step, Applied, Finished finished, Prompter&) override {
        running.push_back(std::move(finished));
    }
    void EndOldest(BatchEnd end = BatchEnd::Done) {
        Finished finished = std::move(running.front());
        running.erase(running.begin());
        finished(end);
    }
};

class CommandQueueTest : public ::testing::Test {
protected:
    HeldRunner runner;
    ScriptedPrompter prompter;
    int posts = 0;
    std::vector<std::string> events;
    CommandQueue queue{runner,
                       {[this] { ++posts; }, [this] { events.push_back("started"); },
                        [this] { events.push_back("ended"); }}};

    // A command that hands folder work to the queue and records when it begins.
    std::function<void()> Working(const std::string& name) {
        return [this, name] {
            events.push_back(name);
            queue.Run(
                1, {}, {}, [this, name](BatchEnd) { events.push_back(name + " done"); }, prompter);
        };
    }
    std::function<void()> Quick(const std::string& name) {
        return [this, name] { events.push_back(name); };
    }
    // The message loop's turns: each posted TakeNext in order.
    void RunPosted() {
        while (posts > 0) {
            --posts;
            queue.TakeNext();
        }
    }
};

}  // namespace

TEST(ListInputs, EveryInputHasItsRuleWhileACommandRuns) {
    struct Case {
        ListInput input;
        WhileBusy rule;
    };
    const Case cases[] = {
        {ListInput::Add, WhileBusy::After},
        {ListInput::AddDropped, WhileBusy::After},
        {ListInput::RemoveChosen, WhileBusy::After},
        {ListInput::HideAll, WhileBusy::After},
        {ListInput::HideAllUnattended, WhileBusy::After},
        {ListInput::ShowAllUnattended, WhileBusy::After},
        {ListInput::Sort, WhileBusy::After},
        {ListInput::DiskChecked, WhileBusy::After},
        {ListInput::UndoRemove, WhileBusy::After},
        {ListInput::Close, WhileBusy::After},
        {ListInput::MarkVisible, WhileBusy::Refused},
        {ListInput::AddFound, WhileBusy::Refused},
        {ListInput::RevealFound, WhileBusy::Refused},
        {ListInput::Tick, WhileBusy::Now},
        {ListInput::Filter, WhileBusy::Now},
        {ListInput::Stop, WhileBusy::Now},
        {ListInput::FindHidden, WhileBusy::Now},
        {ListInput::Help, WhileBusy::Now},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WhileBusyFor(c.input), c.rule) << static_cast<int>(c.input);
    }
}

TEST_F(CommandQueueTest, WhatIsAskedMeanwhileWaitsRunsInOrderOneAtATimeOrIsRefused) {
    EXPECT_EQ(queue.Submit(ListInput::HideAll, Working("hide")), CommandQueue::Taken::Ran);
    EXPECT_TRUE(queue.Running());
    EXPECT_EQ(queue.Submit(ListInput::ShowAll, Working("show")), CommandQueue::Taken::Waits);
    EXPECT_EQ(queue.Submit(ListInput::Sort, Quick("sort")), CommandQueue::Taken::Waits);
    EXPECT_EQ(queue.Submit(ListInput::Tick, Quick("tick")), CommandQueue::Taken::Ran);
    EXPECT_EQ(queue.Submit(ListInput::MarkHidden, Quick("repair")), CommandQueue::Taken::Refused);
    EXPECT_EQ(queue.Waiting(), 2u);

    // The running command ends: the next starts only from the loop's turn, one at a time.
    runner.EndOldest();
    EXPECT_FALSE(queue.Running());
    EXPECT_EQ(posts, 1);
    RunPosted();
    EXPECT_TRUE(queue.Running());  // Show All's work is under way; the sort still waits
    EXPECT_EQ(queue.Waiting(), 1u);
    runner.EndOldest();
    RunPosted();
    EXPECT_FALSE(queue.Busy());
    EXPECT_EQ(events,
              (std::vector<std::string>{"started", "hide", "tick", "hide done", "ended", "started",
                                        "show", "show done", "ended", "started", "sort", "ended"}));
    // Idle again: what was refused is taken.
    EXPECT_EQ(queue.Submit(ListInput::MarkHidden, Quick("repair")), CommandQueue::Taken::Ran);
}

TEST_F(CommandQueueTest, ACommandThatFailsStillEndsAndWhatWaitsRuns) {
    struct Case {
        const char* name;
        std::function<void()> job;
        bool endWork;  // the failure comes when its work ends
    };
    const Case cases[] = {
        {"thrown before any work", [] { throw std::runtime_error("before"); }, false},
        {"thrown after handing work over",
         [this] {
             queue.Run(
                 1, {}, {}, [](BatchEnd) {}, prompter);
             throw std::runtime_error("after");
         },
         true},
        {"thrown at the work's end",
         [this] {
             queue.Run(
                 1, {}, {}, [](BatchEnd) { throw std::runtime_error("end"); }, prompter);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool later = false;
        try {
            queue.Submit(ListInput::HideAll, c.job);
        } catch (const std::runtime_error&) {
        }
        queue.Submit(ListInput::ShowAll, [&] { later = true; });
        if (c.endWork) {
            EXPECT_TRUE(queue.Running());
            try {
                runner.EndOldest();
            } catch (const std::runtime_error&) {
            }
        }
        EXPECT_FALSE(queue.Running());
        RunPosted();
        EXPECT_TRUE(later);
        EXPECT_FALSE(queue.Busy());
    }
}

TEST_F(CommandQueueTest, AClosedQueueRunsNothingThatWaitedAndTakesNothingNew) {
    queue.Submit(ListInput::HideAll, Working("hide"));
    queue.Submit(ListInput::ShowAll, Working("show"));
    queue.Close();
    EXPECT_EQ(queue.Submit(ListInput::Add, Quick("add")), CommandQueue::Taken::Refused);
    EXPECT_EQ(queue.Submit(ListInput::Help, Quick("help")), CommandQueue::Taken::Ran);
    runner.EndOldest(BatchEnd::Abandoned);
    RunPosted();
    EXPECT_FALSE(queue.Busy());
    EXPECT_EQ(events, (std::vector<std::string>{"started", "hide", "help", "hide done", "ended"}));
}

// Going to sleep or ending the session: the hide is done before the message returns, and only
// once no command runs; what waits still runs after it, and later folder work goes to the
// worker again.
TEST_F(CommandQueueTest, RunNowTakesTheFolderWorkRightHereOnlyWhileNoCommandRuns) {
    std::vector<std::size_t> steps;
    const auto hideNow = [&] {
        events.push_back("hide now");
        queue.Run(
            3,
            [&](std::size_t index, Prompter&) {
                steps.push_back(index);
                return true;
            },
            [](std::size_t, bool) {},
            [&](BatchEnd end) {
                events.push_back(end == BatchEnd::Done ? "hide now done" : "hide now cut");
            },
            prompter);
    };
    EXPECT_TRUE(queue.RunNow(ListInput::HideAllUnattended, hideNow));
    EXPECT_EQ(steps, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_FALSE(queue.Busy());
    EXPECT_TRUE(runner.running.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"started", "hide now", "hide now done", "ended"}));

    events.clear();
    queue.Submit(ListInput::ShowAll, Working("show"));
    queue.Submit(ListInput::Sort, Quick("sort"));
    EXPECT_FALSE(queue.InCommandsCode());  // its folder work is under way on the worker
    EXPECT_FALSE(queue.RunNow(ListInput::HideAllUnattended, hideNow));
    runner.EndOldest(BatchEnd::Abandoned);  // the caller stops it first
    EXPECT_TRUE(queue.RunNow(ListInput::HideAllUnattended, hideNow));
    RunPosted();
    queue.Submit(ListInput::HideAll, Working("hide"));
    EXPECT_EQ(runner.running.size(), 1u);  // on the worker again
    EXPECT_EQ(events, (std::vector<std::string>{"started", "show", "show done", "ended", "started",
                                                "hide now", "hide now done", "ended", "started",
                                                "sort", "ended", "started", "hide"}));

    queue.Close();
    runner.EndOldest(BatchEnd::Abandoned);
    EXPECT_FALSE(queue.RunNow(ListInput::HideAllUnattended, hideNow));
}

TEST_F(CommandQueueTest, ACommandAskingSomethingIsInItsOwnCode) {
    EXPECT_FALSE(queue.InCommandsCode());
    bool askedInside = false;
    queue.Submit(ListInput::RemoveAll, [&] { askedInside = queue.InCommandsCode(); });
    EXPECT_TRUE(askedInside);
    queue.Submit(ListInput::HideAll, Working("hide"));
    EXPECT_FALSE(queue.InCommandsCode());
}

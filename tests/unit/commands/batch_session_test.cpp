// The list's thread's side of a batch, with its steps taken one at a time by the test: outcomes
// applied in order with nothing shown meanwhile, a step's messages shown before the next step,
// a pump called from a box's own loop returning at once, a stop, and a quiet end.

#include "commands/batch_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

class CountingThread final : public BatchSession::ListThread {
public:
    int wakes = 0;
    bool ticking = false;
    void Wake() override { ++wakes; }
    void Tick(bool on) override { ticking = on; }
};

// A message box whose own loop runs `meanwhile` before it is answered.
class LoopingPrompter final : public Prompter {
public:
    std::vector<std::string> shown;
    std::function<void()> meanwhile;
    PromptAnswer Ask(const std::string& text,
                     const std::string&,
                     PromptButtons,
                     PromptIcon) override {
        shown.push_back(text);
        if (meanwhile) {
            meanwhile();
        }
        return PromptAnswer::Ok;
    }
};

class BatchSessionTest : public ::testing::Test {
protected:
    CountingThread thread;
    BatchSession session{thread, BatchSession::Stepping::ByCaller};
    LoopingPrompter prompter;
    std::vector<std::size_t> applied;
    std::optional<BatchEnd> ended;

    void Start(std::size_t count, const std::function<bool(std::size_t, Prompter&)>& step) {
        session.Run(
            count, step,
            [this](std::size_t index, bool) {
                EXPECT_TRUE(session.Applying());
                applied.push_back(index);
            },
            [this](BatchEnd end) { ended = end; }, prompter);
    }
};

}  // namespace

TEST_F(BatchSessionTest, OutcomesComeInOrderAndAStepsMessageHoldsTheNextStep) {
    Start(5, [](std::size_t index, Prompter& prompter) {
        if (index == 1) {
            prompter.Ask("Error 75", "Error", PromptButtons::Ok, PromptIcon::None);
        }
        return true;
    });
    EXPECT_TRUE(thread.ticking);
    EXPECT_TRUE(session.TakeStep());
    EXPECT_TRUE(session.TakeStep());   // step 1 tells something: the list's thread is woken
    EXPECT_FALSE(session.TakeStep());  // and step 2 waits until it has been shown
    EXPECT_EQ(thread.wakes, 1);
    EXPECT_TRUE(applied.empty());  // nothing reaches the list until its thread's turn

    // The box's own loop pumps again: that call returns at once, applying nothing under it.
    std::size_t appliedInTheBox = 0;
    prompter.meanwhile = [&] {
        session.Pump();
        appliedInTheBox = applied.size();
    };
    session.Pump();
    EXPECT_EQ(prompter.shown, std::vector<std::string>{"Error 75"});
    EXPECT_EQ(appliedInTheBox, 2u);
    EXPECT_EQ(applied, (std::vector<std::size_t>{0, 1}));
    while (session.TakeStep()) {
    }
    session.Pump();
    EXPECT_EQ(applied, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ended, BatchEnd::Done);
    EXPECT_FALSE(session.Running());
    EXPECT_FALSE(thread.ticking);
}

TEST_F(BatchSessionTest, AStopEndsAfterTheStepsTakenAndAFailingStepStopsTheRest) {
    Start(10, [](std::size_t, Prompter&) { return true; });
    session.TakeStep();
    session.TakeStep();
    session.RequestStop();
    EXPECT_FALSE(session.TakeStep());
    session.Pump();
    EXPECT_EQ(applied, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(ended, BatchEnd::Stopped);

    applied.clear();
    ended.reset();
    Start(10, [](std::size_t index, Prompter&) -> bool {
        if (index == 2) {
            throw std::runtime_error("the disk went away");
        }
        return true;
    });
    while (session.TakeStep()) {
    }
    session.Pump();
    EXPECT_EQ(applied, (std::vector<std::size_t>{0, 1, 2}));  // the failed one counts as not done
    EXPECT_EQ(ended, BatchEnd::Stopped);
}

TEST_F(BatchSessionTest, AQuietFinishAppliesWhatWasDoneAndShowsNothing) {
    Start(4, [](std::size_t index, Prompter& prompter) {
        if (index == 1) {
            prompter.Ask("Error 53", "Error", PromptButtons::Ok, PromptIcon::None);
        }
        return true;
    });
    session.TakeStep();
    session.TakeStep();
    session.FinishQuietly();
    EXPECT_EQ(applied, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(ended, BatchEnd::Abandoned);
    EXPECT_TRUE(prompter.shown.empty());

    // Nothing to do: the batch ends at once.
    ended.reset();
    Start(0, [](std::size_t, Prompter&) { return true; });
    EXPECT_EQ(ended, BatchEnd::Done);
    EXPECT_FALSE(session.Running());
}

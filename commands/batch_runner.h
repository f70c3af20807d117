#pragma once
// Where a long command's folder work runs. Each step touches the disk only and never asks
// anything: what it has to say (a failed folder's message) is shown on the list's thread after
// its outcome, and the next step waits until it has been. Outcomes reach the list on the list's
// own thread, one at a time in the order of the steps, and then the command's end. The window
// runs the steps on a worker thread while it keeps answering; without a window they run right
// here.

#include <cstddef>
#include <functional>

#include "platform/prompter.h"

class BatchProgress;

// How a batch ended.
enum class BatchEnd {
    Done,       // every step was taken
    Stopped,    // the user stopped it: the steps taken stay taken
    Abandoned,  // the program is going away: no one is there to be told or asked anything
};

class BatchRunner {
public:
    // The folder work of step `index`. Its messages go to `prompter`, which answers as OK.
    using Step = std::function<bool(std::size_t index, Prompter& prompter)>;
    // Runs on the list's thread, once for each step taken, in order. It shows nothing.
    using Applied = std::function<void(std::size_t index, bool outcome)>;
    // Runs on the list's thread after the last outcome, also when the steps were stopped.
    using Finished = std::function<void(BatchEnd end)>;

    virtual ~BatchRunner() = default;
    // Takes steps 0 to count - 1 in order until they are done or a stop is asked for; the
    // steps' messages are shown through `messages`, each after its step's outcome.
    virtual void Run(std::size_t count,
                     Step step,
                     Applied applied,
                     Finished finished,
                     Prompter& messages) = 0;
};

// Takes every step before it returns, telling `progress` (which may stop it) after each.
class InlineBatchRunner final : public BatchRunner {
public:
    explicit InlineBatchRunner(BatchProgress* progress = nullptr) : m_progress(progress) {}
    void Run(std::size_t count,
             Step step,
             Applied applied,
             Finished finished,
             Prompter& messages) override;

private:
    BatchProgress* m_progress;
};

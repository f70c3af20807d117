#pragma once
// The one queue every input that may change the folder list goes through, and the one owner of
// "a command is running". A command runs from the moment it is taken until its folder work
// (handed to the batch runner) has ended and its end has been told; only then is the next one
// taken, one at a time in the order asked, each from the message loop's own turn (never from
// inside the one before). What the table lets run beside a command runs at once; what it
// refuses is not taken.

#include <cstddef>
#include <deque>
#include <functional>

#include "commands/batch_runner.h"
#include "commands/list_inputs.h"

class CommandQueue final : public BatchRunner {
public:
    struct Hooks {
        // TakeNext is to be called soon, from the message loop (a posted message).
        std::function<void()> postTakeNext;
        std::function<void()> started;  // a command starts
        std::function<void()> ended;    // the command has ended, its folder work and all
    };
    enum class Taken {
        Ran,      // it ran (or started) at once
        Waits,    // it runs once what runs and waits before it has
        Refused,  // it was not taken: the caller says why (RefusedWhileBusyText)
    };

    CommandQueue(BatchRunner& batches, Hooks hooks);

    Taken Submit(ListInput input, std::function<void()> job);
    // Runs the command before it returns, its folder work right here: for the moments the
    // system gives no time (it goes to sleep, the session ends). Only while no command runs;
    // what waits stays waiting and runs after. False when it could not run (a command runs, or
    // the queue is closed).
    bool RunNow(ListInput input, std::function<void()> job);
    // Starts the first waiting command, unless one runs.
    void TakeNext();
    bool Running() const { return m_running; }
    // The running command's own code is under way (it asks something, or applies its outcomes):
    // nothing else may run until it returns.
    bool InCommandsCode() const { return m_running && (m_inJob || !m_working); }
    // A command runs or waits.
    bool Busy() const { return m_running || !m_waiting.empty(); }
    std::size_t Waiting() const { return m_waiting.size(); }
    // The program is going away: nothing that waits will run, and nothing new is taken.
    void Close();
    bool Closed() const { return m_closed; }

    // The running command's folder work: the command goes on until it has ended.
    void Run(std::size_t count,
             Step step,
             Applied applied,
             Finished finished,
             Prompter& messages) override;
    // The same, for folder work another runner takes (a dialog's own).
    void RunOn(BatchRunner& runner,
               std::size_t count,
               Step step,
               Applied applied,
               Finished finished,
               Prompter& messages);

private:
    struct Job {
        ListInput input;
        std::function<void()> run;
    };

    void Start(Job job);
    void WorkEnded();
    void Finish();

    BatchRunner& m_batches;
    BatchRunner* m_here = nullptr;  // while RunNow runs its command
    Hooks m_hooks;
    std::deque<Job> m_waiting;
    bool m_running = false;
    bool m_inJob = false;    // the command's own code is under way
    bool m_working = false;  // its folder work is under way
    bool m_closed = false;
};

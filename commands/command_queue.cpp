/*
 * Keeps commands apart with three flags: m_running spans a whole command, m_inJob its own code,
 * and m_working the folder work it handed to a runner. Start calls the job, and a job with folder
 * work calls back into Run or RunOn. Whichever ends last, the job or its batch, leads to Finish,
 * which clears m_running and posts for the next waiting job instead of starting it directly.
 */
#include "commands/command_queue.h"

#include <utility>

CommandQueue::CommandQueue(BatchRunner& batches, Hooks hooks)
    : m_batches(batches), m_hooks(std::move(hooks)) {}

CommandQueue::Taken CommandQueue::Submit(ListInput input, std::function<void()> job) {
    const WhileBusy rule = WhileBusyFor(input);
    if (rule == WhileBusy::Now) {
        job();  // it leaves the list alone: no command starts for it
        return Taken::Ran;
    }
    if (m_closed) {
        return Taken::Refused;
    }
    if (!Busy()) {
        Start({input, std::move(job)});
        return Taken::Ran;
    }
    if (rule == WhileBusy::Refused) {
        return Taken::Refused;
    }
    m_waiting.push_back({input, std::move(job)});
    // While a command runs, its Finish will post for the queue, so a post is needed here only when
    // jobs wait with nothing running.
    if (!m_running && m_hooks.postTakeNext) {
        m_hooks.postTakeNext();
    }
    return Taken::Waits;
}

bool CommandQueue::RunNow(ListInput input, std::function<void()> job) {
    if (m_running || m_closed) {
        return false;
    }
    InlineBatchRunner here;
    struct RunsHere {
        CommandQueue& queue;
        // Cleared on a throw too, since m_here points at a local runner that dies with this call.
        ~RunsHere() { queue.m_here = nullptr; }
    } runsHere{*this};
    m_here = &here;
    Start({input, std::move(job)});
    return true;
}

void CommandQueue::TakeNext() {
    if (m_running || m_waiting.empty() || m_closed) {
        return;
    }
    Job job = std::move(m_waiting.front());
    m_waiting.pop_front();
    Start(std::move(job));
}

void CommandQueue::Close() {
    m_closed = true;
    m_waiting.clear();
}

void CommandQueue::Start(Job job) {
    m_running = true;
    m_inJob = true;
    m_working = false;
    if (m_hooks.started) {
        m_hooks.started();
    }
    try {
        job.run();
    } catch (...) {
        // A command that failed still ends: nothing may wait for it for ever.
        m_inJob = false;
        // If the job threw after handing over its batch, m_working may still be set, and WorkEnded
        // finishes the command later.
        if (!m_working) {
            Finish();
        }
        throw;
    }
    m_inJob = false;
    if (!m_working) {
        Finish();  // it asked, refused or changed the list without folder work
    }
}

void CommandQueue::Run(std::size_t count,
                       Step step,
                       Applied applied,
                       Finished finished,
                       Prompter& messages) {
    RunOn(m_here ? *m_here : m_batches, count, std::move(step), std::move(applied),
          std::move(finished), messages);
}

void CommandQueue::RunOn(BatchRunner& runner,
                         std::size_t count,
                         Step step,
                         Applied applied,
                         Finished finished,
                         Prompter& messages) {
    m_working = true;
    runner.Run(
        count, std::move(step), std::move(applied),
        [this, finished = std::move(finished)](BatchEnd end) {
            // As a destructor, this runs WorkEnded whether finished returns or throws.
            struct EndsTheCommand {
                CommandQueue& queue;
                ~EndsTheCommand() { queue.WorkEnded(); }
            } endsTheCommand{*this};
            finished(end);
        },
        messages);
}

void CommandQueue::WorkEnded() {
    m_working = false;
    // A batch that ends inside the job leaves Finish to Start; otherwise the ended hook would run
    // while the command's code is still under way.
    if (!m_inJob) {
        Finish();
    }
}

void CommandQueue::Finish() {
    m_running = false;
    if (m_hooks.ended) {
        m_hooks.ended();
    }
    if (!m_waiting.empty() && !m_closed && m_hooks.postTakeNext) {
        m_hooks.postTakeNext();
    }
}

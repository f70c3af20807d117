#pragma once
// A long command's folder work, taken step by step away from the list's thread and brought back
// to it in order. The list's thread applies each outcome as it comes (nothing is shown while
// it does), shows a step's messages before the next step is taken, and ends the batch once the
// steps have ended. The steps run on a thread of the session's own, or, for a simulation, when
// its caller takes them one at a time (TakeStep); the rest is the same code either way.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "commands/batch_runner.h"

// How a batch shows its progress.
class BatchDisplay {
public:
    virtual ~BatchDisplay() = default;
    virtual void Begin() = 0;
    // `done` of `total` folders have been handled.
    virtual void Report(std::size_t done, std::size_t total) = 0;
    virtual void End() = 0;
};

class BatchSession final : public BatchRunner {
public:
    // What the session needs of the list's thread.
    class ListThread {
    public:
        virtual ~ListThread() = default;
        // From any thread: Pump is to run on the list's thread soon (a posted message).
        virtual void Wake() = 0;
        // While on, Pump is also to run every so often (a timer): the outcomes of quick steps
        // are fetched together, not a message each.
        virtual void Tick(bool on) = 0;
    };
    enum class Stepping { OwnThread, ByCaller };

    BatchSession(ListThread& listThread, Stepping stepping, BatchDisplay* display = nullptr);
    ~BatchSession() override;  // the steps stop, and the thread is waited for
    BatchSession(const BatchSession&) = delete;
    BatchSession& operator=(const BatchSession&) = delete;

    // One batch at a time: Run is not called again before the last one's `finished`.
    void Run(std::size_t count,
             Step step,
             Applied applied,
             Finished finished,
             Prompter& messages) override;
    // From Run until `finished` has been called.
    bool Running() const { return m_active; }
    // While an outcome is being applied: nothing may be shown then.
    bool Applying() const { return m_applying; }
    // While the list's thread is in Pump (applying, or showing a step's messages).
    bool Pumping() const { return m_pumping; }
    // The steps end after the one under way.
    void RequestStop();
    // The list's thread's turn: the outcomes that have come are applied in order, the messages
    // of a step that has them are shown (the next step waits for that), and once the steps have
    // ended the batch ends. Called again from a box it shows (the box runs its own loop), it
    // returns at once, and the call under way goes round once more.
    void Pump();
    // The program is going away: the steps stop, what they did is applied without a word, and
    // the batch ends as abandoned.
    void FinishQuietly();
    // With Stepping::ByCaller: takes the next step if one may be taken now; false when none may
    // (the steps have all been taken or were stopped, or a step's messages wait to be shown).
    bool TakeStep();

private:
    struct Note {
        std::string text;
        std::string title;
        PromptButtons buttons;
        PromptIcon icon;
    };
    struct Taken {
        std::size_t index;
        bool outcome;
        std::vector<Note> notes;
    };
    class NoteTaker;

    void WorkOnThread();
    // The next step's index, claimed for the taker; false when none may be taken now.
    bool Claim(std::size_t& index);
    void TakeClaimed(std::size_t index);
    bool StepsEnded();  // with m_mutex held
    void End(BatchEnd end);

    ListThread& m_listThread;
    const Stepping m_stepping;
    BatchDisplay* const m_display;

    // The list's thread's own.
    bool m_active = false;
    bool m_pumping = false;
    bool m_pumpAgain = false;
    bool m_applying = false;
    std::size_t m_done = 0;
    Applied m_applied;
    Finished m_finished;
    Prompter* m_messages = nullptr;
    std::thread m_thread;

    // Read by the taker, fixed while steps may be taken.
    std::size_t m_count = 0;
    Step m_step;

    std::mutex m_mutex;  // guards what follows
    std::condition_variable m_changed;
    bool m_open = false;         // steps may be claimed
    std::size_t m_next = 0;      // the next step to claim
    bool m_stop = false;         // no step is claimed any more
    bool m_holding = false;      // a step's messages wait to be shown
    bool m_underWay = false;     // a step has been claimed and its outcome has not come yet
    std::vector<Taken> m_taken;  // outcomes not yet applied
};

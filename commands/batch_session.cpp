#include "commands/batch_session.h"

#include <utility>

// A step's prompter: what the step says is kept for the list's thread to show; every message is
// answered as OK, since steps only tell.
class BatchSession::NoteTaker final : public Prompter {
public:
    std::vector<Note> notes;

    PromptAnswer Ask(const std::string& text,
                     const std::string& title,
                     PromptButtons buttons,
                     PromptIcon icon) override {
        notes.push_back({text, title, buttons, icon});
        return PromptAnswer::Ok;
    }
};

BatchSession::BatchSession(ListThread& listThread, Stepping stepping, BatchDisplay* display)
    : m_listThread(listThread), m_stepping(stepping), m_display(display) {}

BatchSession::~BatchSession() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;  // the list's thread may be going too: it is not woken
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void BatchSession::Run(std::size_t count,
                       Step step,
                       Applied applied,
                       Finished finished,
                       Prompter& messages) {
    m_applied = std::move(applied);
    m_finished = std::move(finished);
    m_messages = &messages;
    m_done = 0;
    m_count = count;
    m_step = std::move(step);
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_next = 0;
        m_stop = false;
        m_holding = false;
        m_underWay = false;
        m_taken.clear();
    }
    m_active = true;
    if (count == 0) {
        End(BatchEnd::Done);  // nothing to wait for
        return;
    }
    if (m_display) {
        m_display->Begin();
    }
    m_listThread.Tick(true);
    if (m_stepping == Stepping::OwnThread) {
        m_thread = std::thread([this] { WorkOnThread(); });
    }
}

void BatchSession::RequestStop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_active) {
        m_listThread.Wake();  // the end is the list's thread's to make
    }
}

bool BatchSession::Claim(std::size_t& index) {
    const std::lock_guard lock(m_mutex);
    if (!m_open || m_stop || m_holding || m_underWay || m_next >= m_count) {
        return false;
    }
    m_underWay = true;
    index = m_next++;
    return true;
}

void BatchSession::TakeClaimed(std::size_t index) {
    NoteTaker notes;
    bool outcome = false;
    bool failed = false;
    try {
        outcome = m_step(index, notes);
    } catch (...) {
        failed = true;  // nothing more is tried; this folder counts as not done
    }
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        m_underWay = false;
        m_stop = m_stop || failed;
        m_holding = !notes.notes.empty();
        // A message is shown at once; the end is made at once; other outcomes wait for a tick.
        wake = m_holding || m_stop || m_next >= m_count;
        m_taken.push_back({index, outcome, std::move(notes.notes)});
    }
    if (wake) {
        m_listThread.Wake();
    }
}

bool BatchSession::TakeStep() {
    std::size_t index = 0;
    if (m_stepping != Stepping::ByCaller || !Claim(index)) {
        return false;
    }
    TakeClaimed(index);
    return true;
}

void BatchSession::WorkOnThread() {
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || !m_holding; });
            if (m_stop || m_next >= m_count) {
                return;
            }
            m_underWay = true;
            index = m_next++;
        }
        TakeClaimed(index);
    }
}

bool BatchSession::StepsEnded() {
    return (m_stop || m_next >= m_count) && !m_underWay && !m_holding && m_taken.empty();
}

void BatchSession::Pump() {
    if (m_pumping) {
        m_pumpAgain = true;  // a box's own loop: the call under way takes it from here
        return;
    }
    if (!m_active) {
        return;
    }
    m_pumping = true;
    struct Unwind {
        bool& pumping;
        ~Unwind() { pumping = false; }
    } unwind{m_pumping};
    do {
        m_pumpAgain = false;
        std::vector<Taken> taken;
        {
            const std::lock_guard lock(m_mutex);
            taken = std::exchange(m_taken, {});
        }
        for (Taken& step : taken) {
            m_applying = true;
            m_applied(step.index, step.outcome);
            m_applying = false;
            ++m_done;
            if (m_display) {
                m_display->Report(m_done, m_count);
            }
            if (step.notes.empty()) {
                continue;
            }
            // Shown with the outcome applied; the next step waits. Only this step's messages
            // can be here: none was taken after it.
            for (const Note& note : step.notes) {
                m_messages->Ask(note.text, note.title, note.buttons, note.icon);
                if (!m_active) {
                    return;  // ended quietly from the box's loop: what was left is applied
                }
            }
            {
                const std::lock_guard lock(m_mutex);
                m_holding = false;
            }
            m_changed.notify_all();
        }
        bool ended = false;
        {
            const std::lock_guard lock(m_mutex);
            ended = StepsEnded();
        }
        if (ended) {
            End(m_done < m_count ? BatchEnd::Stopped : BatchEnd::Done);
            return;
        }
    } while (m_pumpAgain);
}

void BatchSession::FinishQuietly() {
    if (!m_active) {
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    std::vector<Taken> taken;
    {
        const std::lock_guard lock(m_mutex);
        taken = std::exchange(m_taken, {});
        m_holding = false;
    }
    m_applying = true;
    for (const Taken& step : taken) {
        m_applied(step.index, step.outcome);
        ++m_done;
    }
    m_applying = false;
    End(BatchEnd::Abandoned);
}

void BatchSession::End(BatchEnd end) {
    m_active = false;
    {
        const std::lock_guard lock(m_mutex);
        m_open = false;
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();  // it has taken its last step and only returns now
    }
    if (m_count > 0) {
        m_listThread.Tick(false);
        if (m_display) {
            m_display->End();
        }
    }
    m_applied = nullptr;
    m_step = nullptr;
    m_messages = nullptr;
    if (auto finished = std::exchange(m_finished, nullptr)) {
        finished(end);
    }
}

// The main window when the person walks away: the session locks, the computer sleeps, the
// keyboard and mouse fall quiet, the program closes or the session ends.

#include "shell/window/main_window_win.h"

bool MainWindow::HandleWalkAwayMessage(UINT message, WPARAM wParam, LRESULT& result) {
    bool ownMessage = false;
    const std::optional<LeaveEvent> event = m_walkAway.EventOf(message, wParam, ownMessage);
    if (event) {
        OnLeaving(*event);
    }
    switch (message) {
        case WM_POWERBROADCAST:
            result = TRUE;  // the system may sleep: what was to be hidden is hidden
            return true;
        case WM_WTSSESSION_CHANGE:
            result = 0;
            return true;
    }
    return ownMessage;
}

QueueState MainWindow::QueueStateNow() const {
    if (!m_queue.Running()) {
        return QueueState::Idle;
    }
    if (!m_queue.InCommandsCode() && m_batches.Running() && !m_batches.Pumping()) {
        return QueueState::FolderWork;
    }
    return QueueState::CommandsCode;
}

void MainWindow::OnLeaving(LeaveEvent event) {
    switch (event) {
        case LeaveEvent::Lock:
        case LeaveEvent::Suspend:
        case LeaveEvent::IdleReached:
            m_away = true;
            break;
        case LeaveEvent::Unlock:
        case LeaveEvent::Resume:
        case LeaveEvent::InputAgain:
            m_away = false;
            ShowHeldNotices();  // nothing else: the folders stay as they are
            break;
        case LeaveEvent::SessionEnds:
        case LeaveEvent::Closing:
            break;
    }
    if (!m_loaded || !m_commands) {
        return;
    }
    const LeaveResponse response = DecideOnLeaving(event, ReadWalkAwaySwitches(m_settings),
                                                   QueueStateNow(), !::IsWindowVisible(Handle()));
    if (response.answerOpenQuestions && MessageBoxPrompter::AnswerOpenBoxesForNoOne() > 0) {
        Tell("Folders hidden while you were away",
             "A question was still open when you left the computer. It was closed without doing "
             "what it asked, so that your folders could be hidden.");
    }
    switch (response.action) {
        case LeaveAction::Nothing:
            return;
        case LeaveAction::HideAllAfterWhatRuns:
            HideAll();
            return;
        case LeaveAction::StopThenHideAllNow:
            // What the running command did is applied and saved; the hide does the rest.
            m_batches.FinishQuietly();
            HideAllBeforeReturning();
            return;
        case LeaveAction::HideAllNow:
            HideAllBeforeReturning();
            return;
    }
}

void MainWindow::HideAllBeforeReturning() {
    if (!m_queue.RunNow(ListInput::HideAllUnattended,
                        [this] { m_commands->HideAll(Attendance::Leaving); })) {
        HideAll();
        return;
    }
    if (m_queue.Busy()) {
        HideAll();
    }
}

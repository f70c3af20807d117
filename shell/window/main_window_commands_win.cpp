#include "shell/window/main_window_win.h"

#include "protect/hotkeys.h"
#include "shell/dialogs/find_hidden_dialog_win.h"

void MainWindow::Submit(ListInput input, std::function<void()> job) {
    // Once the program is going away nothing more is taken, and there is no one to tell.
    if (m_queue.Submit(input, std::move(job)) == CommandQueue::Taken::Refused &&
        !m_queue.Closed()) {
        m_prompter.Ask(RefusedWhileBusyText(), m_appTitle, PromptButtons::Ok,
                       PromptIcon::Information);
    }
}

void MainWindow::OnCommandEnded() {
    m_deferredRedraws.reset();  // the whole list repainted once
    m_list.EndChange();
    RefreshTotals();
    NoteExplorerShowsHidden();
}

std::vector<EntryId> MainWindow::EntriesFor(TargetInput input) {
    bool sayHowToChoose = false;
    std::vector<EntryId> entries = m_list.ChooseEntries(input, sayHowToChoose);
    if (sayHowToChoose) {
        // Beside the list, nothing to answer: the command still runs, and says what it did.
        m_notice.Show(Handle(), m_list.Handle(), kNoticeTimer, Widen(kHowToChooseTitle),
                      Widen(kHowToChooseText), TTI_INFO);
    }
    return entries;
}

// One piece because it is one table: every command of the window beside what it is to the queue,
// so that no command can reach the list without passing the queue's rules.
void MainWindow::OnCommand(int id) {
    using Job = std::function<void()>;
    // Every command of the window: what it is to the queue (whose table says what becomes of it
    // while another runs), the filter's question it asks first (when the filter leaves some of
    // the rows it acts on out of view), and the job it becomes. What a job acts on is taken
    // here, when it is asked for: the ticked rows, or for Delete and the row menu the
    // highlighted ones while none is ticked.
    struct Route {
        int id;
        ListInput input;
        const char* filteredVerb;  // nullptr: no question
        bool allRows;
        Job (*job)(MainWindow& window);
    };
    static const Route kRoutes[] = {
        {IDC_CMD_ADD, ListInput::Add, nullptr, false,
         [](MainWindow& w) -> Job { return [&c = *w.m_commands] { c.Add(); }; }},
        {IDM_ADD_FOLDER, ListInput::Add, nullptr, false,
         [](MainWindow& w) -> Job { return [&c = *w.m_commands] { c.Add(); }; }},
        {IDC_CMD_DEL, ListInput::RemoveTicked, "Remove", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.EntriesFor(TargetInput::RemoveButton)] {
                 c.RemoveEntries(rows);
             };
         }},
        {IDM_REMOVE_SELECTED, ListInput::RemoveTicked, "Remove", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.EntriesFor(TargetInput::RemoveSelectedItem)] {
                 c.RemoveEntries(rows);
             };
         }},
        {IDM_REMOVE_ALL, ListInput::RemoveAll, "Remove", true,
         [](MainWindow& w) -> Job { return [&c = *w.m_commands] { c.RemoveAll(); }; }},
        {IDM_UNDO_REMOVE, ListInput::UndoRemove, nullptr, false,
         [](MainWindow& w) -> Job { return [&c = *w.m_commands] { c.PutBackRemoved(); }; }},
        {IDC_CMD_HIDE, ListInput::HideTicked, "Hide", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.EntriesFor(TargetInput::HideButton)] {
                 c.HideEntries(rows);
             };
         }},
        {IDM_HIDE_SELECTED, ListInput::HideTicked, "Hide", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.EntriesFor(TargetInput::HideSelectedItem)] {
                 c.HideEntries(rows);
             };
         }},
        {IDM_HIDE_ALL, ListInput::HideAll, "Hide", true,
         [](MainWindow& w) -> Job { return [&c = *w.m_commands] { c.HideAll(); }; }},
        {IDC_CMD_SHOW, ListInput::ShowTicked, "Show", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.EntriesFor(TargetInput::ShowButton)] {
                 c.ShowEntries(rows);
             };
         }},
        {IDM_SHOW_SELECTED, ListInput::ShowTicked, "Show", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.EntriesFor(TargetInput::ShowSelectedItem)] {
                 c.ShowEntries(rows);
             };
         }},
        {IDM_SHOW_ALL, ListInput::ShowAll, "Show", true,
         [](MainWindow& w) -> Job { return [&c = *w.m_commands] { c.ShowAll(); }; }},
        {RowCommandId(RowCommand::Hide), ListInput::HideChosen, "Hide", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.EntriesFor(TargetInput::RowHide)] {
                 c.HideEntries(rows);
             };
         }},
        {RowCommandId(RowCommand::Show), ListInput::ShowChosen, "Show", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.EntriesFor(TargetInput::RowShow)] {
                 c.ShowEntries(rows);
             };
         }},
        {RowCommandId(RowCommand::Remove), ListInput::RemoveChosen, "Remove", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.EntriesFor(TargetInput::RowRemove)] {
                 c.RemoveEntries(rows);
             };
         }},
        {IDM_MARK_VISIBLE, ListInput::MarkVisible, nullptr, false,
         [](MainWindow& w) -> Job {
             const auto selected = w.m_list.Selected();
             if (!selected) {
                 return nullptr;
             }
             return
                 [&c = *w.m_commands, entry = w.m_list.IdAt(*selected)] { c.MarkVisible(entry); };
         }},
        {IDM_MARK_HIDDEN, ListInput::MarkHidden, nullptr, false,
         [](MainWindow& w) -> Job {
             const auto selected = w.m_list.Selected();
             if (!selected) {
                 return nullptr;
             }
             return [&c = *w.m_commands, entry = w.m_list.IdAt(*selected)] { c.MarkHidden(entry); };
         }},
        // With the filter on, Select All ticks what the user sees: ticks out of view would be a
        // surprise.
        {IDM_SELECT_ALL, ListInput::Tick, nullptr, false,
         [](MainWindow& w) -> Job {
             return [&w] {
                 if (w.m_list.Filtering()) {
                     w.m_list.TickShown(true);
                 } else {
                     w.m_commands->CheckAll();
                 }
             };
         }},
        {IDM_DESELECT_ALL, ListInput::Tick, nullptr, false,
         [](MainWindow& w) -> Job { return [&c = *w.m_commands] { c.UncheckAll(); }; }},
        // The same sort as a click on the column's header.
        {IDM_SORT_FOLDER, ListInput::Sort, nullptr, false,
         [](MainWindow& w) -> Job { return [&w] { w.SortByColumn(1); }; }},
        {IDM_SORT_STATUS, ListInput::Sort, nullptr, false,
         [](MainWindow& w) -> Job { return [&w] { w.SortByColumn(2); }; }},
        {IDM_FILTER, ListInput::Filter, nullptr, false,
         [](MainWindow& w) -> Job { return [&w] { w.OpenFilter(); }; }},
        {IDM_FILE_FIND, ListInput::FindHidden, nullptr, false,
         [](MainWindow& w) -> Job { return [&w] { w.OpenFindHidden(); }; }},
        {IDM_PRIVACY_CHECK, ListInput::PrivacyCheck, nullptr, false,
         [](MainWindow& w) -> Job { return [&w] { w.RunPrivacyCheck(); }; }},
        {IDC_CMD_CANCEL_BATCH, ListInput::Stop, nullptr, false,
         [](MainWindow& w) -> Job { return [&w] { w.m_batches.RequestStop(); }; }},
        {IDC_CMD_OPTIONS, ListInput::Options, nullptr, false,
         [](MainWindow& w) -> Job { return [&w] { w.m_host.OpenOptions(); }; }},
        {IDM_VIEW_OPTIONS, ListInput::Options, nullptr, false,
         [](MainWindow& w) -> Job { return [&w] { w.m_host.OpenOptions(); }; }},
        {IDM_VIEW_HELP, ListInput::Help, nullptr, false,
         [](MainWindow& w) -> Job { return [&w] { w.m_host.RunHelp(w.Handle()); }; }},
        {IDM_ABOUT, ListInput::About, nullptr, false,
         [](MainWindow& w) -> Job { return [&w] { w.m_host.OpenAbout(); }; }},
        {IDC_CMD_WEBSITE, ListInput::Website, nullptr, false,
         [](MainWindow& w) -> Job { return [&w] { w.m_host.OpenWebsite(); }; }},
    };
    if (id == IDM_EXIT) {
        ::PostMessageW(Handle(), WM_CLOSE, 0, 0);  // closing has its own way (WM_CLOSE)
        return;
    }
    if (id == RowCommandId(RowCommand::Open)) {
        if (const auto selected = m_list.Selected()) {
            OpenFolderAt(*selected);
        }
        return;
    }
    const auto route = std::find_if(std::begin(kRoutes), std::end(kRoutes),
                                    [id](const Route& each) { return each.id == id; });
    if (route == std::end(kRoutes)) {
        return;
    }
    if (route->filteredVerb && !ConfirmFilteredOut(route->filteredVerb, route->allRows)) {
        return;
    }
    if (Job job = route->job(*this)) {
        Submit(route->input, std::move(job));
    }
    RefreshTotals();
}

// Reached from the hotkeys and the password prompt, which may come while another command runs:
// then these follow it, in the order they were asked for. Nothing they do waits for anyone.
void MainWindow::HideAll() {
    Submit(ListInput::HideAllUnattended, [this] { m_commands->HideAll(Attendance::Unattended); });
}

void MainWindow::ShowAll() {
    Submit(ListInput::ShowAllUnattended, [this] { m_commands->ShowAll(Attendance::Unattended); });
}

void MainWindow::EndCommandsQuietly() {
    m_queue.Close();
    m_batches.FinishQuietly();
}

// A hotkey pressed while a long command runs is not lost: bringing the window back, or asking
// for the password, happens at once; hiding or showing every folder waits for the command's end.
void MainWindow::OnHotkey(WPARAM wParam, LPARAM lParam) {
    const HotkeyResponse response =
        RespondToHotkey(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam),
                        ReadHotkeySwitches(m_settings));
    if (response.command == HotkeyCommand::None) {
        return;
    }
    if (response.askPassword) {
        m_host.AskPassword(*this, response.passwordAction);  // returns at once
        return;
    }
    switch (response.command) {
        case HotkeyCommand::ResumeStart:
            ResumeStart();
            break;
        case HotkeyCommand::HideAll:
            HideAll();
            break;
        case HotkeyCommand::ShowAll:
            ShowAll();
            break;
        case HotkeyCommand::None:
            break;
    }
}

void MainWindow::TellHeldBack() {
    if (m_heldBack) {
        m_heldBack->TellHeldBack(m_prompter);
        m_heldBack.reset();
    }
}

bool MainWindow::ConfirmFilteredOut(std::string_view verb, bool allRows) {
    if (!m_list.Filtering()) {
        return true;
    }
    std::size_t total = m_list.Count();
    std::size_t outOfView = total - m_list.ShownCount();
    if (!allRows) {
        const FolderListView::TickedRows ticked = m_list.CountTicked();
        total = ticked.ticked;
        outOfView = ticked.outOfView;
    }
    if (outOfView == 0) {
        return true;
    }
    return m_prompter.Ask(FilteredOutQuestion(verb, outOfView, total, allRows, m_filterBar.Text()),
                          m_appTitle, PromptButtons::YesNo,
                          PromptIcon::Question) == PromptAnswer::Yes;
}

void MainWindow::OpenFindHidden() {
    FindHiddenDialog dialog(*m_commands, m_queue, m_list, m_prompter, m_appTitle, m_look,
                            m_programFolder);
    dialog.Run(Handle());
}

// The commands, the queue's turns, the folder work's news, hotkeys and dropped folders.
bool MainWindow::HandleCommandMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_COMMAND:
            OnCommandMessage(LOWORD(wParam), HIWORD(wParam));
            return true;
        case WM_INITMENUPOPUP:
            // Put back only while the list is as the last Remove left it.
            ::EnableMenuItem(
                reinterpret_cast<HMENU>(wParam), IDM_UNDO_REMOVE,
                MF_BYCOMMAND |
                    (m_commands && m_commands->CanPutBack() && !m_queue.Busy() ? MF_ENABLED
                                                                               : MF_GRAYED));
            return false;
        case kMsgBatchWorker:
            m_batches.Pump();
            return true;
        case kMsgTakeNextCommand:
            m_queue.TakeNext();
            return true;
        case WM_HOTKEY:
            OnHotkey(wParam, lParam);
            return true;
        case WM_TIMER:
            if (wParam == kBatchWorkerTimer) {
                m_batches.Pump();
            } else if (wParam == kNoticeTimer) {
                m_notice.Hide();
            }
            return wParam == kBatchWorkerTimer || wParam == kNoticeTimer;
        case WM_SETCURSOR:
            result = TRUE;
            if (m_batches.Running() && LOWORD(lParam) == HTCLIENT) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_APPSTARTING));
                return true;
            }
            return false;
        case kMsgDiskChecked:
            if (m_commands) {
                Submit(ListInput::DiskChecked, [this] { OnDiskChecked(); });
            }
            return true;
        case WM_DROPFILES:
            if (m_dropped) {
                m_dropped->TakeDropFiles(reinterpret_cast<HDROP>(wParam));
            }
            return true;
        case kMsgFoldersDropped:
            OnFoldersDropped();
            return true;
    }
    return false;
}

void MainWindow::OnCommandMessage(int id, int notification) {
    if (id == IDC_TXT_FILTER) {
        if (notification == EN_CHANGE && m_commands) {
            OnFilterChanged();
        }
        return;
    }
    // Hidden in stealth mode, the window takes no command from anyone: another program could
    // post "Show All Folders" to it. The hotkeys are the way back.
    if (m_commands && ::IsWindowVisible(Handle())) {
        OnCommand(id);
    }
}

// The folders dropped so far: one command, after any that runs or waits.
void MainWindow::OnFoldersDropped() {
    if (!m_dropped || !m_commands) {
        return;
    }
    std::vector<std::string> folders = m_dropped->TakeWaiting();
    if (!folders.empty() && ::IsWindowVisible(Handle())) {
        ::SetForegroundWindow(Handle());  // Add's messages come up over the window
        Submit(ListInput::AddDropped,
               [this, folders = std::move(folders)] { m_commands->AddDropped(folders); });
    }
}

/*
 * Runs the dialog that searches for hidden folders and adds the ticked ones to the list or reveals
 * them. A search works in the background; a timer moves its finds into the list view and m_rows,
 * which must stay in step because row i of one is entry i of the other. Adding and revealing go
 * through the shared command queue, which may refuse them while busy, and only the folders
 * reported as done lose their rows. SetScanning and UpdateButtons keep the controls matched to
 * what is running, and closing during a reveal is put off until its rows are dropped.
 */
#include "shell/dialogs/find_hidden_dialog_win.h"

#include <commctrl.h>

#include <unordered_set>

#include "platform/text_win.h"
#include "platform/window_win.h"
#include "present/skin_form_win.h"
#include "present/skin_label_win.h"
#include "resources/resource_ids.h"
#include "shell/dialogs/folder_picker_win.h"
#include "shell/window/main_window_ids.h"

namespace {

// Both timers arrive as WM_TIMER on the same window, so their ids must differ.
constexpr UINT_PTR kProgressTimer = 1;
constexpr UINT_PTR kRevealTimer = 2;
constexpr UINT kProgressEveryMs = 100;

}  // namespace

FindHiddenDialog::FindHiddenDialog(FolderCommands& commands,
                                   CommandQueue& queue,
                                   const FolderList& list,
                                   MessageBoxPrompter& prompter,
                                   const std::string& appTitle,
                                   const ProgramLook& look,
                                   std::wstring browseStart)
    : m_commands(commands),
      m_queue(queue),
      m_list(list),
      m_prompter(prompter),
      m_appTitle(appTitle),
      m_look(look),
      m_browseStart(std::move(browseStart)),
      m_listed(list) {}

void FindHiddenDialog::Run(HWND owner) {
    EnsureSkinLabelClass();
    m_previousPromptOwner = m_prompter.Owner();
    RunModal(IDD_FIND_HIDDEN, owner);
    // RunModal returns once the dialog is gone; without this, later message boxes would be owned
    // by a window that no longer exists.
    m_prompter.SetOwner(m_previousPromptOwner);
}

void FindHiddenDialog::OnInit() {
    // Messages about the found folders belong in front of this window, not behind it.
    m_prompter.SetOwner(Handle());
    m_revealThread.Attach(Handle(), kMsgRevealNews, kRevealTimer);
    m_found = ::GetDlgItem(Handle(), IDC_LST_FOUND);
    m_revealProgress.label = ::GetDlgItem(Handle(), IDC_LBL_SCAN_PROGRESS);
    ListView_SetExtendedListViewStyle(m_found, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT area{};
    ::GetClientRect(m_found, &area);
    // Room for a vertical scroll bar is set aside first. The second column takes what the first
    // leaves, so rounding loses nothing: a width of 301 gives 200 and 101.
    const int width = area.right - area.left - ::GetSystemMetrics(SM_CXVSCROLL);
    const std::pair<const wchar_t*, int> columns[] = {{L"Folder", width * 2 / 3},
                                                      {L"Name on disk", width - width * 2 / 3}};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(columns[i].first);
        column.cx = columns[i].second;
        ListView_InsertColumn(m_found, i, &column);
    }
    FillLastColumn();
    ::SetDlgItemTextW(Handle(), IDC_TXT_LOOK_IN, kAllFixedDrives);
    ::SetDlgItemTextW(Handle(), IDC_LBL_SCAN_PROGRESS, L"Choose where to look, then click Scan.");
    if (m_look.SkinEnabled()) {
        m_look.SkinForm(Handle());
    }
    CenterOnOwner(Handle());
}

void FindHiddenDialog::Browse() {
    SystemFolderPicker picker(Handle(), m_browseStart);
    const std::string chosen = picker.PickFolder();
    // An empty result means no folder was chosen, and the typed text stays.
    if (!chosen.empty()) {
        ::SetDlgItemTextW(Handle(), IDC_TXT_LOOK_IN, Widen(chosen).c_str());
    }
}

void FindHiddenDialog::StartScan() {
    const std::string typed = Narrow(TextOfWindow(::GetDlgItem(Handle(), IDC_TXT_LOOK_IN)));
    const std::wstring lookIn = Widen(CleanedLookIn(typed));
    std::vector<std::wstring> roots;
    // The comparison is made on the cleaned text, so the wording for all drives has to come
    // through CleanedLookIn unchanged.
    if (lookIn == kAllFixedDrives) {
        roots = FixedDriveRoots();
    } else if (const std::wstring folder = FolderToWalk(lookIn); !folder.empty()) {
        roots.push_back(folder);
    } else {
        m_prompter.Ask("The folder to look in does not exist:\r\n\r\n" + Narrow(lookIn), m_appTitle,
                       PromptButtons::Ok, PromptIcon::None);
        return;
    }
    // The control and m_rows are emptied together to keep their indexes matched. This also comes
    // before SetScanning: with no rows nothing is ticked, so Add and Reveal go grey even though
    // the search has not started yet.
    ListView_DeleteAllItems(m_found);
    m_rows.clear();
    m_tally = {};
    m_listed = ListedFolders(m_list);  // the list may have changed since
    SetScanning(true);
    ShowProgress(ScanStage::Running);
    m_search.Start(Handle(), kMsgScanEnded, std::move(roots));
    ::SetTimer(Handle(), kProgressTimer, kProgressEveryMs, nullptr);
}

// Called on each progress tick and once more when the search ends. The early return spares the
// list a full repaint on ticks that bring nothing.
void FindHiddenDialog::TakeFound() {
    const auto found = m_search.TakeFound();
    if (found.empty()) {
        return;
    }
    ::SendMessageW(m_found, WM_SETREDRAW, FALSE, 0);
    for (const auto& onDisk : found) {
        std::string realPath = RealPathOf(Narrow(onDisk));
        // A folder already in the list is counted for the tally but gets no row.
        if (m_listed.Holds(realPath)) {
            ++m_tally.alreadyListed;
            continue;
        }
        const std::wstring real = Widen(realPath);
        // Takes what follows the last backslash: in C:\Data\Old it is at index 7, so the name
        // starts at 8 and is "Old". Without a backslash the whole text is used.
        const std::size_t lastSlash = onDisk.find_last_of(L'\\');
        const std::wstring name =
            onDisk.substr(lastSlash == std::wstring::npos ? 0 : lastSlash + 1);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        // Adding at the end of both the control and m_rows keeps their indexes equal; a sorted
        // list view would break every lookup by row.
        item.iItem = static_cast<int>(m_rows.size());
        item.pszText = const_cast<wchar_t*>(real.c_str());
        const int index = ListView_InsertItem(m_found, &item);
        ListView_SetItemText(m_found, index, 1, const_cast<wchar_t*>(name.c_str()));
        m_rows.push_back({std::move(realPath), onDisk});
        ++m_tally.found;
    }
    FillLastColumn();  // a scroll bar may have come
    ::SendMessageW(m_found, WM_SETREDRAW, TRUE, 0);
}

// The last column reaches the list's right edge, scroll bar or not: the header shows no empty
// third item beside it.
void FindHiddenDialog::FillLastColumn() {
    // Column 1 has to remain the last: this width value stretches to the edge only for the last
    // column, and fits any other to its contents.
    ListView_SetColumnWidth(m_found, 1, LVSCW_AUTOSIZE_USEHEADER);
}

void FindHiddenDialog::ShowProgress(ScanStage stage) {
    const auto& progress = m_search.Progress();
    // Relaxed reads are enough, since the counts are only displayed and no other data is read on
    // the strength of them.
    m_tally.scanned = progress.scanned.load(std::memory_order_relaxed);
    m_tally.unreadable = progress.unreadable.load(std::memory_order_relaxed);
    ::SetDlgItemTextW(Handle(), IDC_LBL_SCAN_PROGRESS,
                      Widen(ScanProgressText(stage, m_tally)).c_str());
    ::SetDlgItemTextW(Handle(), IDC_LBL_SCAN_FOLDER,
                      stage == ScanStage::Running ? progress.CurrentFolder().c_str() : L"");
}

// The order matters: the last finds are taken before the tally is shown, and SetScanning comes
// after them because it chooses the focus by whether there are rows. A timer left running would
// write the running text over the closing one.
void FindHiddenDialog::OnScanEnded(bool finished) {
    m_search.Stop();  // its thread has ended: what it found is all there
    ::KillTimer(Handle(), kProgressTimer);
    TakeFound();
    ShowProgress(finished ? ScanStage::Finished : ScanStage::Stopped);
    SetScanning(false);
}

void FindHiddenDialog::SetScanning(bool scanning) {
    const HWND dialog = Handle();
    ::SetDlgItemTextW(dialog, IDC_CMD_SCAN, scanning ? L"Cancel" : L"&Scan");
    const HWND focus = ::GetFocus();
    const HWND scan = ::GetDlgItem(dialog, IDC_CMD_SCAN);
    const HWND lookIn = ::GetDlgItem(dialog, IDC_TXT_LOOK_IN);
    const HWND browse = ::GetDlgItem(dialog, IDC_CMD_BROWSE);
    if (scanning && (focus == lookIn || focus == browse)) {
        // A disabled control loses the focus to nobody: the keys would go nowhere. The button
        // that stops the search takes it.
        ::SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(scan), TRUE);
    }
    ::EnableWindow(lookIn, !scanning);
    ::EnableWindow(browse, !scanning);
    UpdateButtons();
    const HWND now = ::GetFocus();
    // Once the search is over, a focus that was lost or sits on a disabled control goes to the
    // results if there are any, otherwise back to the folder box. A focus on a working control is
    // left alone.
    if (!scanning && (now == nullptr || now == dialog || !::IsWindowEnabled(now))) {
        ::SendMessageW(dialog, WM_NEXTDLGCTL,
                       reinterpret_cast<WPARAM>(m_rows.empty() ? lookIn : m_found), TRUE);
    }
}

// The ticks live only in the control and the paths only in m_rows; the shared index joins them.
std::vector<std::string> FindHiddenDialog::TickedPaths() const {
    std::vector<std::string> ticked;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (ListView_GetCheckState(m_found, static_cast<int>(i))) {
            ticked.push_back(m_rows[i].realPath);
        }
    }
    return ticked;
}

void FindHiddenDialog::DropRows(const std::vector<std::string>& realPaths) {
    const std::unordered_set<std::string> dropped(realPaths.begin(), realPaths.end());
    // Goes from the end so that a removal never shifts a row still to be visited. Dropping 1 and 3
    // of rows 0 to 3 removes 3, then 1; going forward, old row 2 would slide into place 1 and be
    // skipped. The test comes before the decrement, so the unsigned index never wraps inside the
    // loop.
    for (std::size_t i = m_rows.size(); i-- > 0;) {
        if (dropped.contains(m_rows[i].realPath)) {
            ListView_DeleteItem(m_found, static_cast<int>(i));
            m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    UpdateButtons();
}

void FindHiddenDialog::AddTicked() {
    std::vector<std::string> added;
    // The ticks are read when the capture is made, before the command runs, so it works on the
    // selection as it was at the click.
    const auto taken = m_queue.Submit(ListInput::AddFound, [this, &added, ticked = TickedPaths()] {
        added = m_commands.AddFoundHidden(ticked);
    });
    if (taken == CommandQueue::Taken::Refused) {
        ::SetDlgItemTextW(Handle(), IDC_LBL_SCAN_PROGRESS, Widen(RefusedWhileBusyText()).c_str());
        return;
    }
    // Only the folders the command reports as added leave the window; the rest keep their rows and
    // ticks for another try.
    DropRows(added);
    ::SetDlgItemTextW(
        Handle(), IDC_LBL_SCAN_PROGRESS,
        Widen("Added " + std::to_string(added.size()) + " hidden folders to the list").c_str());
}

// Writes the count over the scan's progress text: 3 done out of 12 reads "3 of 12".
void FindHiddenDialog::LabelProgress::Report(std::size_t done, std::size_t total) {
    const std::wstring text = std::to_wstring(done) + L" of " + std::to_wstring(total);
    ::SetWindowTextW(label, text.c_str());
}

namespace {

// Reveal Now's folder work, taken by the dialog's own worker while the main window's queue
// counts it as the command that runs.
class QueuedReveal final : public BatchRunner {
public:
    QueuedReveal(CommandQueue& queue, BatchRunner& worker) : m_queue(queue), m_worker(worker) {}
    // Everything is passed on to the queue and nothing refers back to this object, so it can be a
    // local variable in RevealTicked although the work may outlast it.
    void Run(std::size_t count,
             Step step,
             Applied applied,
             Finished finished,
             Prompter& messages) override {
        m_queue.RunOn(m_worker, count, std::move(step), std::move(applied), std::move(finished),
                      messages);
    }

private:
    CommandQueue& m_queue;
    BatchRunner& m_worker;
};

}  // namespace

void FindHiddenDialog::RevealTicked() {
    // One reveal at a time: the worker and its progress label are shared by all of the dialog's
    // reveals.
    if (m_reveal.Running()) {
        return;
    }
    UpdateButtons();
    const auto taken = m_queue.Submit(ListInput::RevealFound, [this, ticked = TickedPaths()] {
        QueuedReveal runner(m_queue, m_reveal);
        m_commands.RevealFound(ticked, runner, [this](std::vector<std::string> revealed) {
            OnRevealed(std::move(revealed));
        });
    });
    if (taken == CommandQueue::Taken::Refused) {
        ::SetDlgItemTextW(Handle(), IDC_LBL_SCAN_PROGRESS, Widen(RefusedWhileBusyText()).c_str());
    }
    // By now the reveal may be under way, and this greys Scan, Add and Reveal for as long as it
    // runs. After a refusal it leaves them as the ticks allow.
    UpdateButtons();
}

void FindHiddenDialog::OnRevealed(std::vector<std::string> revealed) {
    DropRows(revealed);
    ::SetDlgItemTextW(Handle(), IDC_LBL_SCAN_PROGRESS,
                      Widen("Revealed " + std::to_string(revealed.size()) + " folders").c_str());
    // Posted instead of calling Close, because this runs inside the reveal's own callback; the
    // window goes only after that has returned.
    if (m_closeAfterReveal) {
        ::PostMessageW(Handle(), WM_COMMAND, IDC_CMD_CLOSE_FIND, 0);
    }
}

void FindHiddenDialog::UpdateButtons() {
    bool anyTicked = false;
    // Stops at the first tick, since one is enough to enable both buttons.
    for (std::size_t i = 0; i < m_rows.size() && !anyTicked; ++i) {
        anyTicked = ListView_GetCheckState(m_found, static_cast<int>(i)) != FALSE;
    }
    const bool enable = anyTicked && !m_search.Running() && !m_reveal.Running();
    ::EnableWindow(::GetDlgItem(Handle(), IDC_CMD_ADD_FOUND), enable);
    ::EnableWindow(::GetDlgItem(Handle(), IDC_CMD_REVEAL_FOUND), enable);
    ::EnableWindow(::GetDlgItem(Handle(), IDC_CMD_SCAN), !m_reveal.Running());
}

void FindHiddenDialog::Close() {
    if (m_reveal.Running()) {
        // Stopped after the folder under way; the window closes once the rows are dropped.
        m_closeAfterReveal = true;
        m_reveal.RequestStop();
        return;
    }
    // The search was given this window's handle to report to, so it is stopped before the dialog
    // ends.
    m_search.Stop();
    ::KillTimer(Handle(), kProgressTimer);
    EndModal(IDCANCEL);
}

void FindHiddenDialog::OnCommand(int id) {
    switch (id) {
        case IDC_CMD_BROWSE:
            Browse();
            break;
        case IDC_CMD_SCAN:
            if (m_search.Running()) {
                // This only asks. The controls change back when the end message arrives and
                // OnScanEnded has taken the last finds.
                m_search.RequestStop();
            } else {
                StartScan();
            }
            break;
        case IDC_CMD_ADD_FOUND:
            AddTicked();
            break;
        case IDC_CMD_REVEAL_FOUND:
            RevealTicked();
            break;
        case IDC_CMD_CLOSE_FIND:
            Close();
            break;
        case IDCANCEL:
            // Esc stops a search or a reveal under way; once none is, it closes the window.
            if (m_reveal.Running()) {
                m_reveal.RequestStop();
            } else if (m_search.Running()) {
                m_search.RequestStop();
            } else {
                Close();
            }
            break;
        default:
            break;
    }
}

INT_PTR FindHiddenDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OnInit();
            return TRUE;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam));
            return TRUE;
        case kMsgRevealNews:
            // The posted message and the reveal timer lead to the same call, so questions are
            // picked up promptly and outcomes at intervals.
            m_reveal.Pump();
            return TRUE;
        case WM_TIMER:
            if (wParam == kRevealTimer) {
                m_reveal.Pump();
                return TRUE;
            }
            if (wParam == kProgressTimer) {
                TakeFound();
                ShowProgress(ScanStage::Running);
            }
            return TRUE;
        case kMsgScanEnded:
            // A nonzero wParam means the search ran to its end, zero that it was stopped.
            OnScanEnded(wParam != 0);
            return TRUE;
        case WM_NOTIFY: {
            // Every notification structure begins with an NMHDR, so this cast holds before the
            // code is known. Ticking a box changes the item's state and so arrives as
            // LVN_ITEMCHANGED.
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (header.idFrom == IDC_LST_FOUND && header.code == LVN_ITEMCHANGED) {
                UpdateButtons();
            }
            return FALSE;
        }
        case WM_CLOSE:
            // Handled here so that the title bar's close button acts like Close even during a
            // reveal; the dialog's default would turn it into IDCANCEL, which then merely stops
            // the work.
            Close();
            return TRUE;
    }
    return FALSE;
}

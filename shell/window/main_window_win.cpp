#include "shell/window/main_window_win.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/gdi_win.h"
#include "platform/twips.h"
#include "platform/unique_resource_win.h"
#include "present/high_contrast_win.h"
#include "present/menu_key_hints_win.h"
#include "present/product_info_win.h"
#include "present/skin_form_win.h"
#include "present/skin_label_win.h"
#include "protect/hotkeys.h"
#include "protect/setting_rules.h"
#include "protect/settings_keys.h"
#include "shell/dialogs/find_hidden_dialog_win.h"
#include "shell/list/list_sort.h"
#include "shell/list/row_filter.h"
#include "shell/window/main_layout.h"
#include "shell/window/main_menu.h"
#include "shell/window/main_menu_win.h"
#include "shell/window/main_shortcuts.h"
#include "shell/window/main_window_ids.h"
#include "shell/window/status_totals.h"
#include "shell/window/window_geometry.h"
#include "shell/window/window_geometry_win.h"
#include "vault/list_file.h"

namespace {

constexpr int kClientWidthTwips = 9900;
constexpr int kClientHeightTwips = 7530;

}  // namespace

void StatusBarLine::SetText(const std::string& text) {
    m_showsTotals = text.empty();
    if (m_showsTotals) {
        RefreshTotals();
        return;
    }
    Show(text);
}

void StatusBarLine::RefreshTotals() {
    if (m_showsTotals && m_totals) {
        Show(m_totals());
    }
}

void StatusBarLine::Show(const std::string& text) {
    ::SendMessageW(m_statusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

std::string MainWindow::ListTotals() const {
    std::size_t hidden = 0;
    for (std::size_t i = 0; i < m_list.Count(); ++i) {
        hidden += m_list.At(i).status == kStatusHidden;
    }
    wchar_t thousands[8] = {};
    ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, thousands,
                      static_cast<int>(std::size(thousands)));
    if (m_list.Filtering()) {
        return FormatFilteredTotals(m_list.ShownCount(), m_list.Count(), hidden, Narrow(thousands));
    }
    return FormatListTotals(m_list.Count(), hidden, Narrow(thousands));
}

MainWindow::MainWindow(ProductInfo& productInfo,
                       SettingsStore& settings,
                       ProgramHost& host,
                       const std::wstring& programFolder,
                       std::string& appTitle)
    : m_productInfo(productInfo),
      m_settings(settings),
      m_host(host),
      m_programFolder(programFolder),
      m_programFolderUtf8(Narrow(m_programFolder)),
      m_appTitle(appTitle),
      m_stealth(m_prompter, appTitle) {}

MainWindow::~MainWindow() = default;

int MainWindow::Dpi() const {
    return WindowDpi(Handle());
}

bool MainWindow::Build() {
    const int dpi = WindowDpi(nullptr);
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    const SIZE size = OuterSizeForClient({kClientWidthTwips, kClientHeightTwips}, style, true, dpi);
    if (!CreateWindowOf(kMainWindowClass, L"Form1", style, 0, CW_USEDEFAULT, CW_USEDEFAULT, size.cx,
                        size.cy, nullptr, CreateMainMenu())) {
        return false;
    }
    if (!CreateControls()) {
        ::DestroyWindow(Handle());
        return false;
    }
    return true;
}

bool MainWindow::Create(bool startInStealth) {
    m_startInStealth = startInStealth;
    if (!Handle() && !Build()) {
        m_prompter.Ask(
            m_productInfo.productName + " could not start:\r\n\r\nIts window could not be created.",
            "Error", PromptButtons::Ok, PromptIcon::Error);
        return false;
    }
    m_userColumns = ParseColumnWidths(m_settings.Read(kColumnWidthsKey, ""));
    if (!Load()) {
        ::DestroyWindow(Handle());
        return false;
    }
    m_startMaximised = RestoreWindowGeometry(Handle(), m_settings);
    // Once the skin has its frame: at a high DPI on a small screen the design size is too big,
    // and a screen may have gone since the last run.
    FitInWorkArea(Handle());
    m_loaded = true;
    return true;
}

bool MainWindow::CreateControls() {
    const HWND hwnd = Handle();
    const int dpi = Dpi();
    if (!m_controls.Create(hwnd, dpi) ||
        !m_list.Create(hwnd, IDC_LST_FOLDERS, m_controls.ListFont())) {
        return false;
    }
    m_list.SetDpi(dpi);
    // The window shows no caption over its list, but a screen reader names a list after the
    // label just before it.
    const HWND listName = CreateSkinLabel(hwnd, IDC_LBL_FOLDERS, L"Folders", {0, 0, 0, 0}, true,
                                          m_controls.ListFont());
    const HWND beforeList = ::GetWindow(m_list.Handle(), GW_HWNDPREV);
    ::SetWindowPos(listName, beforeList && beforeList != listName ? beforeList : HWND_TOP, 0, 0, 0,
                   0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!m_filterBar.Create(hwnd, IDC_LBL_FILTER, IDC_TXT_FILTER, m_controls.ListFont())) {
        return false;
    }
    m_filterBar.PutBefore(listName);
    m_statusLine.Attach(m_controls.StatusBar(), [this] { return ListTotals(); });
    m_dropped = std::make_unique<DroppedFolders>(hwnd, kMsgFoldersDropped);
    m_batchProgress.Attach(m_controls.StatusBar(), m_controls.CancelButton(), m_list.Handle());
    m_listThread.Attach(hwnd, kMsgBatchWorker, kBatchWorkerTimer);
    return true;
}

void MainWindow::UpdateFonts() {
    const int dpi = Dpi();
    m_controls.ApplyDpi(dpi);
    ::SendMessageW(m_list.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_controls.ListFont()),
                   TRUE);
    m_list.SetDpi(dpi);
    m_filterBar.SetFont(m_controls.ListFont());
}

bool MainWindow::Load() {
    m_startupTrace.LoadStarted();
    m_prompter.SetOwner(Handle());
    m_storage = std::make_unique<FolderListStorage>(m_programFolder);
    m_picker = std::make_unique<SystemFolderPicker>(Handle(), m_programFolder);
    m_commands = std::make_unique<FolderCommands>(CommandEnvironment{
        m_list, m_disk, m_prompter, *m_storage, m_codePage, m_statusLine, *m_picker,
        m_programFolderUtf8, m_appTitle, &std::chrono::steady_clock::now, &m_pathRules, nullptr,
        &m_queue, &m_lookout, this});

    // A start in stealth mode shows nothing: the backup of an emptied list is loaded without
    // asking, and what the user should know waits until the window is shown.
    Prompter* loadPrompter = &m_prompter;
    if (m_startInStealth) {
        loadPrompter = &m_heldBack.emplace(PromptAnswer::Yes, m_productInfo.productName);
    }
    m_list.SetRedraw(false);
    const Outcome loaded = LoadList(m_list, *m_storage, m_codePage, *loadPrompter, m_appTitle);
    m_list.SetRedraw(true);
    if (loaded.Failed()) {
        ReportListNotRead(loaded.Error());
        return false;
    }

    ::SetWindowTextW(Handle(), Widen(MainWindowCaption(m_productInfo)).c_str());
    m_controls.SetWebsiteCaption(Widen("Visit " + m_productInfo.websiteAddress));
    if (m_productInfo.skinEnabled) {
        ReplaceLabels(Handle());
        SkinForm(Handle());
    }
    Layout();
    m_statusLine.RefreshTotals();
    return true;
}

void MainWindow::ReportListNotRead(const RuntimeError& error) {
    // Going on with an empty list would overwrite the unread one at the first save.
    const std::string path = m_storage->PathOf(kListFileName);
    if (error.number == kFileTooLargeError) {
        m_prompter.Ask("The folder list is too large to be read:\r\n\r\n" + path +
                           "\r\n\r\nA folder list is never larger than " +
                           std::to_string(kMaxListFileBytes >> 20) +
                           " MB, so this file is damaged or is not a folder list. Move it out of "
                           "the program folder, then start " +
                           m_productInfo.productName + " again.",
                       "Error", PromptButtons::Ok, PromptIcon::Error);
        return;
    }
    m_prompter.Ask("The folder list could not be read from:\r\n\r\n" + path + "\r\n\r\n" +
                       ErrorLines(error) +
                       "\r\n\r\nClose any program that might be using it, then start " +
                       m_productInfo.productName + " again.",
                   "Error", PromptButtons::Ok, PromptIcon::Error);
}

void MainWindow::StartDiskCheck() {
    std::vector<std::string> paths;
    paths.reserve(m_list.Count());
    for (std::size_t i = 0; i < m_list.Count(); ++i) {
        paths.push_back(m_list.At(i).path);
    }
    m_diskCheck.Start(Handle(), kMsgDiskChecked, std::move(paths));
}

void MainWindow::OnDiskChecked() {
    m_diskCheck.Stop();  // the thread has ended: what it saw is ours to read
    m_startupTrace.DiskCheckApplying();
    // One repaint for the whole list, not one per row marked.
    m_list.SetRedraw(false);
    m_commands->ApplyDiskCheck([this](const std::string& path) { return m_diskCheck.Seen(path); });
    m_list.SetRedraw(true);
    RefreshIdleTotals();
    m_startupTrace.DiskCheckApplied(m_diskCheck.LookMilliseconds());
    // Then, with the start done, what Hide's first look would otherwise wait for.
    m_lookout.WarmUp();
}

void MainWindow::FinishLoad() {
    if (m_settings.Read(settings::kShowHelp, settings::kOn) == settings::kOn && !m_startInStealth) {
        m_host.RunHelp(Handle());
        m_settings.Write(settings::kShowHelp, settings::kOff);
    }
    // The hotkeys come first so that stealth mode can check that its way back is there.
    m_stealth.RegisterHotkeys(Handle());
    if (!m_startInStealth || !m_stealth.Enter(Handle(), m_productInfo.productName)) {
        ::ShowWindow(Handle(), m_startMaximised ? SW_SHOWMAXIMIZED : SW_SHOW);
        ::UpdateWindow(Handle());
        ::SetForegroundWindow(Handle());
        ::SetFocus(m_list.Handle());
        m_list.FocusFirstRowIfNone();
        TellHeldBack();
        NoteExplorerShowsHidden();
        ShowHeldNotices();
    }
    // After the first paint: the list shows at once, and the disk is looked at meanwhile.
    StartDiskCheck();
    // The web page too: starting the web control takes longer than all the rest of the load.
    if (m_productInfo.bannerEnabled) {
        ::PostMessageW(Handle(), kMsgShowBanner, 0, 0);
    }
}

void MainWindow::KeepColumnWidths() {
    const int dpi = Dpi();
    const auto twips = [&](int column) {
        return PixelsToTwips(
            static_cast<int>(::SendMessageW(m_list.Handle(), LVM_GETCOLUMNWIDTH, column, 0)), dpi);
    };
    m_userColumns = ColumnWidths{twips(0), twips(1)};
    m_list.SetColumnWidths(TwipsToPixels(m_userColumns->folder, dpi),
                           TwipsToPixels(m_userColumns->status, dpi), false);
    m_settings.Write(kColumnWidthsKey, FormatColumnWidths(*m_userColumns));
}

SystemExposureLookout::Window MainWindow::LookoutWindow() {
    const auto askHideAnyway = [this](const std::string& question) {
        const std::vector<std::string> buttons(std::begin(kHideAnywayButtons),
                                               std::end(kHideAnywayButtons));
        switch (m_prompter.AskNamed(question, m_appTitle, PromptIcon::Warning, buttons)) {
            case IDYES:
                return ExposureLookout::PlaceAnswer::Hide;
            case IDNO:
                return ExposureLookout::PlaceAnswer::AlwaysHide;
            default:
                return ExposureLookout::PlaceAnswer::Cancel;
        }
    };
    return {[this] { return ::IsWindowVisible(Handle()) != FALSE; }, askHideAnyway,
            [this] { return m_settings.Read(settings::kHideWithoutAsking, ""); },
            [this](const std::string& folders) {
                m_settings.Write(settings::kHideWithoutAsking, folders);
            }};
}

void MainWindow::OnMinimized() {
    if (!ReadsAsOne(m_settings.Read(settings::kStealthMin, settings::kOff))) {
        return;  // an ordinary minimised window
    }
    m_stealth.Enter(Handle(), m_productInfo.productName);
}

void MainWindow::ResumeStart() {
    m_stealth.Leave();
    ::ShowWindow(Handle(), SW_RESTORE);
    ::ShowWindow(Handle(), SW_SHOW);
    ::SetWindowTextW(Handle(), Widen(MainWindowCaption(m_productInfo)).c_str());
    ::SetForegroundWindow(Handle());
    TellHeldBack();
    ShowHeldNotices();
}

void MainWindow::TellHeldBack() {
    if (m_heldBack) {
        m_heldBack->TellHeldBack(m_prompter);
        m_heldBack.reset();
    }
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

void MainWindow::Unload() {
    if (!m_loaded) {
        // Destroyed by a start that failed: the size and place kept from the last run still
        // hold, and whoever started it tells the user and ends the program.
        return;
    }
    // Going away mid-command: what was done is kept and saved, and nothing new starts.
    EndCommandsQuietly();
    m_notice.Hide();
    SaveWindowGeometry(Handle(), m_settings);
    m_diskCheck.Stop();
    m_host.MainWindowClosing();
    m_stealth.UnregisterHotkeys(Handle());
    m_host.MainWindowGone();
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

void MainWindow::Layout() {
    if (::IsIconic(Handle())) {
        return;
    }
    const int dpi = Dpi();
    const MainLayout layout =
        m_controls.Place(Handle(), m_productInfo.bannerEnabled,
                         m_filterBar.IsOpen() ? FilterBar::kHeightTwips : 0, dpi);
    MoveInTwips(m_list.Handle(), layout.listLeft, layout.listTop, layout.listWidth,
                layout.listHeight, dpi);
    if (m_filterBar.IsOpen()) {
        m_filterBar.Place(layout.listLeft, layout.filterTop, layout.listWidth, dpi);
    }
    if (m_userColumns) {
        m_list.SetColumnWidths(TwipsToPixels(m_userColumns->folder, dpi),
                               TwipsToPixels(m_userColumns->status, dpi), false);
    } else {
        m_list.SetColumnWidths(
            layout.folderColumnWidth < 0 ? -1 : TwipsToPixels(layout.folderColumnWidth, dpi),
            TwipsToPixels(layout.statusColumnWidth, dpi), true);
    }
}

void MainWindow::OpenFindHidden() {
    FindHiddenDialog dialog(*m_commands, m_queue, m_list, m_prompter, m_appTitle,
                            m_productInfo.skinEnabled, m_programFolder);
    dialog.Run(Handle());
}

void MainWindow::NoteExplorerShowsHidden() {
    if (m_explorerNoticeShown || !::IsWindowVisible(Handle())) {
        return;
    }
    bool anyHidden = false;
    for (std::size_t i = 0; i < m_list.Count() && !anyHidden; ++i) {
        anyHidden = m_list.At(i).status == kStatusHidden;
    }
    ExposureProbe::Places places;
    places.askTheSystem = false;
    if (!anyHidden || !ExplorerShowsHiddenFolders(ExposureProbe(places).Explorer())) {
        return;
    }
    const Exposure setting{ExposureKind::ExplorerShowsProtected, {}, {}, {}, {}};
    m_explorerNoticeShown = true;
    m_notice.Show(Handle(), m_controls.StatusBar(), kNoticeTimer,
                  L"Hidden folders show in Explorer", Widen(FindingExplanation(setting)));
}

void MainWindow::Tell(const std::string& title, const std::string& text) {
    m_heldNotices.emplace_back(title, text);
    ShowHeldNotices();
}

void MainWindow::ShowHeldNotices() {
    if (m_heldNotices.empty() || !::IsWindowVisible(Handle()) || ::IsIconic(Handle())) {
        return;  // kept until the window shows
    }
    // One balloon for all: what came while no one looked is read together.
    std::string text;
    for (const auto& [title, said] : m_heldNotices) {
        text += (text.empty() ? "" : "\r\n\r\n") + said;
    }
    const std::string title = m_heldNotices.front().first;
    m_heldNotices.clear();
    m_notice.Show(Handle(), m_controls.StatusBar(), kNoticeTimer, Widen(title), Widen(text));
}

void MainWindow::RunPrivacyCheck() {
    std::vector<std::string> hidden;
    for (std::size_t i = 0; i < m_list.Count(); ++i) {
        if (const FolderEntry entry = m_list.At(i); entry.status == kStatusHidden) {
            hidden.push_back(entry.path);
        }
    }
    // One look for all of them, its wait bounded: grouped by folder afterwards.
    std::map<std::string, std::vector<Exposure>> byFolder;
    for (Exposure& exposure : m_lookout.Check(hidden)) {
        byFolder[exposure.folder].push_back(std::move(exposure));
    }
    const std::vector<Exposure> findings = CheckHiddenFolders(
        hidden, ExposureProbe().Explorer(),
        [&](const std::string& path) { return std::exchange(byFolder[path], {}); });
    PrivacyReport report = ReportFindings(findings);
    if (!m_lookout.LastLookWhole()) {
        // What was not looked at may hold findings: "nothing found" would not be true.
        report.text = findings.empty() ? NotAllLookedAtText()
                                       : report.text + "\r\n\r\n" + NotAllLookedAtText();
    }
    if (report.shortcuts.empty()) {
        m_prompter.Ask(report.text, m_appTitle, PromptButtons::Ok,
                       findings.empty() ? PromptIcon::Information : PromptIcon::Warning);
        return;
    }
    const PromptAnswer answer = m_prompter.Ask(
        report.text + "\r\n\r\n" + RecycleFoundShortcutsQuestion(report.shortcuts.size()),
        m_appTitle, PromptButtons::YesNo, PromptIcon::Warning);
    if (answer == PromptAnswer::Yes && !m_lookout.Recycle(report.shortcuts, hidden)) {
        m_prompter.Ask(ShortcutsNotRecycledText(), m_appTitle, PromptButtons::Ok,
                       PromptIcon::Warning);
    }
}

void MainWindow::OpenFilter() {
    const bool wasOpen = m_filterBar.IsOpen();
    m_filterBar.Open();
    if (!wasOpen) {
        Layout();
    }
}

void MainWindow::CloseFilter() {
    m_filterBar.Close();  // its emptied box shows every row again
    OnFilterChanged();
    Layout();
    ::SetFocus(m_list.Handle());
    m_list.FocusFirstRowIfNone();
}

void MainWindow::OnFilterChanged() {
    m_list.SetFilterText(m_filterBar.Text());
    RefreshIdleTotals();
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
    RefreshIdleTotals();
    NoteExplorerShowsHidden();
}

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
             return [&c = *w.m_commands, rows = w.m_commands->TickedEntries()] {
                 c.RemoveEntries(rows);
             };
         }},
        {IDM_REMOVE_SELECTED, ListInput::RemoveTicked, "Remove", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.m_commands->TickedEntries()] {
                 c.RemoveEntries(rows);
             };
         }},
        {IDM_REMOVE_ALL, ListInput::RemoveAll, "Remove", true,
         [](MainWindow& w) -> Job { return [&c = *w.m_commands] { c.RemoveAll(); }; }},
        {IDM_UNDO_REMOVE, ListInput::UndoRemove, nullptr, false,
         [](MainWindow& w) -> Job { return [&c = *w.m_commands] { c.PutBackRemoved(); }; }},
        {IDC_CMD_HIDE, ListInput::HideTicked, "Hide", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.m_commands->TickedEntries()] {
                 c.HideEntries(rows);
             };
         }},
        {IDM_HIDE_SELECTED, ListInput::HideTicked, "Hide", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.m_commands->TickedEntries()] {
                 c.HideEntries(rows);
             };
         }},
        {IDM_HIDE_ALL, ListInput::HideAll, "Hide", true,
         [](MainWindow& w) -> Job { return [&c = *w.m_commands] { c.HideAll(); }; }},
        {IDC_CMD_SHOW, ListInput::ShowTicked, "Show", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.m_commands->TickedEntries()] {
                 c.ShowEntries(rows);
             };
         }},
        {IDM_SHOW_SELECTED, ListInput::ShowTicked, "Show", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.m_commands->TickedEntries()] {
                 c.ShowEntries(rows);
             };
         }},
        {IDM_SHOW_ALL, ListInput::ShowAll, "Show", true,
         [](MainWindow& w) -> Job { return [&c = *w.m_commands] { c.ShowAll(); }; }},
        {RowCommandId(RowCommand::Hide), ListInput::HideChosen, "Hide", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.m_list.ChosenEntries()] { c.HideEntries(rows); };
         }},
        {RowCommandId(RowCommand::Show), ListInput::ShowChosen, "Show", false,
         [](MainWindow& w) -> Job {
             return [&c = *w.m_commands, rows = w.m_list.ChosenEntries()] { c.ShowEntries(rows); };
         }},
        {RowCommandId(RowCommand::Remove), ListInput::RemoveChosen, "Remove", false,
         [](MainWindow& w) -> Job {
             return
                 [&c = *w.m_commands, rows = w.m_list.ChosenEntries()] { c.RemoveEntries(rows); };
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
    RefreshIdleTotals();
}

void MainWindow::RefreshIdleTotals() {
    if (!m_queue.Running()) {  // the count of a long command stands until its end
        m_statusLine.RefreshTotals();
    }
}

LRESULT MainWindow::OnNotify(const NMHDR& header) {
    LRESULT result = 0;
    if (header.code == TTN_GETDISPINFOW) {
        return m_list.HandleNotify(header, result) ? result : 0;
    }
    if (header.hwndFrom == m_list.Header() &&
        (header.code == HDN_ENDTRACKW || header.code == HDN_DIVIDERDBLCLICKW)) {
        // The new width is set after this notification: read it once it is.
        ::PostMessageW(Handle(), kMsgColumnsDragged, 0, 0);
        return 0;
    }
    if (header.idFrom != IDC_LST_FOLDERS) {
        return 0;
    }
    if (m_list.HandleNotify(header, result)) {
        return result;
    }
    switch (header.code) {
        case LVN_COLUMNCLICK: {
            const int column = reinterpret_cast<const NMLISTVIEW&>(header).iSubItem + 1;
            Submit(ListInput::Sort, [this, column] {
                (void)EnhListViewSortColumns(m_list, column, false, m_prompter);
            });
            return 0;
        }
        case NM_CUSTOMDRAW: {
            auto& draw =
                const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
            const bool tracing = m_startupTrace.WaitingForPaint();
            if (tracing && draw.nmcd.dwDrawStage == CDDS_POSTPAINT) {
                m_startupTrace.ListPainted();
            }
            return m_list.CustomDraw(draw, CDRF_DODEFAULT);
        }
        case NM_RCLICK: {
            POINT point{};
            ::GetCursorPos(&point);
            ShowRowMenu(point);
            return 0;
        }
        case NM_DBLCLK: {
            const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
            LVHITTESTINFO hit{};
            hit.pt = click.ptAction;
            ::SendMessageW(m_list.Handle(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            // A double click on the check box is two ticks, not an opening.
            if (const auto row = m_list.RowShownAt(hit.iItem);
                row && !(hit.flags & LVHT_ONITEMSTATEICON)) {
                OpenFolderAt(*row);
            }
            return 0;
        }
        default:
            return 0;
    }
}

bool MainWindow::TranslateShortcut(const MSG& message) {
    if (message.message != WM_KEYDOWN || !m_commands ||
        (message.hwnd != Handle() && !::IsChild(Handle(), message.hwnd))) {
        return false;
    }
    if (message.wParam == VK_ESCAPE && m_batches.Running()) {
        m_batches.RequestStop();
        return true;
    }
    const bool inFilter = message.hwnd == m_filterBar.Box();
    if (inFilter && message.wParam == VK_ESCAPE) {
        CloseFilter();
        return true;
    }
    if (inFilter && (message.wParam == VK_RETURN || message.wParam == VK_DOWN)) {
        // On to the rows the filter left.
        ::SetFocus(m_list.Handle());
        m_list.FocusFirstRowIfNone();
        return true;
    }
    const KeyPress key{static_cast<unsigned>(message.wParam), ::GetKeyState(VK_CONTROL) < 0,
                       message.hwnd == m_list.Handle(), inFilter};
    switch (ShortcutFor(key)) {
        case MainShortcut::None:
            return false;
        case MainShortcut::RemoveTicked:
            // In the list the key takes the highlighted rows when none is ticked.
            ::SendMessageW(Handle(), WM_COMMAND, RowCommandId(RowCommand::Remove), 0);
            break;
        case MainShortcut::TickAll:
            ::SendMessageW(Handle(), WM_COMMAND, IDM_SELECT_ALL, 0);
            break;
        case MainShortcut::Help:
            ::SendMessageW(Handle(), WM_COMMAND, IDM_VIEW_HELP, 0);
            break;
        case MainShortcut::UndoRemove:
            ::SendMessageW(Handle(), WM_COMMAND, IDM_UNDO_REMOVE, 0);
            break;
        case MainShortcut::Filter:
            ::SendMessageW(Handle(), WM_COMMAND, IDM_FILTER, 0);
            break;
        case MainShortcut::ToggleFocusedRow:
            m_list.ToggleFocusedRow();
            break;
        case MainShortcut::OpenSelected:
            if (const auto selected = m_list.Selected()) {
                OpenFolderAt(*selected);
            }
            break;
    }
    return true;
}

// The system would give the focus to the window itself when it comes back (after a dialog, a
// message box or another program), where no key does anything and nothing shows it: the control
// that had it gets it back, or the list.
void MainWindow::KeepFocusOverActivation(bool deactivated, bool minimised) {
    if (deactivated) {
        const HWND focus = ::GetFocus();
        if (focus && ::IsChild(Handle(), focus)) {
            m_focusBeforeDeactivation = focus;
        }
        return;
    }
    if (minimised || !::IsWindowVisible(Handle())) {
        return;
    }
    HWND target = m_focusBeforeDeactivation;
    if (!target || !::IsWindow(target) || !::IsChild(Handle(), target) ||
        !::IsWindowVisible(target) || !::IsWindowEnabled(target)) {
        target = m_list.Handle();
    }
    ::SetFocus(target);
    if (target == m_list.Handle()) {
        m_list.FocusFirstRowIfNone();
    }
}

void MainWindow::OpenFolderAt(std::size_t index) {
    const FolderEntry entry = m_list.At(index);
    if (entry.status != kStatusVisible || !m_disk.FolderExists(entry.path)) {
        ::MessageBeep(MB_OK);
        return;
    }
    ::ShellExecuteW(Handle(), L"open", Widen(entry.path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void MainWindow::ShowRowMenu(POINT screenPoint) {
    const auto selected = m_list.Selected();
    if (!selected) {
        return;
    }
    const FolderEntry row = m_list.At(*selected);
    m_repairMenu = RepairMenuFor(row.status, m_repairMenu);
    const UniqueMenu menu(
        CreateRowMenu(m_repairMenu, m_list.AnyTicked(), row.status == kStatusVisible));
    const UINT chosen = ::TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, screenPoint.x,
                                         screenPoint.y, 0, Handle(), nullptr);
    if (chosen) {
        OnCommand(static_cast<int>(chosen));
    }
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED) {
                OnMinimized();  // and no layout while minimised
            } else if (m_list.Handle()) {
                Layout();
            }
            return 0;
        case WM_INITMENUPOPUP:
            // Put back only while the list is as the last Remove left it.
            ::EnableMenuItem(
                reinterpret_cast<HMENU>(wParam), IDM_UNDO_REMOVE,
                MF_BYCOMMAND |
                    (m_commands && m_commands->CanPutBack() && !m_queue.Busy() ? MF_ENABLED
                                                                               : MF_GRAYED));
            break;
        case WM_SETTINGCHANGE:
        case WM_SYSCOLORCHANGE:
            // A high-contrast theme switched on or off: every skinned window follows it.
            if (RefreshHighContrast()) {
                RecolourForContrast();
            }
            ::SendMessageW(m_list.Handle(), message, wParam, lParam);
            break;
        case WM_ACTIVATE:
            KeepFocusOverActivation(LOWORD(wParam) == WA_INACTIVE, HIWORD(wParam) != 0);
            return 0;
        case WM_GETMINMAXINFO: {
            // Never so small that a button of the bar is cut.
            auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
            const SIZE least = OuterSizeForClient({kMinClientWidthTwips, kMinClientHeightTwips},
                                                  WS_OVERLAPPEDWINDOW, true, Dpi());
            limits.ptMinTrackSize = {least.cx, least.cy};
            return 0;
        }
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            UpdateFonts();
            ::SetWindowPos(Handle(), nullptr, suggested->left, suggested->top,
                           suggested->right - suggested->left, suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_TXT_FILTER) {
                if (HIWORD(wParam) == EN_CHANGE && m_commands) {
                    OnFilterChanged();
                }
                return 0;
            }
            // Hidden in stealth mode, the window takes no command from anyone: another program
            // could post "Show All Folders" to it. The hotkeys are the way back.
            if (m_commands && ::IsWindowVisible(Handle())) {
                OnCommand(LOWORD(wParam));
            }
            return 0;
        case kMsgBatchWorker:
            m_batches.Pump();
            return 0;
        case kMsgTakeNextCommand:
            m_queue.TakeNext();
            return 0;
        case WM_HOTKEY:
            OnHotkey(wParam, lParam);
            return 0;
        case WM_TIMER:
            if (wParam == kBatchWorkerTimer) {
                m_batches.Pump();
                return 0;
            }
            if (wParam == kNoticeTimer) {
                m_notice.Hide();
                return 0;
            }
            break;
        case WM_SETCURSOR:
            if (m_batches.Running() && LOWORD(lParam) == HTCLIENT) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_APPSTARTING));
                return TRUE;
            }
            break;
        case kMsgColumnsDragged:
            KeepColumnWidths();
            return 0;
        case kMsgShowBanner:
            m_controls.ShowWebBanner(Handle(), Widen(m_productInfo.bannerAddress), Dpi());
            return 0;
        case kMsgDiskChecked:
            if (m_commands) {
                Submit(ListInput::DiskChecked, [this] { OnDiskChecked(); });
            }
            return 0;
        case WM_CLOSE:
            if (!m_loaded) {
                return 0;  // built in the start-up pause, not loaded yet: the start goes on
            }
            if (m_queue.Busy()) {
                // Closed mid-way: the folder work stops and saves what it did, what waits runs,
                // then the window closes.
                m_batches.RequestStop();
                Submit(ListInput::Close, [this] { ::PostMessageW(Handle(), WM_CLOSE, 0, 0); });
                return 0;
            }
            break;
        case WM_QUERYENDSESSION:
            return TRUE;  // nothing to ask: what was done is saved as the session ends
        case WM_ENDSESSION:
            if (wParam) {
                EndCommandsQuietly();
                SaveWindowGeometry(Handle(), m_settings);
            }
            return 0;
        case WM_NOTIFY:
            return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_CONTEXTMENU:
            // The keyboard's menu key or Shift+F10 on the list: the menu opens at the selection.
            if (reinterpret_cast<HWND>(wParam) == m_list.Handle() && GET_X_LPARAM(lParam) == -1) {
                RECT row{};
                if (const auto selected = m_list.Selected()) {
                    row.left = LVIR_LABEL;
                    ::SendMessageW(m_list.Handle(), LVM_GETITEMRECT, m_list.ShownPlaceOf(*selected),
                                   reinterpret_cast<LPARAM>(&row));
                }
                POINT point{row.left, row.bottom};
                ::ClientToScreen(m_list.Handle(), &point);
                ShowRowMenu(point);
                return 0;
            }
            break;
        case WM_MEASUREITEM:
            if (MeasureKeyHintItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), Dpi())) {
                return TRUE;
            }
            break;
        case WM_DRAWITEM:
            if (m_controls.DrawBanner(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam),
                                      Widen(m_productInfo.productName), Dpi()) ||
                DrawKeyHintItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), Dpi())) {
                return TRUE;
            }
            break;
        case WM_DROPFILES:
            if (m_dropped) {
                m_dropped->TakeDropFiles(reinterpret_cast<HDROP>(wParam));
            }
            return 0;
        case kMsgFoldersDropped:
            if (m_dropped && m_commands) {
                // The folders dropped so far: one command, after any that runs or waits.
                std::vector<std::string> folders = m_dropped->TakeWaiting();
                if (!folders.empty() && ::IsWindowVisible(Handle())) {
                    ::SetForegroundWindow(Handle());  // Add's messages come up over the window
                    Submit(ListInput::AddDropped, [this, folders = std::move(folders)] {
                        m_commands->AddDropped(folders);
                    });
                }
            }
            return 0;
        case WM_DESTROY:
            m_dropped.reset();  // revoked while the window is still there
            Unload();
            return 0;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

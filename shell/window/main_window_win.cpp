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
#include "present/drawn_access_keys_win.h"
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

MainWindow::MainWindow(ProductInfo& productInfo,
                       ProgramLook& look,
                       SettingsStore& settings,
                       ProgramHost& host,
                       const std::wstring& programFolder,
                       std::string& appTitle)
    : m_productInfo(productInfo),
      m_look(look),
      m_settings(settings),
      m_host(host),
      m_programFolder(programFolder),
      m_programFolderUtf8(Narrow(m_programFolder)),
      m_appTitle(appTitle),
      m_stealth(m_prompter, appTitle) {}

MainWindow::~MainWindow() = default;

bool MainWindow::Build() {
    const int dpi = WindowDpi(nullptr);
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    const SIZE size = OuterSizeForClient({kClientWidthTwips, kClientHeightTwips}, style, true, dpi);
    if (!CreateWindowOf(kMainWindowClass, L"Form1", style, 0, CW_USEDEFAULT, CW_USEDEFAULT, size.cx,
                        size.cy, nullptr, CreateMainMenu(m_keyHints))) {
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
    if (!Build()) {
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
    if (!m_filterBar.Create(hwnd, IDC_LBL_FILTER, IDC_TXT_FILTER, IDC_LBL_FILTER_COUNT,
                            m_controls.ListFont())) {
        return false;
    }
    m_filterBar.PutBefore(listName);
    m_statusLine.Attach(m_controls.StatusBar(), [this] { return ListTotals(); });
    m_dropped = std::make_unique<DroppedFolders>(hwnd, kMsgFoldersDropped);
    m_batchProgress.Attach(m_statusLine, m_controls.StatusBar(), m_controls.CancelButton(),
                           m_list.Handle());
    m_listThread.Attach(hwnd, kMsgBatchWorker, kBatchWorkerTimer);
    return true;
}

bool MainWindow::Load() {
    m_startupTrace.LoadStarted();
    m_prompter.SetOwner(Handle());
    m_placeQuestions.SetWindow(Handle());
    m_storage = std::make_unique<FolderListStorage>(m_programFolder);
    m_picker = std::make_unique<SystemFolderPicker>(Handle(), m_programFolder);
    m_commands = std::make_unique<FolderCommands>(CommandEnvironment{
        m_list, m_disk, m_prompter, *m_storage, m_codePage, m_statusLine, *m_picker,
        m_programFolderUtf8, m_appTitle, &std::chrono::steady_clock::now, &m_pathRules, nullptr,
        &m_queue, &m_lookout, this, &m_placeQuestions});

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
        m_look.SkinForm(Handle());
    }
    // The buttons' keys leave the menu bar's alone.
    GiveAccessKeys(Handle(), MenuBarKeys());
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
    RefreshTotals();
    m_startupTrace.DiskCheckApplied(m_diskCheck.LookMilliseconds());
    MarkStartup("disk-check-applied");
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
    MarkStartup("hotkeys-registered");
    if (!m_startInStealth || !m_stealth.Enter(Handle(), m_productInfo.productName)) {
        ::ShowWindow(Handle(), m_startMaximised ? SW_SHOWMAXIMIZED : SW_SHOW);
        MarkStartup("main-window-showing");
        ::UpdateWindow(Handle());
        MarkStartup("main-window-shown");
        ::SetForegroundWindow(Handle());
        ::SetFocus(m_list.Handle());
        m_list.FocusFirstRowIfNone();
        TellHeldBack();
        NoteExplorerShowsHidden();
        ShowHeldNotices();
    }
    // After the first paint: the list shows at once, and the disk is looked at meanwhile.
    StartDiskCheck();
    m_walkAway.Start(Handle(), m_settings, kWalkAwayTimer);
    // The web page too: starting the web control takes longer than all the rest of the load.
    if (m_productInfo.bannerEnabled) {
        ::PostMessageW(Handle(), kMsgShowBanner, 0, 0);
    }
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

void MainWindow::Unload() {
    if (!m_loaded) {
        // Destroyed by a start that failed: the size and place kept from the last run still
        // hold, and whoever started it tells the user and ends the program.
        return;
    }
    m_walkAway.Stop();
    // Going away mid-command: what was done is kept and saved, and nothing new starts.
    EndCommandsQuietly();
    m_notice.Hide();
    SaveWindowGeometry(Handle(), m_settings);
    m_diskCheck.Stop();
    m_host.MainWindowClosing();
    m_stealth.UnregisterHotkeys(Handle());
    m_host.MainWindowGone();
}

// Each part of the window answers its own messages; what none takes goes to the default.
LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleFrameMessage(message, wParam, lParam, result) ||
        HandleCommandMessage(message, wParam, lParam, result) ||
        HandleListMessage(message, wParam, lParam, result) ||
        HandleWalkAwayMessage(message, wParam, result) ||
        HandleLifetimeMessage(message, wParam, result)) {
        return result;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

// Closing, the session's end and the window's end.
bool MainWindow::HandleLifetimeMessage(UINT message, WPARAM wParam, LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_CLOSE:
            if (!m_loaded) {
                return true;  // built in the start-up pause, not loaded yet: the start goes on
            }
            if (m_queue.Busy()) {
                // Closed mid-way: the folder work stops and saves what it did, what waits runs,
                // then the window closes.
                m_batches.RequestStop();
                Submit(ListInput::Close, [this] { ::PostMessageW(Handle(), WM_CLOSE, 0, 0); });
                return true;
            }
            OnLeaving(LeaveEvent::Closing);
            return false;
        case WM_QUERYENDSESSION:
            result = TRUE;  // nothing to ask: what was done is saved as the session ends
            return true;
        case WM_ENDSESSION:
            if (wParam) {
                OnLeaving(LeaveEvent::SessionEnds);
                EndCommandsQuietly();
                SaveWindowGeometry(Handle(), m_settings);
            }
            return true;
        case WM_DESTROY:
            m_dropped.reset();  // revoked while the window is still there
            Unload();
            return true;
    }
    return false;
}

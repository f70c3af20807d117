#pragma once
// The main window: the button bar, the banner, the folder list, the status bar and the
// menus, routed to the folder commands. Its parts each answer their own messages, in a file of
// their own: the frame (main_window_frame_win.cpp), the commands and the queue
// (main_window_commands_win.cpp), the list and its filter (main_window_list_win.cpp), the
// notices and Privacy Check (main_window_notices_win.cpp), the person walking away
// (main_window_walk_away_win.cpp); here the start and the end.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/batch_session.h"
#include "commands/command_queue.h"
#include "commands/folder_commands.h"
#include "exposure/exposure_lookout_win.h"
#include "platform/held_back_prompter.h"
#include "platform/message_box_win.h"
#include "platform/text_win.h"
#include "platform/unique_resource_win.h"
#include "platform/window_win.h"
#include "present/product_info.h"
#include "present/program_look_win.h"
#include "protect/settings_store.h"
#include "shell/dialogs/folder_picker_win.h"
#include "shell/list/folder_list_view_win.h"
#include "shell/startup/program_host_win.h"
#include "shell/startup/startup_trace_win.h"
#include "shell/window/batch_progress_win.h"
#include "shell/window/disk_check_win.h"
#include "shell/window/dropped_folders_win.h"
#include "shell/window/filter_bar_win.h"
#include "shell/window/main_controls_win.h"
#include "shell/window/main_menu.h"
#include "shell/window/main_menu_win.h"
#include "shell/window/main_window_ids.h"
#include "shell/window/path_rules_win.h"
#include "shell/window/place_questions_win.h"
#include "shell/window/status_bar_line_win.h"
#include "shell/window/status_notice_win.h"
#include "shell/window/stealth_mode_win.h"
#include "shell/window/walk_away_watch_win.h"
#include "shell/window/window_geometry.h"
#include "shell/window/window_list_thread_win.h"
#include "vault/folder_disk_win.h"
#include "vault/list_storage_win.h"

class MainWindow final : public Window, public GuardedWindow, private Notices {
public:
    // `programFolder`: where the program and its list live.
    // `appTitle`: the program's title as stealth mode leaves it, read at each use.
    MainWindow(ProductInfo& productInfo,
               ProgramLook& look,
               SettingsStore& settings,
               ProgramHost& host,
               const std::wstring& programFolder,
               std::string& appTitle);
    ~MainWindow() override;

    // Builds the window, hidden, and runs its load up to the caption and the list: work done
    // while the start-up window pauses. False when the program should end (the window could not
    // be built or the folder list could not be read); the user has been told why.
    bool Create(bool startInStealth);
    // The rest of the load: the first-run help, then the window shown (or stealth mode).
    void FinishLoad();

    HWND WindowHandle() const override { return Handle(); }
    // Brings the window back: out of stealth mode or the minimised state.
    void ResumeStart() override;
    // From a hotkey or the password prompt: no one may be there to answer, so nothing is asked.
    void HideAll() override;
    void ShowAll() override;
    void OnHotkey(WPARAM wParam, LPARAM lParam);
    // The window's own keys (see ShortcutFor), looked at before the dialog keys. True when the
    // key was one of them and has been acted on.
    bool TranslateShortcut(const MSG& message);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Creates the window and its controls, hidden and empty. False when a control could not be
    // created.
    bool Build();
    // Each takes the messages of one part of the window; false leaves a message to the rest.
    bool HandleFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool HandleCommandMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool HandleListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool HandleLifetimeMessage(UINT message, WPARAM wParam, LRESULT& result);
    bool HandleWalkAwayMessage(UINT message, WPARAM wParam, LRESULT& result);
    // The person walks away (or comes back): Hide All as the options of "When I leave the
    // computer" say, asking nothing; what could not be hidden is told when the person is back.
    void OnLeaving(LeaveEvent event);
    QueueState QueueStateNow() const;
    // Hide All before this returns, for the system's moments that give no time; where a
    // command's own code is under way, after it instead. What the person asked for before
    // leaving still runs after, and a Hide All after that, so that the folders end hidden.
    void HideAllBeforeReturning();
    void OnCommandMessage(int id, int notification);
    void OnFoldersDropped();
    void ShowRowMenuAtSelection();
    bool CreateControls();
    bool Load();
    void Layout();
    void UpdateFonts();
    // The least outer height that shows kLeastRows rows of the list.
    static constexpr int kLeastRows = 5;
    int HeightShowingRows() const;
    int Dpi() const;
    void OnCommand(int id);
    // What a command acts on (see ChooseRows), telling how to choose where it should.
    std::vector<EntryId> EntriesFor(TargetInput input);
    LRESULT OnNotify(const NMHDR& header);
    void ShowRowMenu(POINT screenPoint);
    void KeepFocusOverActivation(bool deactivated, bool minimised);
    std::string ListTotals() const;
    // The status bar's totals and the filter's count follow the list.
    void RefreshTotals();
    // A visible folder opens in Explorer; a hidden or missing one only beeps.
    void OpenFolderAt(std::size_t index);
    void KeepColumnWidths();
    // Sorts by the column (1: Folder, 2: Status) as a click on its header does.
    void SortByColumn(int column);
    // Every input that may change the list goes through the one queue, whose table says what
    // becomes of it while a command runs; one it refuses is said so.
    void Submit(ListInput input, std::function<void()> job);
    // A command's end: the list repainted once, the totals and the notices brought up to date.
    void OnCommandEnded();
    void OpenFindHidden();
    // File > Privacy Check: where the listed hidden folders can still be seen, each with its
    // fix, and the Recent shortcuts offered to the Recycle Bin.
    void RunPrivacyCheck();
    // Once a run, while hidden folders are listed: Explorer set to show protected files shows
    // them all, and the user is told without being stopped.
    void NoteExplorerShowsHidden();
    // Ctrl+F and the menu: the filter row opens, or its box takes the keyboard again.
    void OpenFilter();
    // Esc in the box: every row shows again and the list has the keyboard.
    void CloseFilter();
    void OnFilterChanged();
    // While the filter leaves some of the rows a command acts on out of view: true when the
    // user wants `verb` done on them too. `allRows`: Hide All, Show All, Remove All.
    bool ConfirmFilteredOut(std::string_view verb, bool allRows);
    void StartDiskCheck();
    void OnDiskChecked();
    void TellHeldBack();
    // Notices: a balloon over the status bar while the window shows, kept until it does.
    void Tell(const std::string& title, const std::string& text) override;
    void ShowHeldNotices();
    // The session ends (sign-out, restart, shutdown) or the window goes: the folder work stops,
    // what it did is applied and saved without a word, and nothing waiting runs.
    void EndCommandsQuietly();
    void ReportListNotRead(const RuntimeError& error);
    // Stealth mode needs the way back: without CTRL+SHIFT+ALT+M it is refused, and said once.
    void OnMinimized();
    // The size, place and maximised state the user left the window in, from the last run.
    void Unload();

    ProductInfo& m_productInfo;
    ProgramLook& m_look;
    SettingsStore& m_settings;
    ProgramHost& m_host;
    std::wstring m_programFolder;
    std::string m_programFolderUtf8;
    std::string& m_appTitle;
    bool m_startInStealth = false;  // nothing shows until CTRL+SHIFT+ALT+M

    MainControls m_controls;
    FolderListView m_list;
    FilterBar m_filterBar;
    RepairMenuState m_repairMenu;
    MenuKeyHints m_keyHints;  // the menu bar's, kept while it is there
    StartupTrace m_startupTrace;

    StatusBarLine m_statusLine;
    MessageBoxPrompter m_prompter;
    // What loading the list had to say during a start in stealth mode, until the window shows.
    std::optional<HeldBackPrompter> m_heldBack;
    StealthMode m_stealth;  // after the prompter it speaks through
    Win32FolderDisk m_disk;
    SystemCodePage m_codePage;
    Win32PathRules m_pathRules;
    std::unique_ptr<FolderListStorage> m_storage;
    std::unique_ptr<SystemFolderPicker> m_picker;
    std::unique_ptr<FolderCommands> m_commands;
    StartupDiskCheck m_diskCheck;
    // Said without stopping anything: Explorer showing hidden folders (once a run), what a
    // command no one answered has to say.
    StatusNotice m_notice;
    bool m_explorerNoticeShown = false;
    // Locked, asleep or quiet for the minutes set: notices wait until the person is back.
    bool m_away = false;
    WalkAwayWatch m_walkAway;
    std::vector<std::pair<std::string, std::string>> m_heldNotices;  // title, text
    // Hide's questions of where a folder can still be seen: only while the window shows.
    SystemExposureLookout m_lookout;
    WindowPlaceQuestions m_placeQuestions{m_prompter, m_settings, m_appTitle};
    StatusBarProgress m_batchProgress;
    // One command at a time, its folder work on a worker thread.
    WindowListThread m_listThread;
    BatchSession m_batches{m_listThread, BatchSession::Stepping::OwnThread, &m_batchProgress};
    CommandQueue m_queue{m_batches,
                         {[this] { ::PostMessageW(Handle(), kMsgTakeNextCommand, 0, 0); },
                          [this] {
                              m_deferredRedraws.emplace(m_list);
                              m_list.BeginChange();
                          },
                          [this] { OnCommandEnded(); }}};
    std::optional<DeferredRowRedraws> m_deferredRedraws;  // while a command runs
    bool m_loaded = false;                                // the list read and the window placed
    HWND m_focusBeforeDeactivation = nullptr;  // given back when the window is active again
    bool m_startMaximised = false;
    // The column widths the user dragged (twips), kept over resizes and restarts.
    std::optional<ColumnWidths> m_userColumns;
    std::unique_ptr<DroppedFolders> m_dropped;  // while the window is there
};

// Walking away from the computer: the session's lock, sleep, the session's end, the program's
// close and the keyboard and mouse falling quiet, each delivered to the real window as the
// system delivers it, with the options of "When I leave the computer" on and off.

#include <gtest/gtest.h>

#include <regex>

#include "resources/resource_ids.h"
#include "shell/window/main_menu.h"
#include "tests/e2e/settings_fixture.h"

namespace {

constexpr DWORD kHiddenAndSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

class WalkAwayTest : public StartupSettingsTest {
protected:
    void TearDown() override {
        ::SetEnvironmentVariableW(L"MURKWELL_IDLE_MINUTE_MS", nullptr);
        StartupSettingsTest::TearDown();
    }

    void TurnOn(const wchar_t* option) { SetString(HKEY_CURRENT_USER, kUserKeyPath, option, L"1"); }

    void PrepareThree() {
        std::vector<StoredEntry> entries;
        for (const wchar_t* name : {L"Diary", L"Tax", L"Photos"}) {
            scratch.MakeFolder(name);
            entries.push_back({Scratch(name), "Visible"});
        }
        PrepareList(entries);
    }

    // Starts the program; in stealth mode its window stays out of sight.
    void StartAs(bool stealth) {
        if (!stealth) {
            Start();
            return;
        }
        SetString(HKEY_LOCAL_MACHINE, kMachineKeyPath, L"chkStealth", L"1");
        Launch();
        // The window is made before its controls: both are waited for.
        ASSERT_TRUE(WaitUntil([&] {
            window = WindowsOf(Pid()).main;
            list = window ? ChildById(window, IDC_LST_FOLDERS) : nullptr;
            statusBar = window ? ChildById(window, IDC_STATUS_BAR) : nullptr;
            return list && statusBar;
        }));
        // Past the start's own work, so that the window answers at once.
        ASSERT_TRUE(WaitUntil([&] { return ReadRows(list).size() == SavedList().size(); }));
    }

    // As the system sends it: the window answers before the system goes on.
    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam = 0) {
        DWORD_PTR answer = 0;
        EXPECT_NE(::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 20000,
                                        &answer),
                  0)
            << "message " << message;
        return static_cast<LRESULT>(answer);
    }

    // Every listed folder under its hidden name, with the hidden and system attributes, and
    // saved so in data.dat.
    ::testing::AssertionResult AllHiddenAndSaved() const {
        const auto saved = SavedList();
        for (const StoredEntry& entry : saved) {
            const std::wstring name = Widen(entry.path.substr(entry.path.rfind('\\') + 1));
            if (entry.status != "Hidden") {
                return ::testing::AssertionFailure() << entry.path << " is saved " << entry.status;
            }
            if (scratch.Exists(name) || !scratch.Exists(name + L"HIDDEN123456") ||
                (scratch.Attributes(name + L"HIDDEN123456") & kHiddenAndSystem) !=
                    kHiddenAndSystem) {
                return ::testing::AssertionFailure() << entry.path << " is not hidden on disk";
            }
        }
        return ::testing::AssertionSuccess() << saved.size() << " folders hidden";
    }

    int VisibleOnDisk(int folders) const {
        int visible = 0;
        for (int i = 0; i < folders; ++i) {
            visible += scratch.Exists(L"Folder " + std::to_wstring(i)) ? 1 : 0;
        }
        return visible;
    }

    bool WaitForProgress() {
        const std::wregex progress(L"[0-9]+ of [0-9]+");
        return WaitUntil([&] { return std::regex_match(ReadStatusText(statusBar), progress); });
    }
};

}  // namespace

// Each of the system's messages hides every listed folder and saves the list, asking nothing,
// with the window showing and in stealth mode. Sleep and the session's end are done before the
// message returns: the system goes on as soon as it does.
TEST_F(WalkAwayTest, TheSystemsMessagesHideEveryFolderAndSaveTheListWithNoBox) {
    struct Case {
        const char* name;
        const wchar_t* option;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool doneOnReturn;
    };
    const Case cases[] = {
        {"the lock", L"chkHideOnLock", WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 1, false},
        {"sleep", L"chkHideOnSleep", WM_POWERBROADCAST, PBT_APMSUSPEND, 0, true},
        {"the session's end", L"chkHideOnExit", WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, true},
    };
    for (const Case& c : cases) {
        for (const bool stealth : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (stealth ? ", in stealth mode" : ""));
            ClearProgramRegistry();
            SetString(HKEY_CURRENT_USER, kUserKeyPath, L"showHelp", L"0");
            for (const wchar_t* folder : {L"Diary", L"Tax", L"Photos"}) {
                RemoveTree(scratch.PathOf(std::wstring(folder) + L"HIDDEN123456"));
            }
            PrepareThree();
            TurnOn(c.option);
            StartAs(stealth);
            if (c.message == WM_ENDSESSION) {
                EXPECT_EQ(Deliver(WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
            }
            const LRESULT answer = Deliver(c.message, c.wParam, c.lParam);
            if (c.message == WM_POWERBROADCAST) {
                EXPECT_EQ(answer, TRUE);
            }
            if (c.doneOnReturn) {
                EXPECT_TRUE(AllHiddenAndSaved());
            } else {
                EXPECT_TRUE(WaitUntil([&] { return static_cast<bool>(AllHiddenAndSaved()); }))
                    << AllHiddenAndSaved().message();
            }
            EXPECT_TRUE(NoDialogWithin(Pid(), 300));
            EXPECT_EQ(::IsWindowVisible(window) != FALSE, !stealth);
            program->Kill();  // the session is over, or the test is
            window = nullptr;
        }
    }
}

// With the options off (a fresh installation) the same messages, and closing, change nothing;
// with "when Murkwell closes" on, closing hides every folder before the program ends.
TEST_F(WalkAwayTest, OffNothingHappensAndOnClosingHidesBeforeTheProgramEnds) {
    PrepareThree();
    Start();
    Deliver(WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 1);
    EXPECT_EQ(Deliver(WM_POWERBROADCAST, PBT_APMSUSPEND), TRUE);
    Deliver(WM_POWERBROADCAST, PBT_APMRESUMESUSPEND);
    Deliver(WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 1);
    EXPECT_TRUE(NoDialogWithin(Pid(), 500));
    ASSERT_TRUE(CloseAndWait(window));
    window = nullptr;
    for (const StoredEntry& entry : SavedList()) {
        EXPECT_EQ(entry.status, "Visible") << entry.path;
    }
    EXPECT_TRUE(scratch.Exists(L"Diary") && scratch.Exists(L"Tax") && scratch.Exists(L"Photos"));

    TurnOn(L"chkHideOnExit");
    Start();
    ASSERT_TRUE(CloseAndWait(window));
    window = nullptr;
    EXPECT_TRUE(AllHiddenAndSaved());
}

// A lock while a Show All runs: the Show All ends, then Hide All, and every folder ends hidden.
// Sleep while one runs: it stops, and every folder is hidden before the message returns.
TEST_F(WalkAwayTest, ALockOrSleepDuringARunningShowAllEndsWithEveryFolderHidden) {
    constexpr int kFolders = 3000;
    PrepareManyFolders(kFolders);
    TurnOn(L"chkHideOnLock");
    TurnOn(L"chkHideOnSleep");
    Start();
    Menu(IDM_HIDE_ALL);
    const std::wstring allHidden = L"Made " + std::to_wstring(kFolders) + L" folders Hidden";
    ASSERT_TRUE(WaitForStatus(allHidden)) << Narrow(ReadStatusText(statusBar));

    Menu(IDM_SHOW_ALL);
    ASSERT_TRUE(WaitForProgress()) << Narrow(ReadStatusText(statusBar));
    Deliver(WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 1);
    EXPECT_GT(VisibleOnDisk(kFolders), 0);  // the Show All still at work
    EXPECT_TRUE(WaitUntil([&] { return VisibleOnDisk(kFolders) == 0; }, 60000));
    EXPECT_TRUE(WaitUntil([&] { return static_cast<bool>(AllHiddenAndSaved()); }, 20000))
        << AllHiddenAndSaved().message();
    EXPECT_TRUE(NoDialogWithin(Pid(), 300));
    Deliver(WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 1);
    EXPECT_TRUE(NoDialogWithin(Pid(), 300));
    EXPECT_EQ(VisibleOnDisk(kFolders), 0);  // coming back shows nothing

    Menu(IDM_SHOW_ALL);
    ASSERT_TRUE(WaitForProgress()) << Narrow(ReadStatusText(statusBar));
    EXPECT_EQ(Deliver(WM_POWERBROADCAST, PBT_APMSUSPEND), TRUE);
    EXPECT_TRUE(AllHiddenAndSaved());
    EXPECT_EQ(VisibleOnDisk(kFolders), 0);
    const auto rows = ReadRows(list);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const RemoteRow& row) { return row.status == L"Hidden"; }),
              kFolders);
    EXPECT_TRUE(NoDialogWithin(Pid(), 300));
}

// A question left open when the person walks away does not hold the hide: it is answered as no
// one there would (here "Remove these folders?": not removed), and the note waits for the
// unlock.
TEST_F(WalkAwayTest, AQuestionLeftOpenIsClosedAndTheNoteWaitsForThePersonsReturn) {
    PrepareThree();
    TurnOn(L"chkHideOnLock");
    Start();
    SetRowChecked(list, 0, true);
    Click(IDC_CMD_DEL);
    const SeenBox question = WaitForDialog(Pid());
    ASSERT_EQ(question.title, L"Really Delete?");

    Deliver(WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 1);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(question.box); }));
    EXPECT_TRUE(WaitUntil([&] { return static_cast<bool>(AllHiddenAndSaved()); }))
        << AllHiddenAndSaved().message();
    EXPECT_EQ(SavedList().size(), 3u);  // nothing was removed
    ::Sleep(300);
    EXPECT_EQ(BalloonText(Pid()), L"");  // locked: no one to read it

    Deliver(WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 1);
    EXPECT_TRUE(WaitUntil([&] {
        return BalloonText(Pid()).find(L"A question was still open") != std::wstring::npos;
    })) << Narrow(BalloonText(Pid()));
    EXPECT_TRUE(AllHiddenAndSaved());
}

// The idle option, with a minute made 1.5 s long: the folders stay while the mouse and the
// keyboard are in use, and are hidden once both have been quiet for the minutes set.
TEST_F(WalkAwayTest, IdleHidesOnlyOnceTheKeyboardAndMouseFallQuiet) {
    ::SetEnvironmentVariableW(L"MURKWELL_IDLE_MINUTE_MS", L"1500");
    PrepareThree();
    TurnOn(L"chkHideWhenIdle");
    SetString(HKEY_CURRENT_USER, kUserKeyPath, L"txtIdleMinutes", L"2");  // 3 s
    Start();
    RECT frame{};
    ::GetWindowRect(list, &frame);
    // Six seconds of use, twice the quiet allowed: the mouse moves over the list, a key goes.
    for (int i = 0; i < 15; ++i) {
        const int x = frame.left + 20 + (i % 2) * 40;
        XdoTool(L"mousemove " + std::to_wstring(x) + L" " + std::to_wstring(frame.top + 30));
        if (i % 5 == 0) {
            XdoTool(L"key shift");
        }
        ::Sleep(400);
    }
    EXPECT_TRUE(scratch.Exists(L"Diary") && scratch.Exists(L"Tax") && scratch.Exists(L"Photos"));
    EXPECT_EQ(ReadStatusTotals(statusBar), L"3 folders, 0 hidden");

    // Then quiet.
    EXPECT_TRUE(WaitUntil([&] { return static_cast<bool>(AllHiddenAndSaved()); }, 15000))
        << AllHiddenAndSaved().message();
    EXPECT_TRUE(NoDialogWithin(Pid(), 300));
    // Back at the mouse: nothing shows by itself.
    XdoTool(L"mousemove " + std::to_wstring(frame.left + 30) + L" " +
            std::to_wstring(frame.top + 40));
    ::Sleep(1000);
    EXPECT_TRUE(AllHiddenAndSaved());
}

TEST_F(WalkAwayTest, OptionsShowTheGroupAndSaveItsBoxesAndMinutes) {
    Start();
    Click(IDC_CMD_OPTIONS);
    SeenBox options = WaitForDialog(Pid());
    ASSERT_NE(options.box, nullptr);
    const auto item = [&](int id) { return ::GetDlgItem(options.box, id); };
    const auto checked = [&](int id) {
        return ::SendMessageW(item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    EXPECT_EQ(TextOf(item(IDC_LBL_LEAVING)), L"When I leave the computer");
    EXPECT_EQ(TextOf(item(IDC_CHK_HIDE_ON_EXIT)),
              L"Hide all folders when Murkwell closes or the session ends");
    for (const int id : {IDC_CHK_HIDE_ON_LOCK, IDC_CHK_HIDE_ON_SLEEP, IDC_CHK_HIDE_WHEN_IDLE,
                         IDC_CHK_HIDE_ON_EXIT}) {
        EXPECT_FALSE(checked(id)) << id;  // all off in a fresh installation
    }
    EXPECT_EQ(TextOf(item(IDC_TXT_IDLE_MINUTES)), L"10");
    EXPECT_FALSE(::IsWindowEnabled(item(IDC_TXT_IDLE_MINUTES)));  // for the idle option only

    ::PostMessageW(item(IDC_CHK_HIDE_ON_LOCK), BM_CLICK, 0, 0);
    ::PostMessageW(item(IDC_CHK_HIDE_WHEN_IDLE), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(item(IDC_TXT_IDLE_MINUTES)) != FALSE; }));
    // Minutes out of range are refused, and nothing is saved.
    ::SendMessageW(item(IDC_TXT_IDLE_MINUTES), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"241"));
    ::PostMessageW(options.box, WM_COMMAND, IDOK, 0);
    const SeenBox refusal = AnswerMessageBox(Pid(), IDOK, options.box);
    EXPECT_EQ(refusal.text,
              L"Please enter the number of minutes without keyboard or mouse as a whole number "
              L"from 1 to 240.");
    EXPECT_TRUE(::IsWindow(options.box));
    EXPECT_EQ(RegQuery(L"HKCU\\Software\\Kestrelby\\Murkwell\\Settings", L"chkHideOnLock"), "");

    ::SendMessageW(item(IDC_TXT_IDLE_MINUTES), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"25"));
    ::PostMessageW(options.box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(options.box); }));
    const std::wstring user = L"HKCU\\Software\\Kestrelby\\Murkwell\\Settings";
    EXPECT_EQ(RegQuery(user, L"chkHideOnLock"), "REG_SZ 1");
    EXPECT_EQ(RegQuery(user, L"chkHideOnSleep"), "REG_SZ 0");
    EXPECT_EQ(RegQuery(user, L"chkHideWhenIdle"), "REG_SZ 1");
    EXPECT_EQ(RegQuery(user, L"txtIdleMinutes"), "REG_SZ 25");
    EXPECT_EQ(RegQuery(user, L"chkHideOnExit"), "REG_SZ 0");

    Click(IDC_CMD_OPTIONS);
    options = WaitForDialog(Pid());
    ASSERT_NE(options.box, nullptr);
    EXPECT_TRUE(checked(IDC_CHK_HIDE_ON_LOCK));
    EXPECT_TRUE(checked(IDC_CHK_HIDE_WHEN_IDLE));
    EXPECT_EQ(TextOf(item(IDC_TXT_IDLE_MINUTES)), L"25");
    ::PostMessageW(options.box, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(options.box); }));
}

// Murkwell.exe /showall and /hiddencount, as the uninstaller runs them: no window but the
// password prompt, and an exit code that says whether any listed folder is still hidden.

#include <gtest/gtest.h>

#include "commands/show_all_run.h"
#include "resources/resource_ids.h"
#include "tests/e2e/settings_fixture.h"
#include "tests/win/child_process.h"
#include "vault/folder_hider.h"

namespace {

constexpr DWORD kHiddenAndSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Runs a copy of the program with a command-line switch against real folders in `scratch` and the
// list in `programFolder`, then compares three things: the exit code, the folders on disk and the
// saved list.
class ShowAllTest : public StartupSettingsTest {
protected:
    void SetUp() override {
        StartupSettingsTest::SetUp();
        // The copy runs from the test's own folder, beside the data.dat that the tests prepare
        // there.
        ASSERT_TRUE(::CopyFileW(BuiltProgramPath().c_str(),
                                programFolder.PathOf(L"Murkwell.exe").c_str(), FALSE));
    }

    // A folder as the program leaves it hidden: renamed, hidden and system.
    void MakeHiddenFolder(const std::wstring& name) {
        // The suffix is the same each time so that the tests can name the hidden folder: Tax lies
        // on disk as TaxHIDDEN123456.
        const std::wstring hidden = name + L"HIDDEN123456";
        scratch.MakeFolder(hidden);
        ::SetFileAttributesW(scratch.PathOf(hidden).c_str(), kHiddenAndSystem);
    }

    // Starts the program in its folder with `switchText`; the process.
    UniqueKernelHandle Start(const wchar_t* switchText) {
        // CreateProcessW may write into its command line, so it gets a string of its own rather
        // than a literal. The quotes keep a path with spaces together as one argument.
        std::wstring commandLine =
            L"\"" + programFolder.PathOf(L"Murkwell.exe") + L"\" " + switchText;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              programFolder.Path().c_str(), &startup, &info)) {
            // An empty handle is how a failed start reaches ExitCodeOf, which turns it into -1.
            return UniqueKernelHandle();
        }
        ::CloseHandle(info.hThread);
        // Kept for WaitForDialog, which looks for the prompt by process. Each Start overwrites it,
        // so it stands for the latest run only.
        m_processId = info.dwProcessId;
        return UniqueKernelHandle(info.hProcess);
    }

    // Returns -1 when the process did not start or has not ended within the timeout, so that
    // neither case passes for an exit code of 0.
    int ExitCodeOf(const UniqueKernelHandle& process, DWORD timeoutMs = 20000) {
        if (!process || ::WaitForSingleObject(process.Get(), timeoutMs) != WAIT_OBJECT_0) {
            return -1;
        }
        DWORD code = 0;
        ::GetExitCodeProcess(process.Get(), &code);
        return static_cast<int>(code);
    }

    // Waits for the end of the run, so a test that has to answer the prompt calls Start and
    // ExitCodeOf separately instead.
    int Run(const wchar_t* switchText) { return ExitCodeOf(Start(switchText)); }

    // All three must hold: the plain name is back, the hidden name is gone, and neither of the two
    // attributes is left. With only one of them cleared the masked value is not 0 and the folder
    // does not count as shown.
    bool ShownAgain(const std::wstring& name) {
        return scratch.Exists(name) && !scratch.Exists(name + L"HIDDEN123456") &&
               (scratch.Attributes(name) & kHiddenAndSystem) == 0;
    }

    DWORD m_processId = 0;
};

TEST_F(ShowAllTest, RevealsEveryListedFolderAndSavesTheList) {
    MakeHiddenFolder(L"Tax");
    MakeHiddenFolder(L"Photos");
    // A batch cut short: listed as visible, hidden on disk.
    MakeHiddenFolder(L"Letters");
    PrepareList({{Scratch(L"Tax"), "Hidden"},
                 {Scratch(L"Photos"), "Hidden"},
                 {Scratch(L"Letters"), "Visible"}});

    // Three and not two: Letters is listed as visible, so only a look at the disk can find it
    // hidden.
    EXPECT_EQ(Run(L"/hiddencount"), 3);
    EXPECT_EQ(Run(L"/showall"), kShowAllEveryFolderVisible);

    for (const wchar_t* name : {L"Tax", L"Photos", L"Letters"}) {
        EXPECT_TRUE(ShownAgain(name)) << Narrow(name);
    }
    // Compared as a whole vector, so the order of the entries must survive the run as well as
    // their new states.
    EXPECT_EQ(SavedList(), (std::vector<StoredEntry>{{Scratch(L"Tax"), "Visible"},
                                                     {Scratch(L"Photos"), "Visible"},
                                                     {Scratch(L"Letters"), "Visible"}}));
    EXPECT_EQ(Run(L"/hiddencount"), 0);
    // Again, with nothing left to do: still done.
    EXPECT_EQ(Run(L"/showall"), kShowAllEveryFolderVisible);
}

// One folder that can't be renamed must not stop the others: Tax is shown and saved as visible,
// while Busy keeps both its hidden name and its entry, so that a later run can still find it.
TEST_F(ShowAllTest, AFolderHeldOpenKeepsItsEntryHiddenAndTheRunFailed) {
    MakeHiddenFolder(L"Tax");
    MakeHiddenFolder(L"Busy");
    PrepareList({{Scratch(L"Tax"), "Hidden"}, {Scratch(L"Busy"), "Hidden"}});
    // The folder is held by a separate process, as another program would hold it, and stays held
    // until the Kill below.
    ChildProcess holder(L"hold", scratch.PathOf(L"BusyHIDDEN123456"));
    ASSERT_TRUE(holder.Running());
    ::Sleep(300);  // let it open the folder

    EXPECT_EQ(Run(L"/showall"), kShowAllSomeStillHidden);

    EXPECT_TRUE(ShownAgain(L"Tax"));
    EXPECT_TRUE(scratch.Exists(L"BusyHIDDEN123456"));
    EXPECT_EQ(SavedList(), (std::vector<StoredEntry>{{Scratch(L"Tax"), "Visible"},
                                                     {Scratch(L"Busy"), "Hidden"}}));
    holder.Kill();
    // Letting go of the folder does not show it; it still counts as hidden until another /showall.
    EXPECT_EQ(Run(L"/hiddencount"), 1);
}

TEST_F(ShowAllTest, AsksThePasswordWhenTheStartDoes) {
    MakeHiddenFolder(L"Tax");
    PrepareList({{Scratch(L"Tax"), "Hidden"}});
    SetString(HKEY_CURRENT_USER, kUserKeyPath, L"chkPassword", L"1");
    SetPassword("Open sesame");
    // The file's bytes are kept, not the parsed list, so that any change to its contents is
    // noticed.
    const std::string listBefore = programFolder.ReadFile(L"data.dat");

    // Unattended (a silent uninstall): no prompt waits for anyone; nothing is shown.
    EXPECT_EQ(Run(L"/showall /unattended"), kShowAllNoPassword);
    EXPECT_TRUE(scratch.Exists(L"TaxHIDDEN123456"));
    EXPECT_EQ(programFolder.ReadFile(L"data.dat"), listBefore);
    {
        // Cancelled: nothing changes.
        const UniqueKernelHandle process = Start(L"/showall");
        // The process is still running here, waiting at its prompt; its exit code can be read only
        // after the prompt is answered.
        const SeenBox prompt = WaitForDialog(m_processId);
        ASSERT_NE(prompt.box, nullptr);
        EXPECT_EQ(prompt.title, L"Password Required");
        ::PostMessageW(prompt.box, WM_COMMAND, IDCANCEL, 0);
        // Cancelling gives the same exit code as the unattended run, so the caller sees one result
        // for a password that was not given.
        EXPECT_EQ(ExitCodeOf(process), kShowAllNoPassword);
        EXPECT_TRUE(scratch.Exists(L"TaxHIDDEN123456"));
        EXPECT_EQ(programFolder.ReadFile(L"data.dat"), listBefore);
    }
    {
        // The right password: shown.
        const UniqueKernelHandle process = Start(L"/showall");
        const SeenBox prompt = WaitForDialog(m_processId);
        ASSERT_NE(prompt.box, nullptr);
        // The text must be in the field before IDOK is posted, since that is when the prompt reads
        // it.
        TypeIntoPrompt(prompt.box, L"Open sesame");
        ::PostMessageW(prompt.box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(ExitCodeOf(process), kShowAllEveryFolderVisible);
        EXPECT_TRUE(ShownAgain(L"Tax"));
    }
}

TEST_F(ShowAllTest, LeavesTheListAloneWhileTheProgramRuns) {
    MakeHiddenFolder(L"Tax");
    PrepareList({{Scratch(L"Tax"), "Hidden"}});
    Launch();
    ASSERT_NE(program->WaitForWindow(kMainWindowClass), nullptr);
    window = program->WaitForWindow(kMainWindowClass);

    // With the program open, /showall leaves the folder hidden and reports it with the same exit
    // code as a folder that could not be renamed.
    EXPECT_EQ(Run(L"/showall"), kShowAllSomeStillHidden);
    EXPECT_TRUE(scratch.Exists(L"TaxHIDDEN123456"));
    EXPECT_EQ(Run(L"/hiddencount"), 1);  // reading is harmless
}

// An emptied data.dat beside a backup that lists two hidden folders: the count finds both and
// writes nothing, and /showall shows both. A data.dat with the hidden and system attributes is
// still the list.
TEST_F(ShowAllTest, AnEmptyListBesideItsBackupOrAHiddenListFileStrandsNothing) {
    MakeHiddenFolder(L"Tax");
    MakeHiddenFolder(L"Photos");
    PrepareList({{Scratch(L"Tax"), "Hidden"}, {Scratch(L"Photos"), "Hidden"}});
    // Read before the move, to show later that counting left the backup as it was.
    const std::string backup = programFolder.ReadFile(L"data.dat");
    ASSERT_TRUE(::MoveFileW(programFolder.PathOf(L"data.dat").c_str(),
                            programFolder.PathOf(L"data.bak").c_str()));
    // The list file exists but holds nothing, which is a different case from a missing one.
    programFolder.WriteFile(L"data.dat", "");

    EXPECT_EQ(Run(L"/hiddencount"), 2);
    EXPECT_EQ(programFolder.ReadFile(L"data.dat"), "");
    EXPECT_EQ(programFolder.ReadFile(L"data.bak"), backup);
    EXPECT_EQ(Run(L"/showall"), kShowAllEveryFolderVisible);
    EXPECT_TRUE(ShownAgain(L"Tax"));
    EXPECT_TRUE(ShownAgain(L"Photos"));
    // Both entries are in the saved list again, although data.dat was empty when the run began.
    EXPECT_EQ(SavedList().size(), 2u);

    MakeHiddenFolder(L"Letters");
    // A new list with a single entry. The backup is deleted next, so the count of 1 below has to
    // come from data.dat itself.
    PrepareList({{Scratch(L"Letters"), "Hidden"}});
    ::DeleteFileW(programFolder.PathOf(L"data.bak").c_str());
    ASSERT_TRUE(::SetFileAttributesW(programFolder.PathOf(L"data.dat").c_str(), kHiddenAndSystem));
    EXPECT_EQ(Run(L"/hiddencount"), 1);
    EXPECT_EQ(Run(L"/showall"), kShowAllEveryFolderVisible);
    EXPECT_TRUE(ShownAgain(L"Letters"));
}

}  // namespace

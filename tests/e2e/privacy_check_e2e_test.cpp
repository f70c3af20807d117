// Murkwell.exe /check from a console: where a listed hidden folder can still be seen, a line a
// finding, and an exit code for scripts.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <shlwapi.h>
#include <algorithm>
#include <string>

#include "exposure/exposure_check.h"
#include "platform/com_ptr_win.h"
#include "platform/text_win.h"
#include "resources/resource_ids.h"
#include "shell/window/main_menu.h"
#include "tests/e2e/settings_fixture.h"
#include "tests/support/compound_file_builder.h"
#include "tests/win/jump_list_file.h"

namespace {

// Runs the program's exposure check as a console command, from the menu and as part of Hide,
// against traces planted where Windows would keep them: shortcuts, jump lists, sync roots and
// Explorer settings. These lie outside the scratch folders, so the fixture records or knows each
// of them and removes them after the test. A hidden folder has two names here: the list and the
// planted traces use its original path, while on disk it carries a suffix. The traces and the
// environment have to be in place before the program starts. Expected texts are mostly built with
// the program's own text functions, so the tests fix which findings appear and in what order.
constexpr wchar_t kSyncRootsKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\SyncRootManager";
// Lives under the current user, unlike the sync roots, which are registered for the whole machine.
// Tests set both Hidden and ShowSuperHidden to 1 to make Explorer show protected files.
constexpr wchar_t kExplorerKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";

// Adds to the settings fixture the traces that a hidden folder can leave elsewhere in the user's
// profile and registry, and takes them away again whatever the test did with them.
class PrivacyCheckTest : public StartupSettingsTest {
protected:
    // The base class goes first because the copy below needs its program folder. COM has to be
    // running on this thread before shortcuts can be made or the Recycle Bin listed.
    void SetUp() override {
        StartupSettingsTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
        // The check runs a copy that sits beside the prepared data.dat. FALSE lets the copy
        // replace a file already there.
        ASSERT_TRUE(::CopyFileW(BuiltProgramPath().c_str(),
                                programFolder.PathOf(L"Murkwell.exe").c_str(), FALSE));
        PWSTR recent = nullptr;
        // The flag creates the Recent folder if this user has none yet, so that shortcuts can be
        // saved into it.
        ASSERT_TRUE(
            SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Recent, KF_FLAG_CREATE, nullptr, &recent)));
        // Copies the path before the shell's buffer is freed on the next line.
        m_recent = recent;
        ::CoTaskMemFree(recent);
    }
    // Undoes everything a test may have planted, whether or not it did: deleting a missing file or
    // value simply fails and is ignored. COM is closed before the base class cleans up, the
    // reverse of the order in SetUp.
    void TearDown() override {
        for (const std::wstring& file : m_shortcuts) {
            ::DeleteFileW(file.c_str());
        }
        ::SetEnvironmentVariableW(L"OneDrive", nullptr);
        HKEY roots = nullptr;
        // Opens the same 64-bit view that the sync root was written to; a 32-bit test would
        // otherwise look in another place. Only the test's own subtree is deleted, so other
        // registered sync roots stay.
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSyncRootsKey, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                            &roots) == ERROR_SUCCESS) {
            ::RegDeleteTreeW(roots, L"Contoso!S-1-5-21-7!Personal");
            ::RegCloseKey(roots);
        }
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kExplorerKey, L"Hidden");
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kExplorerKey, L"ShowSuperHidden");
        ::CoUninitialize();
        StartupSettingsTest::TearDown();
    }

    // Builds by hand what Hide leaves on disk: the suffix and both attributes. "OneDrive\Tax"
    // becomes "OneDrive\TaxHIDDEN123456", while the list entry must be written without the suffix.
    void MakeHiddenFolder(const std::wstring& name) {
        scratch.MakeFolder(name + L"HIDDEN123456");
        ::SetFileAttributesW(scratch.PathOf(name + L"HIDDEN123456").c_str(),
                             FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    }

    // A shortcut in the user's Recent folder, as opening `target` leaves one.
    std::wstring RecentShortcutTo(const std::wstring& name, const std::wstring& target) {
        // Two interfaces of one shell object: the first takes the target, the second writes the
        // .lnk file.
        ComPtr<IShellLinkW> link;
        ComPtr<IPersistFile> file;
        EXPECT_TRUE(SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                                 IID_IShellLinkW, link.PutVoid())));
        // The target need not exist. The tests never create these files, and they name the folder
        // by its path from before it was hidden.
        link->SetPath(target.c_str());
        link->QueryInterface(IID_IPersistFile, file.PutVoid());
        const std::wstring path = m_recent + L"\\" + name;
        EXPECT_TRUE(SUCCEEDED(file->Save(path.c_str(), TRUE)));
        // Remembered for TearDown, which copes with a shortcut that the program has already moved
        // away.
        m_shortcuts.push_back(path);
        return path;
    }

    // The names of what the Recycle Bin holds, as the shell lists them.
    static std::vector<std::wstring> RecycleBinNames() {
        std::vector<std::wstring> names;
        ComPtr<IShellFolder> desktop;
        PIDLIST_ABSOLUTE binId = nullptr;
        ComPtr<IShellFolder> bin;
        ComPtr<IEnumIDList> items;
        // Each step needs the one before it, and the chain stops at the first that fails, giving
        // an empty list. The last step is compared with S_OK because S_FALSE, a success code,
        // means there is no enumerator to use.
        if (FAILED(::SHGetDesktopFolder(desktop.Put())) ||
            FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &binId)) ||
            FAILED(desktop->BindToObject(binId, nullptr, IID_IShellFolder, bin.PutVoid())) ||
            bin->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items.Put()) != S_OK) {
            ::CoTaskMemFree(binId);
            return names;
        }
        ::CoTaskMemFree(binId);
        PITEMID_CHILD item = nullptr;
        // Fetches one item at a time; at the end Next returns S_FALSE, which ends the loop. Each
        // item id belongs to the caller and is freed in its round, even when its name could not be
        // read.
        while (items->Next(1, &item, nullptr) == S_OK) {
            STRRET name{};
            wchar_t text[MAX_PATH] = {};
            if (SUCCEEDED(bin->GetDisplayNameOf(item, SHGDN_NORMAL, &name)) &&
                SUCCEEDED(::StrRetToBufW(&name, item, text, MAX_PATH))) {
                names.emplace_back(text);
            }
            ::CoTaskMemFree(item);
        }
        return names;
    }

    // Uses the copy in the program folder, with that folder as the working directory, and waits
    // for its exit code and output.
    ConsoleRun Check() {
        return RunWithOutputCaught(programFolder.PathOf(L"Murkwell.exe"), L"/check",
                                   programFolder.Path());
    }

    std::wstring m_recent;
    std::vector<std::wstring> m_shortcuts;
};

// Ends every line with CR LF, the last one too, so two lines "a" and "b" give "a\r\nb\r\n". A
// missing or extra line in the output therefore makes the comparison fail.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

}  // namespace

TEST_F(PrivacyCheckTest, SaysEachFindingOnALineAndExitsByWhatItFound) {
    scratch.MakeFolder(L"OneDrive");
    // The parent, made above, stands in for the sync folder that the OneDrive variable will name.
    MakeHiddenFolder(L"OneDrive\\Tax");
    MakeHiddenFolder(L"Diary");
    scratch.MakeFolder(L"Photos");
    PrepareList({{Scratch(L"OneDrive\\Tax"), "Hidden"},
                 {Scratch(L"Diary"), "Hidden"},
                 {Scratch(L"Photos"), "Visible"}});
    ::SetEnvironmentVariableW(L"OneDrive", scratch.PathOf(L"OneDrive").c_str());
    const std::wstring intoDiary =
        RecentShortcutTo(L"murkwell check notes.txt.lnk", scratch.PathOf(L"Diary\\notes.txt"));
    // Photos is listed as Visible, so this shortcut must not be reported.
    RecentShortcutTo(L"murkwell check photo.jpg.lnk", scratch.PathOf(L"Photos\\a.jpg"));  // shown
    // A program's jump list naming a file in the diary.
    const std::wstring jumpLists = m_recent + L"\\AutomaticDestinations";
    ::CreateDirectoryW(jumpLists.c_str(), nullptr);
    const std::wstring jumpList = jumpLists + L"\\murkwellcheck.automaticDestinations-ms";
    ASSERT_TRUE(WriteJumpList(jumpList, {scratch.PathOf(L"Diary\\letter.docx")}));
    m_shortcuts.push_back(jumpList);  // removed after the test
    const DWORD one = 1;
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kExplorerKey, L"Hidden", REG_DWORD, &one, sizeof(one));
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kExplorerKey, L"ShowSuperHidden", REG_DWORD, &one,
                      sizeof(one));

    const ConsoleRun found = Check();
    // The exit code says only that something was found; the lines say what.
    EXPECT_EQ(found.exitCode, kCheckFoundSome);
    // The setting concerns no folder in particular, so every field but the kind stays empty. The
    // findings below fill in just the fields that their kind uses.
    const Exposure explorer{ExposureKind::ExplorerShowsProtected, {}, {}, {}, {}};
    const Exposure synced{
        ExposureKind::SyncedFolder, Scratch(L"OneDrive\\Tax"), "OneDrive", {}, {}};
    const Exposure recent{
        ExposureKind::RecentItems, Scratch(L"Diary"), {}, {Narrow(intoDiary)}, {}};
    const Exposure named{
        ExposureKind::JumpListItems, Scratch(L"Diary"), {}, {}, {Narrow(jumpList)}};
    // The order is part of the check: the Explorer setting first, then the synced folder, the
    // Recent shortcut and the jump list.
    EXPECT_EQ(found.out, Lines({FindingLine(explorer), FindingLine(synced), FindingLine(recent),
                                FindingLine(named)}));
    // Read only: the shortcut and the jump list are where they were.
    EXPECT_NE(::GetFileAttributesW(intoDiary.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(::GetFileAttributesW(jumpList.c_str()), INVALID_FILE_ATTRIBUTES);

    // Nothing left to find.
    ::SetEnvironmentVariableW(L"OneDrive", nullptr);
    ::DeleteFileW(intoDiary.c_str());
    ::DeleteFileW(jumpList.c_str());
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kExplorerKey, L"ShowSuperHidden");
    // Taking away ShowSuperHidden is enough to end the Explorer finding, although Hidden is still
    // 1.
    const ConsoleRun clean = Check();
    EXPECT_EQ(clean.exitCode, kCheckNothingFound);
    EXPECT_EQ(clean.out, Lines({std::string(kNothingFoundLine)}));
}

// A jump list made to send its reader round one looping chain for every entry (1 MiB, entries by
// the thousand, each claiming 64 MB): /check ends at once, and a Hide in the first moments of a
// run, while the jump lists are still being read, leaves the window answering throughout.
TEST_F(PrivacyCheckTest, ACraftedJumpListNeitherHoldsUpTheCheckNorFreezesTheWindow) {
    // The first stream fills 2048 sectors of 512 bytes, 1 MiB in all, and gives the loop its
    // length. The 2000 small streams are only there for their directory entries.
    std::vector<CompoundStream> streams = {{"large", std::string(2048 * 512, 'x')}};
    for (int i = 0; i < 2000; ++i) {
        streams.push_back({std::to_string(i), "y"});
    }
    BuiltCompoundFile crafted = BuildCompoundFile(streams);
    // Starts at 1 to leave the large stream's own entry alone. Every other entry gets the large
    // stream's first sector as its start and 64 MB as its size.
    for (std::size_t i = 1; i < streams.size(); ++i) {
        Put32(crafted.bytes, crafted.entryAt[i] + 0x74, crafted.startOf[0]);
        Put32(crafted.bytes, crafted.entryAt[i] + 0x78, 64u << 20);
    }
    // Points the chain's last sector, number 2047 counted from its start, back to the first. A
    // reader that trusted the sizes would go round the 1 MiB loop 64 times for each entry, about
    // 125 GiB over 2000 entries.
    Put32(crafted.bytes, BuiltCompoundFile::FatEntryAt(crafted.startOf[0] + 2047),
          crafted.startOf[0]);
    const std::wstring jumpLists = m_recent + L"\\AutomaticDestinations";
    ::CreateDirectoryW(jumpLists.c_str(), nullptr);
    const std::wstring jumpList = jumpLists + L"\\murkwellcrafted.automaticDestinations-ms";
    {
        // The inner block closes the file before the program runs; while it is open without
        // sharing, the program could not read it.
        const UniqueFile file(
            ::CreateFileW(jumpList.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file);
        DWORD written = 0;
        ASSERT_TRUE(::WriteFile(file.Get(), crafted.bytes.data(),
                                static_cast<DWORD>(crafted.bytes.size()), &written, nullptr));
    }
    m_shortcuts.push_back(jumpList);  // removed after the test
    MakeHiddenFolder(L"Diary");
    scratch.MakeFolder(L"Photos");
    PrepareList({{Scratch(L"Diary"), "Hidden"}, {Scratch(L"Photos"), "Visible"}});

    // The check, from a script: it comes to its end (it took most of a minute before).
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // CreateProcessW may write to its command line, so it gets a modifiable string. The quotes
    // keep a path with spaces in one piece.
    std::wstring commandLine = L"\"" + programFolder.PathOf(L"Murkwell.exe") + L"\" /check";
    ASSERT_TRUE(::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                 CREATE_NO_WINDOW, nullptr, programFolder.Path().c_str(), &startup,
                                 &info));
    const UniqueKernelHandle checking(info.hProcess);
    ::CloseHandle(info.hThread);
    // Twenty seconds is the limit for the check. The call after it ends a check that is still
    // running, so that it does not go on beside the window started next, and has no effect on one
    // that has finished.
    EXPECT_EQ(::WaitForSingleObject(checking.Get(), 20000), WAIT_OBJECT_0);
    ::TerminateProcess(checking.Get(), 1);

    // Hide at once: the window keeps answering while the look goes on without it.
    Start();
    // Row 1 is Photos, the entry that is still Visible.
    SetRowChecked(list, 1, true);
    Click(IDC_CMD_HIDE);
    int unanswered = 0;
    // Thirty rounds with a pause of 100 ms watch the window for at least three seconds. A round
    // counts as unanswered if the window's thread takes no message within one second.
    for (int i = 0; i < 30; ++i) {
        DWORD_PTR answer = 0;
        if (::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer) == 0) {
            ++unanswered;
        }
        ::Sleep(100);
    }
    EXPECT_EQ(unanswered, 0);
    EXPECT_TRUE(WaitForStatus(L"Made 1 folders Hidden"));
    EXPECT_TRUE(scratch.Exists(L"PhotosHIDDEN123456"));
}

TEST_F(PrivacyCheckTest, AListThatCannotBeReadExitsWithTwo) {
    PrepareList({{"C:\\Tax", "Hidden"}});
    // Held open with no sharing, as a backup tool might.
    const UniqueFile holder(::CreateFileW(programFolder.PathOf(L"data.dat").c_str(), GENERIC_READ,
                                          0, nullptr, OPEN_EXISTING, 0, nullptr));
    // Without the lock the list would be readable and the test would say nothing about the
    // failure.
    ASSERT_TRUE(holder);
    const ConsoleRun run = Check();
    // An unreadable list has a code of its own, so a script cannot mistake it for a check that
    // found nothing.
    EXPECT_EQ(run.exitCode, kCheckListUnreadable);
    EXPECT_EQ(run.out, Lines({"The folder list could not be read."}));
}

TEST_F(PrivacyCheckTest, HideAsksAboutSyncedFoldersAndOffersTheirRecentShortcutsToTheRecycleBin) {
    scratch.MakeFolder(L"OneDrive");
    scratch.MakeFolder(L"OneDrive\\Tax");
    scratch.MakeFolder(L"Contoso");
    scratch.MakeFolder(L"Contoso\\Plans");
    scratch.MakeFolder(L"Photos");
    PrepareList({{Scratch(L"OneDrive\\Tax"), "Visible"},
                 {Scratch(L"Contoso\\Plans"), "Visible"},
                 {Scratch(L"Photos"), "Visible"}});
    ::SetEnvironmentVariableW(L"OneDrive", scratch.PathOf(L"OneDrive").c_str());  // inherited
    // A sync root registered with the system, as a provider's client registers it (in the
    // registry's native view, whichever build the test is).
    const std::wstring contoso = scratch.PathOf(L"Contoso");
    HKEY users = nullptr;
    // The provider's name in the finding, "Contoso", matches the part of this key before the first
    // exclamation mark. The value below holds the folder, and its size counts the closing null:
    // (length + 1) * 2 bytes.
    ASSERT_EQ(
        ::RegCreateKeyExW(HKEY_LOCAL_MACHINE,
                          (std::wstring(kSyncRootsKey) + L"\\Contoso!S-1-5-21-7!Personal"
                                                         L"\\UserSyncRoots")
                              .c_str(),
                          0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &users, nullptr),
        ERROR_SUCCESS);
    ::RegSetValueExW(users, L"S-1-5-21-7", 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(contoso.c_str()),
                     static_cast<DWORD>((contoso.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(users);
    // Counts by the start of the name, because the bin may already hold items from earlier runs
    // and the shell may show a name without its extension.
    const auto inTheBin = [] {
        const auto names = RecycleBinNames();
        return std::count_if(names.begin(), names.end(), [](const std::wstring& name) {
            return name.find(L"murkwell hide return") == 0;
        });
    };
    const auto inTheBinBefore = inTheBin();
    const std::wstring intoTax =
        RecentShortcutTo(L"murkwell hide return.pdf.lnk", scratch.PathOf(L"OneDrive\\Tax\\r.pdf"));
    const std::wstring intoPhotos =
        RecentShortcutTo(L"murkwell hide photo.jpg.lnk", scratch.PathOf(L"Photos\\a.jpg"));
    Start();
    Menu(IDM_SELECT_ALL);
    // Row 2 is the last of the three, so the click on Hide comes after all are ticked.
    ASSERT_TRUE(WaitUntil([&] { return ReadRows(list)[2].checked; }));

    // Both named in one question, whose buttons say what they do; Cancel: nothing is hidden.
    Click(IDC_CMD_HIDE);
    // Looks at the box without answering it, since the captions can be read only while it is open.
    const SeenBox asked = WaitForDialog(Pid());
    ASSERT_TRUE(asked.box);
    const auto caption = [&](int id) {
        wchar_t text[64] = {};
        ::GetDlgItemTextW(asked.box, id, text, static_cast<int>(std::size(text)));
        return std::wstring(text);
    };
    EXPECT_EQ(caption(IDYES), L"&Hide");
    EXPECT_EQ(caption(IDNO), L"&Always Hide");
    EXPECT_EQ(caption(IDCANCEL), L"Cancel");
    const SeenBox question = AnswerMessageBox(Pid(), IDCANCEL);
    EXPECT_EQ(question.title, L"Murkwell Demo");
    // Searching backwards from position 0 can match only at the very start, so the OneDrive
    // finding must open the question. The Contoso one may stand anywhere in it.
    EXPECT_EQ(question.text.rfind(
                  Widen(FindingLine(
                      {ExposureKind::SyncedFolder, Scratch(L"OneDrive\\Tax"), "OneDrive", {}, {}})),
                  0),
              0u)
        << Narrow(question.text);
    EXPECT_NE(question.text.find(Widen(FindingLine(
                  {ExposureKind::SyncedFolder, Scratch(L"Contoso\\Plans"), "Contoso", {}, {}}))),
              std::wstring::npos)
        << Narrow(question.text);
    ::Sleep(500);
    // The original names still exist, so Cancel stopped the hide for all three, including Photos,
    // which the question did not concern.
    EXPECT_TRUE(scratch.Exists(L"OneDrive\\Tax"));
    EXPECT_TRUE(scratch.Exists(L"Contoso\\Plans"));
    EXPECT_TRUE(scratch.Exists(L"Photos"));

    // Hide: all hidden, then the shortcuts into the hidden folders are offered, and Yes
    // recycles them.
    Click(IDC_CMD_HIDE);
    // Yes is the button labelled Hide. The next box is the offer about shortcuts, a separate
    // question with its own Yes.
    AnswerMessageBox(Pid(), IDYES);
    const SeenBox offer = AnswerMessageBox(Pid(), IDYES);
    // Both shortcuts count, because Photos was hidden along with the synced folders.
    EXPECT_EQ(offer.text.rfind(L"2 recent items still point into the folders just hidden", 0), 0u)
        << Narrow(offer.text);
    ASSERT_TRUE(WaitForStatus(L"Made 3 folders Hidden"));
    EXPECT_TRUE(scratch.Exists(L"OneDrive\\TaxHIDDEN123456"));
    // The shortcuts leave the Recent folder apart from the status text, so they get their own
    // wait.
    EXPECT_TRUE(WaitUntil([&] {
        return ::GetFileAttributesW(intoTax.c_str()) == INVALID_FILE_ATTRIBUTES &&
               ::GetFileAttributesW(intoPhotos.c_str()) == INVALID_FILE_ATTRIBUTES;
    }));
    // In the Recycle Bin, not deleted outright: Wine keeps it in the desktop's trash.
    EXPECT_EQ(inTheBin(), inTheBinBefore + 1);
}

TEST_F(PrivacyCheckTest, AlwaysHideHidesAndAsksNoMoreAboutThatFolder) {
    scratch.MakeFolder(L"OneDrive");
    scratch.MakeFolder(L"OneDrive\\Tax");
    PrepareList({{Scratch(L"OneDrive\\Tax"), "Visible"}});
    ::SetEnvironmentVariableW(L"OneDrive", scratch.PathOf(L"OneDrive").c_str());
    Start();
    SetRowChecked(list, 0, true);
    Click(IDC_CMD_HIDE);
    // IDNO is the button labelled Always Hide, so this answer hides the folder as well as
    // remembering it.
    AnswerMessageBox(Pid(), IDNO);
    ASSERT_TRUE(WaitForStatus(L"Made 1 folders Hidden"));
    // The setting stores the original path followed by a bar, not the name with the suffix.
    EXPECT_EQ(settings_fixture::ReadString(HKEY_CURRENT_USER, settings_fixture::kUserKeyPath,
                                           L"HideWithoutAsking"),
              Widen(Scratch(L"OneDrive\\Tax")) + L"|");

    Click(IDC_CMD_SHOW);
    ASSERT_TRUE(WaitForStatus(L"Made 1 folders Visible"));
    Click(IDC_CMD_HIDE);
    // The same folder is hidden again from the same place, so only the remembered answer can keep
    // the question away. The status text below shows that the hide did go through.
    EXPECT_TRUE(NoDialogWithin(Pid(), 1500));
    ASSERT_TRUE(WaitForStatus(L"Made 1 folders Hidden"));
    EXPECT_TRUE(scratch.Exists(L"OneDrive\\TaxHIDDEN123456"));
}

TEST_F(PrivacyCheckTest, NoToTheOfferLeavesTheShortcutsAndShortcutsElsewhereAreNeverTouched) {
    scratch.MakeFolder(L"Diary");
    scratch.MakeFolder(L"Photos");
    PrepareList({{Scratch(L"Diary"), "Visible"}, {Scratch(L"Photos"), "Visible"}});
    const std::wstring intoDiary =
        RecentShortcutTo(L"murkwell keep notes.txt.lnk", scratch.PathOf(L"Diary\\notes.txt"));
    const std::wstring elsewhere =
        RecentShortcutTo(L"murkwell keep photo.jpg.lnk", scratch.PathOf(L"Photos\\a.jpg"));
    Start();
    // Photos is neither ticked nor hidden, so its shortcut is outside the offer, which speaks of
    // one item.
    SetRowChecked(list, 0, true);
    Click(IDC_CMD_HIDE);  // the diary alone: nothing about its place to ask
    const SeenBox offer = AnswerMessageBox(Pid(), IDNO);
    EXPECT_EQ(offer.text.rfind(L"1 recent item still points", 0), 0u) << Narrow(offer.text);
    ASSERT_TRUE(WaitForStatus(L"Made 1 folders Hidden"));
    ::Sleep(300);
    // No leaves even the offered shortcut in place. The pause above gives a wrong removal time to
    // show itself.
    EXPECT_NE(::GetFileAttributesW(intoDiary.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(::GetFileAttributesW(elsewhere.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PrivacyCheckTest, TheMenusPrivacyCheckExplainsEachFindingAndMovesTheShortcutsOnYes) {
    Start();
    Menu(IDM_PRIVACY_CHECK);
    const SeenBox nothing = AnswerMessageBox(Pid(), IDOK);
    EXPECT_EQ(Narrow(nothing.text), kNothingToCheckText);  // nothing hidden: nothing looked at
    // The program has to be closed here: a second copy would end at once, and a running one would
    // not see the environment variable set below.
    CloseAndWait(window);

    scratch.MakeFolder(L"OneDrive");
    MakeHiddenFolder(L"OneDrive\\Tax");
    MakeHiddenFolder(L"Diary");
    PrepareList({{Scratch(L"OneDrive\\Tax"), "Hidden"}, {Scratch(L"Diary"), "Hidden"}});
    ::SetEnvironmentVariableW(L"OneDrive", scratch.PathOf(L"OneDrive").c_str());
    const std::wstring intoDiary =
        RecentShortcutTo(L"murkwell menu notes.txt.lnk", scratch.PathOf(L"Diary\\notes.txt"));
    Start();
    Menu(IDM_PRIVACY_CHECK);
    // The menu puts the findings and the question about the shortcut into one box, so a single Yes
    // answers it.
    const SeenBox report = AnswerMessageBox(Pid(), IDYES);
    const Exposure synced{
        ExposureKind::SyncedFolder, Scratch(L"OneDrive\\Tax"), "OneDrive", {}, {}};
    const Exposure recent{
        ExposureKind::RecentItems, Scratch(L"Diary"), {}, {Narrow(intoDiary)}, {}};
    // Blank lines separate the explanations, and the question comes last. Its count is 1 because
    // just one shortcut points into a hidden folder.
    EXPECT_EQ(Narrow(report.text), FindingExplanation(synced) + "\r\n\r\n" +
                                       FindingExplanation(recent) + "\r\n\r\n" +
                                       RecycleFoundShortcutsQuestion(1));
    EXPECT_TRUE(WaitUntil(
        [&] { return ::GetFileAttributesW(intoDiary.c_str()) == INVALID_FILE_ATTRIBUTES; }));
    // The folders themselves are left as they were.
    EXPECT_TRUE(scratch.Exists(L"DiaryHIDDEN123456"));
    // Yes concerns the shortcuts alone; the synced folder is explained but not moved.
    EXPECT_TRUE(scratch.Exists(L"OneDrive\\TaxHIDDEN123456"));
}

TEST_F(PrivacyCheckTest, ExplorerShowingProtectedFilesIsSaidOnceWithoutStoppingAnything) {
    MakeHiddenFolder(L"Diary");
    PrepareList({{Scratch(L"Diary"), "Hidden"}});
    const DWORD one = 1;
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kExplorerKey, L"Hidden", REG_DWORD, &one, sizeof(one));
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kExplorerKey, L"ShowSuperHidden", REG_DWORD, &one,
                      sizeof(one));
    Start();
    const Exposure setting{ExposureKind::ExplorerShowsProtected, {}, {}, {}, {}};
    // The balloon comes some time after the start, so its text is polled. The whole text must
    // match, which rules out any other finding in it.
    EXPECT_TRUE(WaitUntil([&] { return BalloonText(Pid()) == Widen(FindingExplanation(setting)); }))
        << Narrow(BalloonText(Pid()));
    // No box waits for an answer, and the status bar keeps its own words.
    EXPECT_TRUE(NoDialogWithin(Pid(), 300));
    EXPECT_EQ(ReadStatusTotals(statusBar), L"1 folder, 1 hidden");
    // Ends this run so that the next one reads the changed setting afresh.
    CloseAndWait(window);

    // With Explorer's default view, nothing is said.
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kExplorerKey, L"ShowSuperHidden");
    Start();
    ::Sleep(1500);
    // That nothing is said can be checked only after giving a balloon time to appear. Hidden is
    // still 1 here, so that value alone must not bring the message.
    EXPECT_EQ(BalloonText(Pid()), L"");
}

// The real setup program under Wine, run silently as an administrator would: install, the
// shortcuts and the uninstall entry, an update over a list, and uninstalls that must not leave
// a folder hidden without its list.

#include <windows.h>

#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <set>
#include <vector>

#include "platform/com_ptr_win.h"
#include "platform/text_win.h"
#include "tests/e2e/main_window_fixture.h"
#include "tests/win/child_process.h"
#include "tests/win/registry_test_support.h"

namespace {

// Runs the setup and the uninstaller as child processes with /S, then looks at what they leave on
// disk, in the start menu and under the current user's registry. A typical test installs, plants a
// list and folders named and marked as hidden, uninstalls, and checks the folders, the list and
// the uninstall entry. The install places and registry keys belong to the real user and are shared
// between tests, so the fixture wipes them before and after a test, and two runs under one user
// would disturb each other. Setup and uninstaller report only through exit codes and these traces,
// which is why the helpers read files, shortcuts and registry values directly.
constexpr wchar_t kUninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Murkwell";
// Tested as a pair: hidden folders are made with both bits, and a folder counts as shown only when
// neither is left.
constexpr DWORD kHiddenAndSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Gives an empty string when the shell has no path for the id. The buffer is the caller's to free
// whether or not the call succeeded, so the free stands outside the test.
std::wstring KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::wstring result;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &path))) {
        result = path;
    }
    ::CoTaskMemFree(path);
    return result;
}

// True for a folder as well as a file, and the tests use it for both. A path whose attributes
// cannot be read counts as not there.
bool FileThere(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// An empty result stands both for an empty file and for one that could not be opened, so a test
// that needs the difference asks FileThere first.
std::string FileBytes(const std::wstring& path) {
    std::string bytes;
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return bytes;
    }
    char buffer[65536];
    DWORD read = 0;
    // At the end of a file ReadFile still succeeds but reads 0 bytes, so success alone would never
    // end the loop.
    while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    ::CloseHandle(file);
    return bytes;
}

// CREATE_ALWAYS empties an existing file first: the few bytes of "an older program" written over
// the real executable leave none of its tail behind.
void PutFile(const std::wstring& path, const std::string& bytes) {
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

// A missing value, or one that is not a string, comes back as "(none)", which equals no expected
// text and reads clearly in a failure message.
std::wstring UninstallValue(const wchar_t* name) {
    wchar_t text[1024] = {};
    // Counted in bytes, not characters: 2048 for the 1024 wide characters.
    DWORD size = sizeof(text);
    if (::RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_SZ, nullptr, text,
                       &size) != ERROR_SUCCESS) {
        return L"(none)";
    }
    return text;
}

// Asks only whether the key exists, whatever values it holds, so an entry that lost some of its
// values still counts as there.
bool UninstallEntryThere() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    ::RegCloseKey(key);
    return true;
}

// Where a shortcut points, read as the shell reads it.
std::wstring ShortcutTarget(const std::wstring& link) {
    // COM must already be running on this thread, which SetUp sees to. The two failure texts are
    // no possible target path, so a failed comparison tells which step went wrong.
    ComPtr<IShellLinkW> shortcut;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(shortcut.Put())))) {
        return L"(no shell link)";
    }
    ComPtr<IPersistFile> file;
    if (FAILED(shortcut->QueryInterface(IID_PPV_ARGS(file.Put()))) ||
        FAILED(file->Load(link.c_str(), STGM_READ))) {
        return L"(not loaded)";
    }
    wchar_t target[MAX_PATH] = {};
    // SLGP_RAWPATH asks for the path as stored in the link, with any environment variables left
    // unexpanded, so the comparison is with what the setup wrote.
    shortcut->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    return target;
}

// Holds the folders and helpers the install tests share. A test installs either into
// defaultFolder, by giving no folder, or into a subfolder of `chosen`; the folders to hide live
// apart in `folders`, so removing the program's folder cannot take them along.
class InstallTest : public ::testing::Test {
protected:
    TestFolder folders;  // the folders the user hid
    TestFolder chosen;   // a folder picked for the install
    // Must match the folder the setup picks when it gets no /D, because Install() without an
    // argument is checked here.
    std::wstring defaultFolder = KnownFolder(FOLDERID_LocalAppData) + L"\\Programs\\Murkwell";
    std::wstring startMenu = KnownFolder(FOLDERID_Programs) + L"\\Murkwell";

    void SetUp() override {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // Cleaned before the test too, since a run that was cut short never reached TearDown and
        // its leftovers would turn a first install into an update.
        Clean();
    }
    void TearDown() override {
        Clean();
        ::CoUninitialize();
    }
    // Removes the default install, its start menu folder and the registry traces. An install under
    // `chosen` is not touched here.
    void Clean() {
        ClearProgramRegistry();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kUninstallKey);
        RemoveTree(defaultFolder);
        RemoveTree(startMenu);
    }

    // The setup of the build under test: the 64-bit tests install the 64-bit setup.
    static std::wstring SetupProgram() { return FromUnixPath(MURKWELL_SETUP_FILE); }

    // Runs a command line to its end; its exit code, or -1.
    static int RunToEnd(std::wstring commandLine, DWORD timeoutMs = 60000) {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        // CreateProcessW may write into the command line it is given, so the string is taken by
        // value and passed as a writable buffer.
        if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &info)) {
            return -1;
        }
        ::CloseHandle(info.hThread);
        // Stays -1 unless the process ends within timeoutMs. One that takes longer is not ended
        // here, only its handle is closed.
        DWORD code = static_cast<DWORD>(-1);
        if (::WaitForSingleObject(info.hProcess, timeoutMs) == WAIT_OBJECT_0) {
            ::GetExitCodeProcess(info.hProcess, &code);
        }
        ::CloseHandle(info.hProcess);
        return static_cast<int>(code);
    }

    // With no folder the /D argument is left out and the setup decides where to install. Returns
    // the setup's exit code: 0 for done, 2 when the program is running and nothing was replaced.
    static int Install(const std::wstring& folder = {}) {
        std::wstring commandLine = L"\"" + SetupProgram() + L"\" /S";
        if (!folder.empty()) {
            commandLine += L" /D=" + folder;  // the last argument, unquoted, as NSIS wants it
        }
        return RunToEnd(commandLine);
    }

    // The uninstaller hands over to a copy of itself and ends: this waits for the copy's work.
    static bool Uninstall(const std::wstring& folder) {
        // This exit code is only that of the process started here; the removal itself may still be
        // going on, hence the wait below.
        if (RunToEnd(L"\"" + folder + L"\\Uninstall.exe\" /S") != 0) {
            return false;
        }
        // Both signs are needed, the uninstaller's file gone and the registry entry gone. True
        // does not mean the folder is gone: when the list is kept the folder stays, so tests check
        // that themselves.
        return WaitUntil(
            [&] { return !FileThere(folder + L"\\Uninstall.exe") && !UninstallEntryThere(); },
            60000);
    }

    // Imitates on disk what hiding does: "Tax" becomes TaxHIDDEN123456 with both attributes set.
    // The list, in contrast, names the folder by its plain path with the status "Hidden".
    void MakeHiddenFolder(const std::wstring& name) {
        const std::wstring hidden = name + L"HIDDEN123456";
        folders.MakeFolder(hidden);
        ::SetFileAttributesW(folders.PathOf(hidden).c_str(), kHiddenAndSystem);
    }

    // Needs the plain name back, the long name gone and both attributes cleared. A folder renamed
    // but still marked hidden would fail on the last test.
    bool ShownAgain(const std::wstring& name) {
        return folders.Exists(name) && !folders.Exists(name + L"HIDDEN123456") &&
               (folders.Attributes(name) & kHiddenAndSystem) == 0;
    }

    // Writes the list in the program's own file format, with paths turned from UTF-8 into the
    // system code page. The converted path is dereferenced without a test, so pass only paths that
    // code page can hold.
    static void WriteList(const std::wstring& file, const std::vector<StoredEntry>& entries) {
        SystemCodePage codePage;
        StoredList stored;
        for (const auto& entry : entries) {
            stored.entries.push_back({*codePage.FromUtf8(entry.path), entry.status});
        }
        PutFile(file, FormatListBytes(stored));
    }

    // Keeps the order of the list, so an expected {"Visible", "Hidden"} speaks of the first and
    // the second entry written.
    static std::vector<std::string> StatusesIn(const std::wstring& file) {
        std::vector<std::string> statuses;
        for (const auto& entry : ParseListBytes(FileBytes(file)).entries) {
            statuses.push_back(entry.status);
        }
        return statuses;
    }
};

TEST_F(InstallTest, ProgramAndSetupCarryTheirIconAndVersion) {
    // Loaded as data, so none of the program's code runs and only its resources can be reached.
    const HMODULE program =
        ::LoadLibraryExW(BuiltProgramPath().c_str(), nullptr,
                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    const HRSRC found = ::FindResourceW(program, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    const auto* group = static_cast<const BYTE*>(::LockResource(::LoadResource(program, found)));
    ASSERT_NE(group, nullptr);
    // GRPICONDIR: reserved, type, count; then 14-byte entries starting with width and height.
    const int count = group[4] | (group[5] << 8);
    std::set<int> sizes;
    for (int i = 0; i < count; ++i) {
        // The header takes 6 bytes and an entry 14, so the entry for i = 2 starts at byte 6 + 28 =
        // 34.
        const BYTE* entry = group + 6 + 14 * i;
        // Width is a single byte and cannot hold 256; the format stores 0 for it.
        const int width = entry[0] == 0 ? 256 : entry[0];
        // Compares the raw bytes, so a 256 by 256 image, stored as 0 and 0, passes as well.
        EXPECT_EQ(entry[0], entry[1]);              // square
        EXPECT_EQ(entry[6] | (entry[7] << 8), 32);  // bits a pixel
        sizes.insert(width);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 256}));
    for (const int size : {16, 32, 48, 256}) {
        // Has the system load the image itself, where the loop above read only the directory that
        // describes it.
        const HANDLE icon = ::LoadImageW(program, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0);
        EXPECT_NE(icon, nullptr) << size;
        ::DestroyIcon(static_cast<HICON>(icon));
    }
    ::FreeLibrary(program);

    const std::wstring setup = SetupProgram();
    DWORD ignored = 0;
    // The size is 0 for a file without version information, which leaves the block empty and stops
    // the test at the next line.
    std::vector<char> block(::GetFileVersionInfoSizeW(setup.c_str(), &ignored));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(
        ::GetFileVersionInfoW(setup.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"ProductName", L"Murkwell"},
        {L"CompanyName", L"Kestrelby"},
        {L"ProductVersion", L"1.03"},
    };
    for (const auto& [name, text] : expected) {
        void* value = nullptr;
        UINT length = 0;
        // The eight hex digits choose the table by language and code page; strings stored under
        // another table would not be found.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        ASSERT_TRUE(::VerQueryValueW(block.data(), query.c_str(), &value, &length)) << Narrow(name);
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), text);
    }
}

TEST_F(InstallTest, SilentInstallPutsTheProgramItsShortcutsAndItsUninstallEntryInPlace) {
    ASSERT_EQ(Install(), 0);

    for (const wchar_t* file : {L"Murkwell.exe", L"Help.chm", L"banner.html", L"Uninstall.exe"}) {
        EXPECT_TRUE(FileThere(defaultFolder + L"\\" + file)) << Narrow(file);
    }
    // Byte for byte against the build under test, so a setup packed with a stale program fails.
    EXPECT_EQ(FileBytes(defaultFolder + L"\\Murkwell.exe"), FileBytes(BuiltProgramPath()));
    EXPECT_EQ(ShortcutTarget(startMenu + L"\\Murkwell.lnk"), defaultFolder + L"\\Murkwell.exe");
    EXPECT_EQ(ShortcutTarget(startMenu + L"\\Readme-Help.lnk"), defaultFolder + L"\\Help.chm");

    EXPECT_EQ(UninstallValue(L"DisplayName"), L"Murkwell");
    EXPECT_EQ(UninstallValue(L"DisplayVersion"), L"1.03");
    EXPECT_EQ(UninstallValue(L"Publisher"), L"Kestrelby");
    EXPECT_EQ(UninstallValue(L"DisplayIcon"), defaultFolder + L"\\Murkwell.exe,0");
    EXPECT_EQ(UninstallValue(L"InstallLocation"), defaultFolder);
    EXPECT_EQ(UninstallValue(L"UninstallString"), L"\"" + defaultFolder + L"\\Uninstall.exe\"");
    EXPECT_EQ(UninstallValue(L"QuietUninstallString"),
              L"\"" + defaultFolder + L"\\Uninstall.exe\" /S");
    DWORD estimatedSize = 0;
    DWORD size = sizeof(estimatedSize);
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, L"EstimatedSize", RRF_RT_REG_DWORD,
                             nullptr, &estimatedSize, &size),
              ERROR_SUCCESS);
    // The entry covers the whole install, so it can be no less than the program alone. The
    // division rounds down: a program of 2,000,000 bytes asks for at least 1953.
    EXPECT_GE(estimatedSize, FileBytes(BuiltProgramPath()).size() / 1024);  // in KB

    {
        // The installed program starts and shows its window (without the help a first start
        // opens: the help viewer would hold the help file).
        ::RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Kestrelby\\Murkwell\\Settings",
                          L"showHelp", REG_SZ, L"0", sizeof(L"0"));
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        std::wstring commandLine = L"\"" + defaultFolder + L"\\Murkwell.exe\"";
        ASSERT_TRUE(::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                     nullptr, defaultFolder.c_str(), &startup, &info));
        ::CloseHandle(info.hThread);
        HWND window = nullptr;
        // The lambda stores the window and tests it in one go. Searching by process id keeps a
        // window of another running copy from being taken for this one.
        WaitUntil([&] { return (window = FindVisibleWindow(info.dwProcessId, kMainWindowClass)); },
                  20000);
        EXPECT_NE(window, nullptr);
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        // The program has to be gone before the uninstall below, since Windows does not delete the
        // file of a running executable.
        EXPECT_EQ(::WaitForSingleObject(info.hProcess, 15000), WAIT_OBJECT_0);
        ::CloseHandle(info.hProcess);
    }

    ASSERT_TRUE(Uninstall(defaultFolder));
    EXPECT_FALSE(FileThere(defaultFolder));
    EXPECT_FALSE(FileThere(startMenu));
}

TEST_F(InstallTest, AnUpdateKeepsTheListAndNeverReplacesARunningProgram) {
    const std::wstring folder = chosen.PathOf(L"Murkwell");
    ASSERT_EQ(Install(folder), 0);
    EXPECT_EQ(UninstallValue(L"InstallLocation"), folder);
    WriteList(folder + L"\\data.dat", {{"C:\\Data\\Tax", "Hidden"}, {"C:\\Data\\Old", "Visible"}});
    // Four extra bytes make the backup differ from the list, so a setup that copied one over the
    // other would be noticed.
    PutFile(folder + L"\\data.bak", FileBytes(folder + L"\\data.dat") + "\xC3\xE8\x8D\x8A");
    const std::string list = FileBytes(folder + L"\\data.dat");
    const std::string backup = FileBytes(folder + L"\\data.bak");
    PutFile(folder + L"\\Murkwell.exe", "an older program");

    ASSERT_EQ(Install(folder), 0);
    EXPECT_EQ(FileBytes(folder + L"\\Murkwell.exe"), FileBytes(BuiltProgramPath()));
    EXPECT_EQ(FileBytes(folder + L"\\data.dat"), list);
    EXPECT_EQ(FileBytes(folder + L"\\data.bak"), backup);

    // With the program running, a silent update stops with exit code 2 and replaces nothing.
    ::RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Kestrelby\\Murkwell\\Settings", L"showHelp",
                      REG_SZ, L"0", sizeof(L"0"));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    std::wstring commandLine = L"\"" + folder + L"\\Murkwell.exe\"";
    ASSERT_TRUE(::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 folder.c_str(), &startup, &info));
    ::CloseHandle(info.hThread);
    HWND window = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (window = FindVisibleWindow(info.dwProcessId, kMainWindowClass)); }, 20000));
    // Marks a file that the running program does not lock by running. Had the setup skipped only
    // the locked executable and gone on, this text would be replaced.
    PutFile(folder + L"\\Help.chm", "an older help file");
    EXPECT_EQ(Install(folder), 2);
    EXPECT_EQ(FileBytes(folder + L"\\Help.chm"), "an older help file");
    // A wait of 0 ms only asks for the state: WAIT_TIMEOUT means the program still runs, so the
    // setup did not close it.
    EXPECT_EQ(::WaitForSingleObject(info.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(::WaitForSingleObject(info.hProcess, 15000), WAIT_OBJECT_0);
    ::CloseHandle(info.hProcess);
    // Read once more after the program has closed, so a start and a close are covered as well as
    // the refused update.
    EXPECT_EQ(FileBytes(folder + L"\\data.dat"), list);
}

TEST_F(InstallTest, SilentUninstallShowsEveryHiddenFolderBeforeRemovingTheProgram) {
    const std::wstring folder = chosen.PathOf(L"Murkwell");
    ASSERT_EQ(Install(folder), 0);
    // Two folders, so an uninstaller that stopped after the first one would be caught.
    MakeHiddenFolder(L"Tax");
    MakeHiddenFolder(L"Photos");
    WriteList(folder + L"\\data.dat",
              {{folders.Utf8PathOf(L"Tax"), "Hidden"}, {folders.Utf8PathOf(L"Photos"), "Hidden"}});

    ASSERT_TRUE(Uninstall(folder));

    EXPECT_TRUE(ShownAgain(L"Tax"));
    EXPECT_TRUE(ShownAgain(L"Photos"));
    EXPECT_FALSE(FileThere(folder));  // the list went with the program: nothing was left hidden
}

// A list emptied (by a damaged save, or by hand) beside a backup that still lists hidden
// folders: the uninstaller counts the backup's and shows them, and never deletes a list that
// names a folder still hidden.
TEST_F(InstallTest, UninstallWithAnEmptyListShowsWhatItsBackupListsHidden) {
    const std::wstring folder = chosen.PathOf(L"Murkwell");
    ASSERT_EQ(Install(folder), 0);
    MakeHiddenFolder(L"Tax");
    MakeHiddenFolder(L"Photos");
    WriteList(folder + L"\\data.bak",
              {{folders.Utf8PathOf(L"Tax"), "Hidden"}, {folders.Utf8PathOf(L"Photos"), "Hidden"}});
    // The list is present but has no entries, which is a different case from a missing file: the
    // uninstaller must look at the backup even though a list can be read.
    WriteList(folder + L"\\data.dat", {});

    ASSERT_TRUE(Uninstall(folder));

    EXPECT_TRUE(ShownAgain(L"Tax"));
    EXPECT_TRUE(ShownAgain(L"Photos"));
    EXPECT_FALSE(FileThere(folder));  // removed only once nothing it listed was still hidden
}

// A silent uninstall has no one to give the password the program asks before it shows folders:
// nothing waits for it; the list is kept, and the log left in the folder says why.
TEST_F(InstallTest, ASilentUninstallWithAPasswordSetNeverWaitsAndKeepsTheList) {
    const std::wstring folder = chosen.PathOf(L"Murkwell");
    ASSERT_EQ(Install(folder), 0);
    MakeHiddenFolder(L"Tax");
    WriteList(folder + L"\\data.dat", {{folders.Utf8PathOf(L"Tax"), "Hidden"}});
    ::RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Kestrelby\\Murkwell\\Settings", L"chkPassword",
                      REG_SZ, L"1", sizeof(L"1"));

    // A prompt waiting for an answer would show here: after 60 seconds RunToEnd gives up with -1
    // and Uninstall returns false.
    ASSERT_TRUE(Uninstall(folder));

    EXPECT_TRUE(folders.Exists(L"TaxHIDDEN123456"));
    EXPECT_FALSE(FileThere(folder + L"\\Murkwell.exe"));
    // The entry must still say "Hidden", because the folder still carries its hidden name and this
    // list is what tells a later install about it.
    EXPECT_EQ(StatusesIn(folder + L"\\data.dat"), std::vector<std::string>{"Hidden"});
    const std::string log = FileBytes(folder + L"\\Uninstall log.txt");
    EXPECT_NE(log.find("no one was there to give it"), std::string::npos) << log;
    EXPECT_NE(log.find("The list is kept"), std::string::npos) << log;
}

TEST_F(InstallTest, UninstallKeepsTheListWhenAFolderCannotBeShown) {
    const std::wstring folder = chosen.PathOf(L"Murkwell");
    ASSERT_EQ(Install(folder), 0);
    MakeHiddenFolder(L"Tax");
    MakeHiddenFolder(L"Busy");
    WriteList(folder + L"\\data.dat",
              {{folders.Utf8PathOf(L"Tax"), "Hidden"}, {folders.Utf8PathOf(L"Busy"), "Hidden"}});
    // Another process keeps Busy open, which stops it from being renamed back while Tax can still
    // be shown.
    ChildProcess holder(L"hold", folders.PathOf(L"BusyHIDDEN123456"));
    ASSERT_TRUE(holder.Running());
    ::Sleep(300);  // let it open the folder

    ASSERT_TRUE(Uninstall(folder));

    EXPECT_TRUE(ShownAgain(L"Tax"));
    EXPECT_TRUE(folders.Exists(L"BusyHIDDEN123456"));
    EXPECT_FALSE(FileThere(folder + L"\\Murkwell.exe"));
    ASSERT_TRUE(FileThere(folder + L"\\data.dat"));
    // The kept list is brought up to date entry by entry: Tax was shown and now says "Visible",
    // Busy could not be and stays "Hidden".
    EXPECT_EQ(StatusesIn(folder + L"\\data.dat"), (std::vector<std::string>{"Visible", "Hidden"}));
    // Has to come before /showall below, or Busy would still be held and could not be shown.
    holder.Kill();

    // Installed there again, the program shows what is left.
    ASSERT_EQ(Install(folder), 0);
    EXPECT_EQ(RunToEnd(L"\"" + folder + L"\\Murkwell.exe\" /showall"), 0);
    EXPECT_TRUE(ShownAgain(L"Busy"));
    ASSERT_TRUE(Uninstall(folder));
    // With Busy shown, the list names nothing hidden any more, so this time it goes together with
    // the folder.
    EXPECT_FALSE(FileThere(folder));
}

#ifdef _WIN64
// The machine an executable was built for, from its PE header; 0 when it is not one.
WORD MachineOf(const std::wstring& exe) {
    const std::string bytes = FileBytes(exe);
    // The DOS header is 0x40 bytes long and its last four hold the offset of the PE header;
    // anything shorter has no such field to read.
    if (bytes.size() < 0x40) {
        return 0;
    }
    // Plain char may be signed, and a byte of 0x80 or more would then spread ones over the higher
    // bits when the parts are joined.
    const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    // Little-endian: the bytes F8 00 00 00 give offset 248. The top byte is widened before its
    // shift so that it cannot run into the sign bit of an int.
    const std::size_t header =
        byteAt(0x3c) | byteAt(0x3d) << 8 | byteAt(0x3e) << 16 | std::size_t{byteAt(0x3f)} << 24;
    // Six bytes are needed from here, four of signature and two of machine. The length 4 is
    // spelled out because the signature ends in two zero bytes, where a plain literal would be
    // cut.
    if (header + 6 > bytes.size() || bytes.compare(header, 4, std::string("PE\0\0", 4)) != 0) {
        return 0;
    }
    // Low byte first: 64 86 gives 0x8664, the AMD64 machine, and 4C 01 gives 0x014C, the I386 one.
    return static_cast<WORD>(byteAt(header + 4) | byteAt(header + 5) << 8);
}

// The 32-bit program installed by its setup (laid out as that setup leaves it where this host
// starts no 32-bit process), then the 64-bit setup over it: an update that keeps the list and
// the settings, after which the 64-bit program reads the 32-bit program's list.
TEST_F(InstallTest, The64BitSetupOverA32BitInstallIsAnUpdateThatKeepsEverything) {
    const std::wstring program32 = FromUnixPath(MURKWELL_PROGRAM_32);
    if (!FileThere(program32)) {
        GTEST_SKIP() << "the 32-bit build was not built (MURKWELL_ONLY_BUILD=64)";
    }
    // Neither setup is given a folder in this test, so both must arrive at the default one for the
    // second to be an update of the first.
    const std::wstring folder = defaultFolder;
    if (RunToEnd(L"\"" + FromUnixPath(MURKWELL_SETUP_FILE_32) + L"\" /S") == -1) {
        ASSERT_EQ(::SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr), ERROR_SUCCESS);
        ASSERT_TRUE(::CopyFileW(program32.c_str(), (folder + L"\\Murkwell.exe").c_str(), FALSE));
        // Puts down by hand the name, version and location values of the uninstall entry that the
        // 32-bit setup could not write because it did not start.
        for (const auto& [name, value] : {std::pair{L"DisplayName", std::wstring(L"Murkwell")},
                                          std::pair{L"DisplayVersion", std::wstring(L"1.03")},
                                          std::pair{L"InstallLocation", folder}}) {
            ::RegSetKeyValueW(HKEY_CURRENT_USER, kUninstallKey, name, REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        }
    }
    // Makes sure the starting point really is a 32-bit program; otherwise the AMD64 check after
    // the update would prove nothing.
    ASSERT_EQ(MachineOf(folder + L"\\Murkwell.exe"), IMAGE_FILE_MACHINE_I386);
    MakeHiddenFolder(L"Tax");
    WriteList(folder + L"\\data.dat",
              {{folders.Utf8PathOf(L"Tax"), "Hidden"}, {"C:\\Data\\Old", "Visible"}});
    // The backup is an exact copy here, so the one snapshot in `list` serves to check both files
    // after the update.
    PutFile(folder + L"\\data.bak", FileBytes(folder + L"\\data.dat"));
    const std::string list = FileBytes(folder + L"\\data.dat");
    const std::wstring settingsKey = L"Software\\Kestrelby\\Murkwell\\Settings";
    ::RegSetKeyValueW(HKEY_CURRENT_USER, settingsKey.c_str(), L"chkHotkeyHide", REG_SZ, L"1",
                      sizeof(L"1"));

    ASSERT_EQ(Install(), 0);
    EXPECT_EQ(MachineOf(folder + L"\\Murkwell.exe"), IMAGE_FILE_MACHINE_AMD64);
    EXPECT_EQ(UninstallValue(L"InstallLocation"), folder);
    EXPECT_EQ(FileBytes(folder + L"\\data.dat"), list);
    EXPECT_EQ(FileBytes(folder + L"\\data.bak"), list);
    wchar_t hotkey[8] = {};
    DWORD size = sizeof(hotkey);
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, settingsKey.c_str(), L"chkHotkeyHide",
                             RRF_RT_REG_SZ, nullptr, hotkey, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(hotkey, L"1");

    // The exit code is the number of hidden entries: of Tax "Hidden" and Old "Visible" one counts,
    // so 1 shows that the new program could read the existing list.
    EXPECT_EQ(RunToEnd(L"\"" + folder + L"\\Murkwell.exe\" /hiddencount"), 1);
    // Counting must only read: the list has to be unchanged to the byte afterwards.
    EXPECT_EQ(FileBytes(folder + L"\\data.dat"), list);
    ASSERT_TRUE(Uninstall(folder));
    EXPECT_TRUE(ShownAgain(L"Tax"));
    EXPECT_FALSE(FileThere(folder));
}
#endif

}  // namespace

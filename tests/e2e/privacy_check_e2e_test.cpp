// Murkwell.exe /check from a console: where a listed hidden folder can still be seen, a line a
// finding, and an exit code for scripts.

#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

#include "platform/com_ptr_win.h"
#include "platform/text_win.h"
#include "resources/resource_ids.h"
#include "tests/e2e/settings_fixture.h"
#include "vault/exposure_check.h"

namespace {

constexpr wchar_t kExplorerKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";

class PrivacyCheckTest : public StartupSettingsTest {
protected:
    void SetUp() override {
        StartupSettingsTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
        ASSERT_TRUE(::CopyFileW(BuiltProgramPath().c_str(),
                                programFolder.PathOf(L"Murkwell.exe").c_str(), FALSE));
        PWSTR recent = nullptr;
        ASSERT_TRUE(
            SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Recent, KF_FLAG_CREATE, nullptr, &recent)));
        m_recent = recent;
        ::CoTaskMemFree(recent);
    }
    void TearDown() override {
        for (const std::wstring& file : m_shortcuts) {
            ::DeleteFileW(file.c_str());
        }
        ::SetEnvironmentVariableW(L"OneDrive", nullptr);
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kExplorerKey, L"Hidden");
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kExplorerKey, L"ShowSuperHidden");
        ::CoUninitialize();
        StartupSettingsTest::TearDown();
    }

    void MakeHiddenFolder(const std::wstring& name) {
        scratch.MakeFolder(name + L"HIDDEN123456");
        ::SetFileAttributesW(scratch.PathOf(name + L"HIDDEN123456").c_str(),
                             FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    }

    // A shortcut in the user's Recent folder, as opening `target` leaves one.
    std::wstring RecentShortcutTo(const std::wstring& name, const std::wstring& target) {
        ComPtr<IShellLinkW> link;
        ComPtr<IPersistFile> file;
        EXPECT_TRUE(SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                                 IID_IShellLinkW, link.PutVoid())));
        link->SetPath(target.c_str());
        link->QueryInterface(IID_IPersistFile, file.PutVoid());
        const std::wstring path = m_recent + L"\\" + name;
        EXPECT_TRUE(SUCCEEDED(file->Save(path.c_str(), TRUE)));
        m_shortcuts.push_back(path);
        return path;
    }

    ConsoleRun Check() {
        return RunWithOutputCaught(programFolder.PathOf(L"Murkwell.exe"), L"/check",
                                   programFolder.Path());
    }

    std::wstring m_recent;
    std::vector<std::wstring> m_shortcuts;
};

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
    MakeHiddenFolder(L"OneDrive\\Tax");
    MakeHiddenFolder(L"Diary");
    scratch.MakeFolder(L"Photos");
    PrepareList({{Scratch(L"OneDrive\\Tax"), "Hidden"},
                 {Scratch(L"Diary"), "Hidden"},
                 {Scratch(L"Photos"), "Visible"}});
    ::SetEnvironmentVariableW(L"OneDrive", scratch.PathOf(L"OneDrive").c_str());
    const std::wstring intoDiary =
        RecentShortcutTo(L"murkwell check notes.txt.lnk", scratch.PathOf(L"Diary\\notes.txt"));
    RecentShortcutTo(L"murkwell check photo.jpg.lnk", scratch.PathOf(L"Photos\\a.jpg"));  // shown
    const DWORD one = 1;
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kExplorerKey, L"Hidden", REG_DWORD, &one, sizeof(one));
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kExplorerKey, L"ShowSuperHidden", REG_DWORD, &one,
                      sizeof(one));

    const ConsoleRun found = Check();
    EXPECT_EQ(found.exitCode, kCheckFoundSome);
    const Exposure explorer{ExposureKind::ExplorerShowsProtected, {}, {}, {}};
    const Exposure synced{ExposureKind::SyncedFolder, Scratch(L"OneDrive\\Tax"), "OneDrive", {}};
    const Exposure recent{ExposureKind::RecentItems, Scratch(L"Diary"), {}, {Narrow(intoDiary)}};
    EXPECT_EQ(found.out, Lines({FindingLine(explorer), FindingLine(synced), FindingLine(recent)}));
    // Read only: the shortcut is where it was.
    EXPECT_NE(::GetFileAttributesW(intoDiary.c_str()), INVALID_FILE_ATTRIBUTES);

    // Nothing left to find.
    ::SetEnvironmentVariableW(L"OneDrive", nullptr);
    ::DeleteFileW(intoDiary.c_str());
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kExplorerKey, L"ShowSuperHidden");
    const ConsoleRun clean = Check();
    EXPECT_EQ(clean.exitCode, kCheckNothingFound);
    EXPECT_EQ(clean.out, Lines({std::string(kNothingFoundLine)}));
}

TEST_F(PrivacyCheckTest, AListThatCannotBeReadExitsWithTwo) {
    PrepareList({{"C:\\Tax", "Hidden"}});
    // Held open with no sharing, as a backup tool might.
    const UniqueFile holder(::CreateFileW(programFolder.PathOf(L"data.dat").c_str(), GENERIC_READ,
                                          0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    const ConsoleRun run = Check();
    EXPECT_EQ(run.exitCode, kCheckListUnreadable);
    EXPECT_EQ(run.out, Lines({"The folder list could not be read."}));
}

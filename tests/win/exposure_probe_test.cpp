// What the system says of where a hidden folder can still be seen, from a registry key, the
// environment and a Recent folder of the test's own.

#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exposure/exposure_lookout_win.h"
#include "exposure/exposure_probe_win.h"
#include "exposure/jump_list.h"
#include "platform/com_ptr_win.h"
#include "platform/text_win.h"
#include "tests/win/jump_list_file.h"
#include "tests/win/test_folder.h"

namespace {

const std::wstring kTestKey =
    L"Software\\MurkwellTests\\ExposureProbe" + std::to_wstring(::GetCurrentProcessId());

void SetRegistryText(const std::wstring& key, const wchar_t* name, const std::wstring& text) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, text.c_str(),
                      static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void SetRegistryOne(const std::wstring& key, const wchar_t* name) {
    const DWORD one = 1;
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_DWORD, &one, sizeof(one));
}

// A shortcut to `target` saved at `file`, as the shell makes them.
void MakeShortcut(const std::wstring& file, const std::wstring& target) {
    ComPtr<IShellLinkW> link;
    ASSERT_TRUE(SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                             IID_IShellLinkW, link.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(link->SetPath(target.c_str())));
    ComPtr<IPersistFile> saved;
    ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, saved.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(saved->Save(file.c_str(), TRUE)));
}

class ExposureProbeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr))); }
    void TearDown() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey.c_str());
        ::SetEnvironmentVariableW(L"OneDrive", nullptr);
        ::CoUninitialize();
    }

    ExposureProbe::Places TestPlaces() const {
        ExposureProbe::Places places;
        places.syncRootsRoot = HKEY_CURRENT_USER;
        places.syncRootsKey = kTestKey + L"\\SyncRootManager";
        places.explorerRoot = HKEY_CURRENT_USER;
        places.explorerKey = kTestKey + L"\\Advanced";
        places.recentFolder = scratch.PathOf(L"Recent");
        places.askTheSystem = false;
        return places;
    }

    std::vector<ExposureKind> KindsFor(ExposureProbe& probe, const std::wstring& name) {
        std::vector<ExposureKind> kinds;
        for (const Exposure& exposure : probe.Check(scratch.Utf8PathOf(name))) {
            kinds.push_back(exposure.kind);
        }
        return kinds;
    }

    TestFolder scratch;
};

}  // namespace

TEST_F(ExposureProbeTest, SyncRootsComeFromTheRegistryTheEnvironmentAndAreNamed) {
    SetRegistryText(kTestKey + L"\\SyncRootManager\\Contoso!S-1-5-21-1!Personal\\UserSyncRoots",
                    L"S-1-5-21-1", scratch.PathOf(L"Contoso"));
    // A provider key without user roots, and a root that is not text: skipped.
    SetRegistryText(kTestKey + L"\\SyncRootManager\\Empty!S-1", L"DisplayNameResource", L"x");
    SetRegistryOne(kTestKey + L"\\SyncRootManager\\Odd!S-1\\UserSyncRoots", L"S-1");
    ::SetEnvironmentVariableW(L"OneDrive", scratch.PathOf(L"OneDrive").c_str());

    ExposureProbe probe(TestPlaces());
    ASSERT_EQ(probe.SyncRoots().size(), 2u);
    const auto contoso = probe.Check(scratch.Utf8PathOf(L"Contoso\\Tax"));
    ASSERT_EQ(contoso.size(), 1u);
    EXPECT_EQ(contoso[0].kind, ExposureKind::SyncedFolder);
    EXPECT_EQ(contoso[0].provider, "Contoso");
    const auto oneDrive = probe.Check(scratch.Utf8PathOf(L"OneDrive\\Diary"));
    ASSERT_EQ(oneDrive.size(), 1u);
    EXPECT_EQ(oneDrive[0].provider, "OneDrive");
    EXPECT_TRUE(KindsFor(probe, L"Elsewhere").empty());
}

TEST_F(ExposureProbeTest, ExplorerShowingProtectedFilesIsReadFromItsSettings) {
    EXPECT_FALSE(ExplorerShowsHiddenFolders(ExposureProbe(TestPlaces()).Explorer()));  // no key
    SetRegistryOne(kTestKey + L"\\Advanced", L"Hidden");
    EXPECT_FALSE(ExplorerShowsHiddenFolders(ExposureProbe(TestPlaces()).Explorer()));
    SetRegistryOne(kTestKey + L"\\Advanced", L"ShowSuperHidden");
    EXPECT_TRUE(ExplorerShowsHiddenFolders(ExposureProbe(TestPlaces()).Explorer()));
}

TEST_F(ExposureProbeTest, RecentShortcutsAreReadByTheirTargetsAndADamagedOneIsLeftAlone) {
    scratch.MakeFolder(L"Recent");
    MakeShortcut(scratch.PathOf(L"Recent\\tax 2024.pdf.lnk"), scratch.PathOf(L"Tax\\tax 2024.pdf"));
    MakeShortcut(scratch.PathOf(L"Recent\\Tax.lnk"), scratch.PathOf(L"Tax"));
    MakeShortcut(scratch.PathOf(L"Recent\\Tax notes.lnk"), scratch.PathOf(L"Tax notes\\a.txt"));
    scratch.WriteFile(L"Recent\\damaged.lnk", std::string("L\0\0\0garbage", 11));

    ExposureProbe probe(TestPlaces());
    EXPECT_EQ(probe.Recent().size(), 4u);
    const auto found = probe.Check(scratch.Utf8PathOf(L"Tax"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, ExposureKind::RecentItems);
    std::vector<std::string> shortcuts = found[0].shortcuts;
    std::sort(shortcuts.begin(), shortcuts.end());
    EXPECT_EQ(shortcuts,
              (std::vector<std::string>{scratch.Utf8PathOf(L"Recent\\Tax.lnk"),
                                        scratch.Utf8PathOf(L"Recent\\tax 2024.pdf.lnk")}));
    // Read only: every shortcut is still there.
    EXPECT_TRUE(scratch.Exists(L"Recent\\damaged.lnk"));
    EXPECT_TRUE(scratch.Exists(L"Recent\\Tax.lnk"));
}

TEST_F(ExposureProbeTest, JumpListsAreReadByTheirEntriesTargetsAndNeverChanged) {
    scratch.MakeFolder(L"Recent");
    scratch.MakeFolder(L"Recent\\AutomaticDestinations");
    const std::wstring lists = L"Recent\\AutomaticDestinations\\";
    // A shortcut's header followed by rubbish: the link object cannot read it.
    const std::string damagedEntry =
        std::string(
            "\x4C\x00\x00\x00\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46",
            20) +
        std::string(120, '\xEE');
    ASSERT_TRUE(WriteJumpList(
        scratch.PathOf(lists + L"1b4dd67f29cb1962.automaticDestinations-ms"),
        {scratch.PathOf(L"Music\\song.mp3"), scratch.PathOf(L"Tax\\2024\\letter.docx"),
         scratch.PathOf(L"Tax\\receipt.pdf")},
        damagedEntry));
    ASSERT_TRUE(WriteJumpList(scratch.PathOf(lists + L"9b9cdc69c1c24e2b.automaticDestinations-ms"),
                              {scratch.PathOf(L"Music\\other.mp3")}));
    scratch.WriteFile(lists + L"damaged.automaticDestinations-ms", std::string(3000, 'x'));
    scratch.WriteFile(lists + L"notes.txt", "not a jump list");
    const std::string before =
        scratch.ReadFile(lists + L"1b4dd67f29cb1962.automaticDestinations-ms");
    // What the system wrote, the program's own reader takes apart: three shortcuts and the
    // damaged one, which only the link object finds wrong.
    EXPECT_EQ(JumpListLinks(before).size(), 4u);

    ShortcutTargetCache cache;
    for (int look = 0; look < 2; ++look) {  // the second look from what the first kept
        SCOPED_TRACE(look);
        ExposureProbe probe(TestPlaces(), &cache);
        const std::vector<RecentShortcut>& entries = probe.JumpListEntries();
        EXPECT_EQ(entries.size(), 4u);  // the damaged entry and the damaged file give none
        const auto found = probe.Check(scratch.Utf8PathOf(L"Tax"));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].kind, ExposureKind::JumpListItems);
        EXPECT_EQ(found[0].jumpLists, std::vector<std::string>{scratch.Utf8PathOf(
                                          lists + L"1b4dd67f29cb1962.automaticDestinations-ms")});
        EXPECT_TRUE(found[0].shortcuts.empty());
        EXPECT_EQ(probe.Check(scratch.Utf8PathOf(L"Music")).size(), 1u);
        EXPECT_TRUE(probe.Check(scratch.Utf8PathOf(L"Letters")).empty());
    }
    EXPECT_EQ(cache.byJumpList.size(), 3u);
    // Read only: the files are as they were.
    EXPECT_TRUE(scratch.ReadFile(lists + L"1b4dd67f29cb1962.automaticDestinations-ms") == before);
    EXPECT_EQ(scratch.ReadFile(lists + L"damaged.automaticDestinations-ms"),
              std::string(3000, 'x'));
}

TEST_F(ExposureProbeTest, AFolderIsOnItsParentsDriveAndEachDriveIsAskedForItself) {
    scratch.MakeFolder(L"Tax");
    scratch.MakeFolder(L"Diary");
    ExposureProbe probe(TestPlaces());
    const DriveFacts tax = probe.DriveOf(scratch.Utf8PathOf(L"Tax"));
    EXPECT_EQ(tax.kind, DriveKind::Fixed);
    EXPECT_FALSE(tax.fileSystem.empty());
    const DriveFacts diary = probe.DriveOf(scratch.Utf8PathOf(L"Diary"));
    EXPECT_EQ(diary.kind, tax.kind);
    EXPECT_EQ(diary.fileSystem, tax.fileSystem);
    // Another drive is asked afresh (Wine's Z: is the root of the host's file system).
    EXPECT_EQ(probe.DriveOf("Z:\\tmp").kind, DriveKind::Fixed);
    EXPECT_EQ(probe.DriveOf("Q:\\Nowhere").kind, DriveKind::Unknown);
}

// Only a shortcut right in the Recent folder, opened as itself and still pointing into the
// folder when it is moved, goes to the Recycle Bin, each on its own: a symbolic link to a
// shortcut elsewhere, a shortcut re-pointed meanwhile and a file whose name only looks like a
// shortcut's stay, and none of them stops the others.
TEST_F(ExposureProbeTest, OnlyShortcutsRightInRecentThatStillPointIntoTheFolderAreRecycled) {
    const std::wstring root = L"C:\\murkwell-recent-link";  // made by the RecentLink fixture
    const std::wstring recent = root + L"\\Recent";
    scratch.MakeFolder(L"Tax");
    MakeShortcut(root + L"\\Elsewhere\\real.lnk", scratch.PathOf(L"Tax\\a.pdf"));
    MakeShortcut(recent + L"\\plain.lnk", scratch.PathOf(L"Tax\\b.pdf"));
    MakeShortcut(recent + L"\\re-pointed.lnk", scratch.PathOf(L"Tax\\c.pdf"));
    MakeShortcut(recent + L"\\notes.lnkx", scratch.PathOf(L"Tax\\d.pdf"));
    ExposureProbe::Places places = TestPlaces();
    places.recentFolder = recent;
    SystemExposureLookout lookout(places);
    const auto found = lookout.Check({scratch.Utf8PathOf(L"Tax")});
    ASSERT_TRUE(lookout.LastLookWhole());
    std::vector<std::string> offered;
    for (const Exposure& exposure : found) {
        offered.insert(offered.end(), exposure.shortcuts.begin(), exposure.shortcuts.end());
    }
    std::sort(offered.begin(), offered.end());
    // The listing for "*.lnk" gives "notes.lnkx" through its short name: it is not offered.
    EXPECT_EQ(offered, (std::vector<std::string>{Narrow(recent + L"\\plain.lnk"),
                                                 Narrow(recent + L"\\re-pointed.lnk"),
                                                 Narrow(recent + L"\\sym.lnk")}));
    // Windows rewrites a shortcut of the same name when another file of that name is opened.
    MakeShortcut(recent + L"\\re-pointed.lnk", scratch.PathOf(L"Other\\c.pdf"));
    offered.push_back(Narrow(recent + L"\\notes.lnkx"));

    EXPECT_FALSE(lookout.Recycle(offered, {scratch.Utf8PathOf(L"Tax")}));
    EXPECT_EQ(::GetFileAttributesW((recent + L"\\plain.lnk").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(::GetFileAttributesW((recent + L"\\re-pointed.lnk").c_str()),
              INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(::GetFileAttributesW((recent + L"\\notes.lnkx").c_str()), INVALID_FILE_ATTRIBUTES);
    // The link stays, and so does the file it points to, outside the Recent folder.
    EXPECT_NE(::GetFileAttributesW((recent + L"\\sym.lnk").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(::GetFileAttributesW((root + L"\\Elsewhere\\real.lnk").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

// A look that takes longer than the window waits (thousands of shortcuts to read) is not waited
// for: the window goes on knowing it did not look everywhere, and the next look, once the first
// has read them, takes what it read.
TEST_F(ExposureProbeTest, ALookTooLongToWaitForGoesOnAndTheNextTakesWhatItRead) {
    scratch.MakeFolder(L"Recent");
    scratch.MakeFolder(L"Tax");
    constexpr int kShortcuts = 4000;  // reading them takes about half a second here
    const std::wstring first = scratch.PathOf(L"Recent\\0.pdf.lnk");
    MakeShortcut(first, scratch.PathOf(L"Tax\\a.pdf"));
    for (int i = 1; i < kShortcuts; ++i) {
        const std::wstring copy = scratch.PathOf(L"Recent\\" + std::to_wstring(i) + L".pdf.lnk");
        ASSERT_TRUE(::CopyFileW(first.c_str(), copy.c_str(), TRUE));
    }
    SystemExposureLookout lookout(TestPlaces());
    const std::string tax = scratch.Utf8PathOf(L"Tax");
    EXPECT_TRUE(lookout.Check({tax}).empty());
    EXPECT_FALSE(lookout.LastLookWhole());

    std::vector<Exposure> found;
    for (int tries = 0; tries < 100 && !lookout.LastLookWhole(); ++tries) {
        found = lookout.Check({tax});
    }
    ASSERT_TRUE(lookout.LastLookWhole());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, ExposureKind::RecentItems);
    EXPECT_EQ(found[0].shortcuts.size(), static_cast<std::size_t>(kShortcuts));
}

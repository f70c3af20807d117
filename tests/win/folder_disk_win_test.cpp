// Hiding and revealing real folders, with the real message boxes answered as a person would.

#include <gtest/gtest.h>

#include "platform/message_box_win.h"
#include "platform/system_error_win.h"
#include "tests/win/child_process.h"
#include "tests/win/message_box_watcher.h"
#include "tests/win/test_folder.h"
#include "vault/folder_disk_win.h"
#include "vault/folder_hider.h"

namespace {

// Wine keeps only the hidden and system attributes on folders; read-only and archive are
// accepted but not stored, so they are not asserted here.
constexpr DWORD kHiddenAndSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// googletest builds a new fixture for each test, so no folder made in one test is seen by the
// next. The prompter raises real modal boxes, which block the calling thread until answered, so a
// MessageBoxWatcher has to exist before any call that may fail.
class FolderHiderWinTest : public ::testing::Test {
protected:
    TestFolder folder;
    Win32FolderDisk disk;
    MessageBoxPrompter prompter;

    std::string PathOf(const wchar_t* name) { return folder.Utf8PathOf(name); }
};

// Goes through RuntimeErrorFromWin32 itself, so the expected text follows whatever number and
// description that mapping gives. The tests using it check that the box shows the mapped error,
// not that the mapping is right.
std::string ErrorText(DWORD win32Error) {
    const RuntimeError error = RuntimeErrorFromWin32(win32Error);
    return "Error " + std::to_string(error.number) + "\r\n" + error.description;
}

}  // namespace

TEST_F(FolderHiderWinTest, HideThenRevealRestoresNameAndAttributes) {
    folder.MakeFolder(L"Secret");
    // Read back after the reveal, to show that the contents travel with the folder through both
    // renames.
    folder.WriteFile(L"Secret\\inside.txt", "kept");
    MessageBoxWatcher watcher;

    ASSERT_TRUE(HideFolder(PathOf(L"Secret"), disk, prompter));
    EXPECT_FALSE(folder.Exists(L"Secret"));
    const DWORD hidden = folder.Attributes(L"SecretHIDDEN123456");
    // INVALID_FILE_ATTRIBUTES has every bit set, so a missing folder would pass the masked
    // comparison below. It has to be ruled out first.
    ASSERT_NE(hidden, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(hidden & (kHiddenAndSystem | FILE_ATTRIBUTE_DIRECTORY),
              kHiddenAndSystem | FILE_ATTRIBUTE_DIRECTORY);

    ASSERT_TRUE(ShowFolder(PathOf(L"Secret"), disk, prompter));
    EXPECT_FALSE(folder.Exists(L"SecretHIDDEN123456"));
    // Compared without a mask: the reveal must clear both hiding attributes and leave nothing but
    // the directory bit.
    EXPECT_EQ(folder.Attributes(L"Secret"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(folder.ReadFile(L"Secret\\inside.txt"), "kept");
    EXPECT_TRUE(watcher.Seen().empty());
}

TEST_F(FolderHiderWinTest, NonAsciiFolderNamesWork) {
    // Two Japanese characters and an accented Latin letter. A Western ANSI code page cannot hold
    // the first two, so the name only survives if the path is carried as Unicode all the way to
    // the disk.
    folder.MakeFolder(L"\u65e5\u8a18 caf\u00e9");
    MessageBoxWatcher watcher;
    const std::string path = folder.Utf8PathOf(L"\u65e5\u8a18 caf\u00e9");
    ASSERT_TRUE(HideFolder(path, disk, prompter));
    EXPECT_TRUE(folder.Exists(L"\u65e5\u8a18 caf\u00e9HIDDEN123456"));
    ASSERT_TRUE(ShowFolder(path, disk, prompter));
    EXPECT_TRUE(folder.Exists(L"\u65e5\u8a18 caf\u00e9"));
}

TEST_F(FolderHiderWinTest, HideFailuresShowTheRealErrorBox) {
    struct Case {
        const char* name;
        bool makeFolder;
        bool takeHiddenName;
        DWORD expectedError;
    };
    const Case cases[] = {
        {"missing folder", false, false, ERROR_FILE_NOT_FOUND},
        {"hidden name taken", true, true, ERROR_ALREADY_EXISTS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, because both use the name Secret and the second would otherwise
        // meet what the first left behind.
        TestFolder scratch;
        if (c.makeFolder) {
            scratch.MakeFolder(L"Secret");
        }
        if (c.takeHiddenName) {
            scratch.MakeFolder(L"SecretHIDDEN123456");
        }
        // Created inside the loop so that Seen holds only this case's box. It comes after the
        // setup and before the call that blocks on the box.
        MessageBoxWatcher watcher;
        EXPECT_FALSE(HideFolder(scratch.Utf8PathOf(L"Secret"), disk, prompter));
        const auto seen = watcher.Seen();
        // Stops the test here when no box appeared, since the lines below read seen[0].
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, "Error");
        // With the hidden name taken, the box says more than the bare error, so only its beginning
        // is compared. rfind with position 0 can match only at the start and returns 0 exactly
        // when the text begins with the error.
        if (c.takeHiddenName) {
            // The error as it stands, then the two folders by name and what to do.
            EXPECT_EQ(seen[0].text.rfind(ErrorText(c.expectedError), 0), 0u) << seen[0].text;
            EXPECT_NE(
                seen[0].text.find(scratch.Utf8PathOf(L"SecretHIDDEN123456") + " is already there"),
                std::string::npos)
                << seen[0].text;
            EXPECT_NE(seen[0].text.find("Rename or move one of the two folders"),
                      std::string::npos);
        } else {
            EXPECT_EQ(seen[0].text, ErrorText(c.expectedError));
        }
        // A refused hide leaves the source as it was: still there if the case made it, still
        // absent if not.
        EXPECT_EQ(scratch.Exists(L"Secret"), c.makeFolder);
        if (c.takeHiddenName) {
            // The folder that already had the hidden name must not be hidden in its place. Were it
            // gone, Attributes would give all bits set and this would fail too.
            EXPECT_EQ(scratch.Attributes(L"SecretHIDDEN123456") & kHiddenAndSystem, 0u);
        }
    }
}

TEST_F(FolderHiderWinTest, FolderHeldOpenByAnotherProcessGetsTheInUseMessage) {
    folder.MakeFolder(L"Busy");
    // The child opens the folder without delete sharing, which makes Windows refuse to rename it
    // for as long as the child lives.
    ChildProcess holder(L"hold", folder.PathOf(L"Busy"));
    ASSERT_TRUE(holder.Running());
    ::Sleep(300);  // let it open the folder

    {
        // Lives in its own block so that it is gone before the second watcher below starts, and
        // each one sees only its own attempt.
        MessageBoxWatcher watcher;
        EXPECT_FALSE(HideFolder(PathOf(L"Busy"), disk, prompter));
        const auto seen = watcher.Seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, "Error");
        EXPECT_EQ(seen[0].text,
                  "Error: could not hide the following folder because it is currently in "
                  "use:\r\n\r\n" +
                      PathOf(L"Busy") +
                      "\r\n\r\nClose any program that might be accessing files in this folder.  "
                      "If the problem persists it could be a windows explorer error, which can "
                      "be fixed by restarting your computer.");
        EXPECT_TRUE(folder.Exists(L"Busy"));
        // The attributes must not stay set when the rename fails, or the folder would vanish from
        // view under its old name.
        EXPECT_EQ(folder.Attributes(L"Busy") & kHiddenAndSystem, 0u);
    }

    // Windows closes a process's handles when it ends. The same call then succeeds, which shows
    // that the open handle was the only obstacle.
    holder.Kill();
    MessageBoxWatcher watcher;
    EXPECT_TRUE(HideFolder(PathOf(L"Busy"), disk, prompter));
    EXPECT_TRUE(watcher.Seen().empty());
}

TEST_F(FolderHiderWinTest, RevealOfAFolderNeverHiddenChangesNothing) {
    folder.MakeFolder(L"Plain");
    MessageBoxWatcher watcher;
    EXPECT_FALSE(ShowFolder(PathOf(L"Plain"), disk, prompter));
    const auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Error");
    // The reveal looks for the hidden name, which does not exist here. It reports path not found,
    // while hiding a missing folder reports file not found.
    EXPECT_EQ(seen[0].text, ErrorText(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(folder.Attributes(L"Plain"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(FolderHiderWinTest, RevealOntoATakenNameLeavesTheFolderUnderItsHiddenName) {
    folder.MakeFolder(L"Secret");
    // Watches both calls, so the single box expected below also proves that the hide raised none.
    MessageBoxWatcher watcher;
    ASSERT_TRUE(HideFolder(PathOf(L"Secret"), disk, prompter));
    folder.MakeFolder(L"Secret");  // something new took the listed name meanwhile

    EXPECT_FALSE(ShowFolder(PathOf(L"Secret"), disk, prompter));
    const auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text.rfind(ErrorText(ERROR_ALREADY_EXISTS), 0), 0u) << seen[0].text;
    EXPECT_NE(seen[0].text.find(PathOf(L"Secret") + " could not be shown"), std::string::npos)
        << seen[0].text;
    EXPECT_NE(seen[0].text.find(PathOf(L"SecretHIDDEN123456")), std::string::npos);
    // The folder keeps its hidden name, so it can still be revealed once the listed name is free
    // again.
    EXPECT_TRUE(folder.Exists(L"SecretHIDDEN123456"));
}

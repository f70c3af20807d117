/*
 * Runs hiding and showing against a disk held in memory and checks both the folders left behind
 * and the messages put to the user. Hiding renames the folder to its suffixed name, then sets its
 * attributes, and renames it back if that second step fails; showing brings back the listed name
 * and clears the attributes. MemoryDisk can be told to refuse a step, and the prompter keeps the
 * boxes shown. Whole folder maps are compared, so a lost or extra folder is noticed as well as a
 * wrong attribute.
 */
#include "vault/folder_hider.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "tests/support/scripted_prompter.h"

namespace {

// The whole text expected when a hide's rename fails with error 75. It is compared in full, so a
// change to its wording, spacing or breaks has to be made here too.
constexpr std::string_view kInUseText =
    "Error: could not hide the following folder because it is currently in use:\r\n\r\n"
    "C:\\Data\\Secret\r\n\r\n"
    "Close any program that might be accessing files in this folder.  If the problem persists "
    "it could be a windows explorer error, which can be fixed by restarting your computer.";

// Folders by path, with their attributes; each operation can be told to fail once.
class MemoryDisk final : public FolderDisk {
public:
    std::map<std::string, FolderAttributes> folders;
    // Given for the first rename asked of this disk, before the map is looked at. In a hide that
    // is the move to the hidden name, in a show the move back.
    std::optional<RuntimeError> renameFailure;
    // Not tied to a count: while it is set, each attribute call fails.
    std::optional<RuntimeError> attributeFailure;
    // Given for the second rename, which in a failed hide is the one that puts the old name back.
    std::optional<RuntimeError> secondRenameFailure;
    // Counts attempts, refused ones included, so 0 proves that no rename was even asked for. The
    // two rename failures go by this count, so a case that plants one needs a fresh disk.
    int renames = 0;

    Outcome RenameFolder(const std::string& from, const std::string& to) override {
        ++renames;
        if (renames == 1 && renameFailure) {
            return Outcome::Failure(*renameFailure);
        }
        if (renames == 2 && secondRenameFailure) {
            return Outcome::Failure(*secondRenameFailure);
        }
        const auto found = folders.find(from);
        if (found == folders.end()) {
            return Outcome::Failure({53, "File not found"});
        }
        // A taken target is refused, not overwritten, so a clash leaves both folders as they were.
        if (folders.contains(to)) {
            return Outcome::Failure({58, "File already exists"});
        }
        // Copied before the erase, which makes the iterator invalid. The attributes travel with
        // the folder, so a rename alone leaves them as they are.
        const FolderAttributes attributes = found->second;
        folders.erase(found);
        folders[to] = attributes;
        return Outcome::Success();
    }

    Outcome SetFolderAttributes(const std::string& path, FolderAttributes attributes) override {
        if (attributeFailure) {
            return Outcome::Failure(*attributeFailure);
        }
        const auto found = folders.find(path);
        if (found == folders.end()) {
            // A missing path gives 76 here but 53 in RenameFolder, so the number in a message
            // shows which of the two calls met it.
            return Outcome::Failure({76, "Path not found"});
        }
        found->second = attributes;
        return Outcome::Success();
    }

    bool FolderExists(const std::string& path) override { return folders.contains(path); }
    std::optional<bool> FolderMarkedHidden(const std::string& path) override {
        const auto found = folders.find(path);
        if (found == folders.end()) {
            // Keeps "no such folder" apart from "there, but not marked hidden", which is false.
            return std::nullopt;
        }
        return found->second == FolderAttributes::AllSet;
    }
};

// GoogleTest builds a new fixture for each test, so disk and prompter start out empty. Tests that
// loop over cases have to reset them between cases.
class FolderHiderTest : public ::testing::Test {
protected:
    MemoryDisk disk;
    ScriptedPrompter prompter;
    const std::string secret = "C:\\Data\\Secret";
    // Spelt out, not built with HiddenPathOf, so that a change of suffix shows up in these tests.
    const std::string hiddenSecret = "C:\\Data\\SecretHIDDEN123456";

    void ExpectOneError(const std::string& text) {
        // A wrong count leaves this helper at once, which keeps the indexing below in range, but
        // the calling test goes on. The count covers the boxes since the list was last cleared.
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, text);
        EXPECT_EQ(prompter.shown[0].title, "Error");
        EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::Ok);
    }
};

}  // namespace

TEST_F(FolderHiderTest, HideThenShowRestoresTheFolder) {
    disk.folders[secret] = FolderAttributes::Cleared;

    EXPECT_TRUE(HideFolder(secret, disk, prompter));
    EXPECT_EQ(disk.folders,
              (std::map<std::string, FolderAttributes>{{hiddenSecret, FolderAttributes::AllSet}}));

    // Takes the listed path, not the hidden one; the hidden name is worked out from it.
    EXPECT_TRUE(ShowFolder(secret, disk, prompter));
    EXPECT_EQ(disk.folders,
              (std::map<std::string, FolderAttributes>{{secret, FolderAttributes::Cleared}}));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(FolderHiderTest, HiddenPathAppendsTheSuffixWithoutSeparator) {
    EXPECT_EQ(HiddenPathOf("C:\\Data\\Secret"), "C:\\Data\\SecretHIDDEN123456");
    // The closing backslash is not trimmed, so here the suffix becomes a folder name of its own
    // inside D:\x.
    EXPECT_EQ(HiddenPathOf("D:\\x\\"), "D:\\x\\HIDDEN123456");
}

TEST_F(FolderHiderTest, InUseFolderGetsItsOwnMessage) {
    disk.folders[secret] = FolderAttributes::Cleared;
    disk.renameFailure = RuntimeError{75, "Path/File access error"};

    EXPECT_FALSE(HideFolder(secret, disk, prompter));
    ExpectOneError(std::string(kInUseText));
    EXPECT_TRUE(disk.folders.contains(secret));
}

TEST_F(FolderHiderTest, OtherHideFailuresShowNumberAndDescription) {
    struct Case {
        const char* name;
        bool folderExists;
        bool hiddenNameTaken;
        std::string expectedText;
    };
    // No failure is planted: a missing source gives 53 and a taken target 58 from MemoryDisk's own
    // rename. With 58 the message goes on to name both paths.
    const Case cases[] = {
        {"missing folder", false, false, "Error 53\r\nFile not found"},
        {"hidden name taken", true, true,
         "Error 58\r\nFile already exists\r\n\r\nC:\\Data\\Secret could not be hidden: a folder "
         "named C:\\Data\\SecretHIDDEN123456 is already there.\r\n\r\nRename or move one of the "
         "two "
         "folders, then try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        disk = MemoryDisk{};
        prompter.shown.clear();
        if (c.folderExists) {
            disk.folders[secret] = FolderAttributes::Cleared;
        }
        if (c.hiddenNameTaken) {
            disk.folders[hiddenSecret] = FolderAttributes::Cleared;
        }
        const auto before = disk.folders;
        EXPECT_FALSE(HideFolder(secret, disk, prompter));
        ExpectOneError(c.expectedText);
        EXPECT_EQ(disk.folders, before);
    }
}

TEST_F(FolderHiderTest, FailedAttributeStepPutsTheNameBack) {
    disk.folders[secret] = FolderAttributes::Cleared;
    // The rename goes through first, so the folder already bears its hidden name when this failure
    // comes. The map below matches only if a second rename has undone that.
    disk.attributeFailure = RuntimeError{70, "Permission denied"};

    EXPECT_FALSE(HideFolder(secret, disk, prompter));
    ExpectOneError("Error 70\r\nPermission denied");
    EXPECT_EQ(disk.folders,
              (std::map<std::string, FolderAttributes>{{secret, FolderAttributes::Cleared}}));
}

TEST_F(FolderHiderTest, FailedRollbackIsReportedToo) {
    disk.folders[secret] = FolderAttributes::Cleared;
    disk.attributeFailure = RuntimeError{70, "Permission denied"};
    // The first rename hides the folder and the second, the way back, is refused. Two boxes follow
    // in the order the steps failed: 70 for the attributes, then 75 for the rename.
    disk.secondRenameFailure = RuntimeError{75, "Path/File access error"};

    EXPECT_FALSE(HideFolder(secret, disk, prompter));
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, "Error 70\r\nPermission denied");
    EXPECT_EQ(prompter.shown[1].text, "Error 75\r\nPath/File access error");
}

TEST_F(FolderHiderTest, ShowFailuresAreReportedAndReturnFalse) {
    struct Case {
        const char* name;
        std::map<std::string, FolderAttributes> folders;
        std::optional<RuntimeError> renameFailure;
        std::string expectedText;
    };
    const Case cases[] = {
        {"never hidden",
         {{"C:\\Data\\Secret", FolderAttributes::Cleared}},
         {},
         "Error 76\r\nPath not found"},
        // The rename back is refused for being in use: no special text when revealing.
        {"in use",
         {{"C:\\Data\\SecretHIDDEN123456", FolderAttributes::AllSet}},
         RuntimeError{75, "Path/File access error"},
         "Error 75\r\nPath/File access error"},
        {"listed name taken",
         {{"C:\\Data\\SecretHIDDEN123456", FolderAttributes::AllSet},
          {"C:\\Data\\Secret", FolderAttributes::Cleared}},
         {},
         "Error 58\r\nFile already exists\r\n\r\nC:\\Data\\Secret could not be shown: a folder of "
         "that name is already there, so the hidden one keeps its hidden name, "
         "C:\\Data\\SecretHIDDEN123456.\r\n\r\nRename or move one of the two folders, then try "
         "again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        disk = MemoryDisk{};
        disk.folders = c.folders;
        // An empty optional plants nothing, so the other two cases fail on what their map holds.
        disk.renameFailure = c.renameFailure;
        prompter.shown.clear();
        EXPECT_FALSE(ShowFolder(secret, disk, prompter));
        ExpectOneError(c.expectedText);
        // Never left half shown: a folder still under its hidden name keeps its attributes.
        EXPECT_EQ(disk.folders, c.folders);
    }
}

TEST_F(FolderHiderTest, PathNoWindowsPathCanHoldIsNeverActedOn) {
    struct Case {
        std::string path;
        bool usable;
    };
    const Case cases[] = {
        {"C:\\Data\\Secret", true},
        {"\\\\server\\share\\x", true},
        {"\\\\?\\C:\\long", true},
        {"D:\\Caf\xC3\xA9 \xE2\x82\xAC", true},
        {std::string("C:\\Data\0Secret", 15), false},  // a NUL: the wide path would end there
        {"C:\\a\tb", false},
        {"C:\\a|b", false},
        {"C:\\a?", false},
        {"C:\\a*", false},
        {"C:\\a<b>", false},
        {"C:\\a\"b", false},
        {"C:\\a:b", false},
        {"", false},
        // Relative: each would name a folder under wherever the program was started.
        {"A", false},
        {"Data\\Secret", false},
        {"\\Data\\Secret", false},
        {"Z:A", false},
        {"Z:", false},
        {"\\\\", false},
        {"c:/Data/Secret", true},
        {"\\\\?\\UNC\\server\\share\\x", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUsablePath(c.path), c.usable) << c.path;
        if (c.usable) {
            continue;
        }
        disk = MemoryDisk{};
        // What the path would name if it were cut at the NUL. With the path itself and its
        // suffixed form below, an operation that wrongly went ahead would find something to
        // change.
        disk.folders["C:\\Data"] = FolderAttributes::Cleared;
        disk.folders[c.path] = FolderAttributes::Cleared;
        disk.folders[c.path + "HIDDEN123456"] = FolderAttributes::AllSet;
        const auto before = disk.folders;
        // Both functions have the same signature, so one pointer type runs either, and both must
        // refuse with error 52.
        for (const auto operation : {&HideFolder, &ShowFolder}) {
            prompter.shown.clear();
            EXPECT_FALSE(operation(c.path, disk, prompter));
            ExpectOneError("Error 52\r\nBad file name or number");
        }
        EXPECT_EQ(disk.folders, before);
        // An unchanged map could also come from a rename that was undone; a count of 0 rules that
        // out.
        EXPECT_EQ(disk.renames, 0);
        // The map does hold the path and its suffixed form, so an empty presence shows that the
        // refusal goes before what is on the disk.
        EXPECT_EQ(LookAtFolder(c.path, disk), FolderPresence{});
    }
}

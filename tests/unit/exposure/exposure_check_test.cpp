/*
 * Hand-made paths, drive facts, sync roots and shortcut lists go in, and the findings and much of
 * their exact wording are compared. ExposuresOf turns the facts about one folder into findings,
 * CheckHiddenFolders puts the Explorer setting ahead of the folders' own findings, FindingLine and
 * FindingExplanation word a finding, and ReportFindings joins those texts and gathers the
 * shortcuts. The order of findings and shortcuts is checked too, so a change that only reorders
 * them fails here.
 */
#include "exposure/exposure_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A match has to end where a name ends: "OneDriveOld" and "OneDrive - Work" begin with the root's
// text but lie beside it. Letter case, the direction of the slashes and a closing backslash on the
// root make no difference. An empty root holds nothing; otherwise every path would count as
// synced.
TEST(ExposureCheck, APathLiesWithinAFolderAsTheDiskComparesNames) {
    struct Case {
        const char* path;
        const char* root;
        bool within;
    };
    const Case cases[] = {
        {"C:\\Users\\Ann\\OneDrive\\Tax", "C:\\Users\\Ann\\OneDrive", true},
        {"c:\\users\\ann\\onedrive\\tax", "C:\\Users\\Ann\\OneDrive\\", true},  // case, closing "\"
        {"C:\\Users\\Ann\\OneDrive", "C:\\Users\\Ann\\OneDrive", true},         // the root itself
        {"C:/Users/Ann/OneDrive/Tax", "C:\\Users\\Ann\\OneDrive", true},
        {"C:\\Users\\Ann\\OneDrive - Work\\Tax", "C:\\Users\\Ann\\OneDrive", false},
        {"C:\\Users\\Ann\\OneDriveOld", "C:\\Users\\Ann\\OneDrive", false},
        {"C:\\Users\\Ann", "C:\\Users\\Ann\\OneDrive", false},
        {"D:\\Photos", "C:\\", false},
        {"C:\\Photos", "C:\\", true},
        {"\\\\server\\share\\Tax", "\\\\server\\share", true},
        {"C:\\Tax", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathIsWithin(c.path, c.root), c.within) << c.path << " in " << c.root;
    }
}

TEST(ExposureCheck, TheDecisionTable) {
    // The second root lies inside the first, so a path below it matches both and must still give
    // one finding, not two. The third has no provider name, and its finding carries an empty one.
    const std::vector<SyncRoot> roots = {{"C:\\Users\\Ann\\OneDrive", "OneDrive"},
                                         {"C:\\Users\\Ann\\OneDrive\\Shared\\Box", "Box"},
                                         {"D:\\Sync", ""}};
    const DriveFacts fixed{DriveKind::Fixed, "NTFS"};
    struct Case {
        const char* path;
        DriveFacts drive;
        std::vector<ExposureKind> kinds;
        const char* provider;
    };
    // Two facts lead to RemovableDrive: a Removable kind, even with the file system unknown, or
    // exFAT on a drive that calls itself Fixed. Sync roots and drives are judged apart from each
    // other, so D:\Sync\Tax on a network drive gives both findings, the synced one first.
    const Case cases[] = {
        {"C:\\Users\\Ann\\Tax", fixed, {}, ""},
        {"C:\\Users\\Ann\\OneDrive\\Tax", fixed, {ExposureKind::SyncedFolder}, "OneDrive"},
        // The innermost root names the service.
        {"C:\\Users\\Ann\\OneDrive\\Shared\\Box\\Tax", fixed, {ExposureKind::SyncedFolder}, "Box"},
        {"D:\\Sync\\Tax", fixed, {ExposureKind::SyncedFolder}, ""},
        {"E:\\Tax", {DriveKind::Removable, "FAT32"}, {ExposureKind::RemovableDrive}, ""},
        {"E:\\Tax", {DriveKind::Fixed, "exFAT"}, {ExposureKind::RemovableDrive}, ""},
        {"E:\\Tax", {DriveKind::Removable, ""}, {ExposureKind::RemovableDrive}, ""},
        {"\\\\nas\\home\\Tax", {DriveKind::Network, "NTFS"}, {ExposureKind::NetworkDrive}, ""},
        {"D:\\Sync\\Tax",
         {DriveKind::Network, ""},
         {ExposureKind::SyncedFolder, ExposureKind::NetworkDrive},
         ""},
        {"C:\\Tax", {DriveKind::Unknown, ""}, {}, ""},  // a drive not ready: nothing said
    };
    for (const Case& c : cases) {
        // The list of recent shortcuts is empty and the jump lists are left to their default, so
        // only roots and drive can cause a finding.
        const std::vector<Exposure> found = ExposuresOf(c.path, roots, c.drive, {});
        std::vector<ExposureKind> kinds;
        for (const Exposure& exposure : found) {
            kinds.push_back(exposure.kind);
            EXPECT_EQ(exposure.folder, c.path);
            // The provider is compared on synced findings only; the other rows leave it empty.
            if (exposure.kind == ExposureKind::SyncedFolder) {
                EXPECT_EQ(exposure.provider, c.provider) << c.path;
            }
        }
        EXPECT_EQ(kinds, c.kinds) << c.path;
    }
}

TEST(ExposureCheck, RecentShortcutsIntoTheFolderAreFoundAndNoOthers) {
    const std::vector<RecentShortcut> recent = {
        {"R\\tax 2024.pdf.lnk", "C:\\Users\\Ann\\Tax\\2024\\tax 2024.pdf"},
        {"R\\Tax.lnk", "c:\\users\\ann\\tax"},                 // the folder itself
        {"R\\notes.lnk", "C:\\Users\\Ann\\Tax notes\\a.txt"},  // a folder beside it
        {"R\\broken.lnk", ""},                                 // target unreadable
        {"R\\tax again.lnk", "C:\\Users\\Ann\\Tax\\tax 2024.pdf"},
    };
    // With no sync roots and a fixed NTFS drive, the shortcuts are the only possible cause, so a
    // single finding means that all matches were gathered into one.
    const auto found = ExposuresOf("C:\\Users\\Ann\\Tax", {}, {DriveKind::Fixed, "NTFS"}, recent);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, ExposureKind::RecentItems);
    // Not the order they were given in: this is byte order, where the capital T of "Tax.lnk" comes
    // before the small t of the others.
    EXPECT_EQ(found[0].shortcuts,
              (std::vector<std::string>{"R\\Tax.lnk", "R\\tax 2024.pdf.lnk", "R\\tax again.lnk"}));
    // A drive's root holds everything on it.
    EXPECT_EQ(RecentIndex(recent).Into("c:\\").size(), 4u);
    EXPECT_TRUE(RecentIndex(recent).Into("").empty());
    EXPECT_EQ(FindingLine(found[0]),
              "C:\\Users\\Ann\\Tax: 3 recent items point into it, named after the files opened "
              "from it.");
}

TEST(ExposureCheck, JumpListsNamingTheFolderAreToldOnceEachAndNeverOfferedForRemoval) {
    const std::string explorer = "J\\f01b4d95cf55d32a.automaticDestinations-ms";
    const std::string word = "J\\a7bd71699cd38d1c.automaticDestinations-ms";
    // Each row pairs a jump-list file with one target it names, so a file appears once for each of
    // its targets.
    const std::vector<RecentShortcut> jumpLists = {
        {explorer, "C:\\Users\\Ann\\Tax"},
        {explorer, "C:\\Users\\Ann\\Tax\\2024"},
        {word, "C:\\Users\\Ann\\Tax\\2024\\letter.docx"},
        {word, "C:\\Users\\Ann\\Letters\\other.docx"},
        {"J\\damaged.automaticDestinations-ms", ""},
    };
    const std::vector<RecentShortcut> recent = {
        {"R\\letter.docx.lnk", "C:\\Users\\Ann\\Tax\\2024\\letter.docx"}};
    const auto found =
        ExposuresOf("C:\\Users\\Ann\\Tax", {}, {DriveKind::Fixed, "NTFS"}, recent, jumpLists);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].kind, ExposureKind::RecentItems);
    EXPECT_EQ(found[1].kind, ExposureKind::JumpListItems);
    // Two rows of the first file point into the folder, yet it is named once. The order is by file
    // name, a7 before f01, although the rows came the other way round.
    EXPECT_EQ(found[1].jumpLists, (std::vector<std::string>{word, explorer}));
    // Jump-list files stay in a field of their own. ReportFindings gathers from the shortcuts, so
    // a file put there would be offered for removal.
    EXPECT_TRUE(found[1].shortcuts.empty());
    EXPECT_EQ(FindingLine(found[1]),
              "C:\\Users\\Ann\\Tax: 2 programs' jump lists name files opened from it, with "
              "their old paths.");
    EXPECT_NE(FindingExplanation(found[1]).find("Murkwell only reads them."), std::string::npos);
    // The check offers the Recent shortcut, never a jump-list file.
    EXPECT_EQ(ReportFindings(found).shortcuts, found[0].shortcuts);

    // A folder beside the one named gets no finding at all, not one with empty lists.
    EXPECT_TRUE(
        ExposuresOf("C:\\Users\\Ann\\Music", {}, {DriveKind::Fixed, "NTFS"}, recent, jumpLists)
            .empty());
}

TEST(ExposureCheck, ExplorerShowsHiddenFoldersOnlyWithBothSettingsOn) {
    EXPECT_FALSE(ExplorerShowsHiddenFolders({false, false}));
    EXPECT_FALSE(ExplorerShowsHiddenFolders({true, false}));  // hidden shown, system ones not
    EXPECT_FALSE(ExplorerShowsHiddenFolders({false, true}));
    EXPECT_TRUE(ExplorerShowsHiddenFolders({true, true}));
}

TEST(ExposureCheck, FindingsAreSaidPlainlyWithTheirFix) {
    // Filled by position: kind, folder, provider, shortcuts, jump lists.
    const Exposure synced{
        ExposureKind::SyncedFolder, "C:\\Users\\Ann\\OneDrive\\Tax", "OneDrive", {}, {}};
    EXPECT_EQ(FindingLine(synced),
              "C:\\Users\\Ann\\OneDrive\\Tax is in your OneDrive folder: hiding it renames it on "
              "all your devices and on the OneDrive web site, where it stays visible.");
    // The explanation is the line itself with the advice added after a line break, so new wording
    // in FindingLine changes both.
    EXPECT_EQ(FindingExplanation(synced),
              FindingLine(synced) +
                  "\r\nShow it, move it out of the OneDrive folder, then hide it again.");
    // Without a provider name the sentence falls back on "your cloud folder" and "the service's
    // web site", so no gap is left where the name would stand.
    const Exposure unnamed{ExposureKind::SyncedFolder, "D:\\Sync\\Tax", "", {}, {}};
    EXPECT_EQ(FindingLine(unnamed),
              "D:\\Sync\\Tax is in your cloud folder: hiding it renames it on all your devices "
              "and on the service's web site, where it stays visible.");
    // The setting belongs to no single folder, hence the empty path.
    const Exposure setting{ExposureKind::ExplorerShowsProtected, "", "", {}, {}};
    EXPECT_NE(FindingExplanation(setting).find("\"Hide protected operating system files\""),
              std::string::npos);
}

// A path is taken only when it is complete: one that breaks off, holds a bad escape, is a number
// or is not a full path is left out, never returned in part. A cut-off "C:\Drop" would otherwise
// pass for a real root.
TEST(ExposureCheck, DropboxInfoGivesItsPathsAndNothingFromADamagedFile) {
    struct Case {
        const char* json;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {R"js({"personal": {"path": "C:\\Users\\Ann\\Dropbox", "host": 123}})js",
         {"C:\\Users\\Ann\\Dropbox"}},
        {R"js({"personal":{"path":"C:\\Dropbox"},"business":{"path":"D:\\Dropbox (Kestrelby)"}})js",
         {"C:\\Dropbox", "D:\\Dropbox (Kestrelby)"}},
        {R"js({"personal": {"path": "C:\\Users\\Ren\u00e9\\Dropbox"}})js",
         {"C:\\Users\\Ren\xC3\xA9\\Dropbox"}},
        {R"js({"personal": {"path": "C:\\Users\\A\ud83d\ude00\\Dropbox"}})js",
         {"C:\\Users\\A\xF0\x9F\x98\x80\\Dropbox"}},
        {R"js({"personal": {"path": "Dropbox"}})js", {}},  // not a full path
        {R"js({"personal": {"path": 12}})js", {}},
        {R"js({"personal": {"path": "C:\\Drop)js", {}},       // ends inside the text
        {R"js({"personal": {"path": "C:\\Drop\x"}})js", {}},  // a broken escape
        {R"js({"personal": {"path": "C:\\Drop\u12"}})js", {}},
        {"", {}},
        {"\"", {}},
        {"\"path\"", {}},
        {"\"path\":", {}},
        {"not json at all", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> paths;
        for (const SyncRoot& root : DropboxRootsFromInfo(c.json)) {
            EXPECT_EQ(root.provider, "Dropbox");
            paths.push_back(root.path);
        }
        EXPECT_EQ(paths, c.paths) << c.json;
    }
}

TEST(ExposureCheck, TheWholeCheckSaysTheSettingOnceThenEachFolderAndExitsByWhatItFound) {
    const std::vector<std::string> hidden = {"C:\\OneDrive\\Tax", "C:\\Diary"};
    // Stands in for the real lookup, so the check runs without a disk: one folder has a finding,
    // the other none.
    const auto findingsOf = [](const std::string& path) {
        return path == "C:\\OneDrive\\Tax"
                   ? std::vector<Exposure>{{ExposureKind::SyncedFolder, path, "OneDrive", {}, {}}}
                   : std::vector<Exposure>{};
    };
    const auto all = CheckHiddenFolders(hidden, {true, true}, findingsOf);
    // One finding for the setting and one for the synced folder. The diary adds nothing, and the
    // setting is not repeated for the second folder.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].kind, ExposureKind::ExplorerShowsProtected);
    EXPECT_EQ(all[1].folder, "C:\\OneDrive\\Tax");
    // With only one of the two settings on, Explorer still keeps the folders out of sight, so just
    // the synced folder is left.
    EXPECT_EQ(CheckHiddenFolders(hidden, {true, false}, findingsOf).size(), 1u);
    EXPECT_TRUE(CheckHiddenFolders({}, {false, false}, findingsOf).empty());

    // The number found does not reach the exit code: 3 findings give 1. A false first argument
    // gives 2 even with none found, which keeps it apart from the 0 of a check that found nothing.
    EXPECT_EQ(CheckExitCode(true, 0), 0);
    EXPECT_EQ(CheckExitCode(true, 3), 1);
    EXPECT_EQ(CheckExitCode(false, 0), 2);
}

TEST(ExposureCheck, ThePrivacyReportExplainsEachFindingAndGathersTheShortcutsItCanMove) {
    // With no findings the text is a sentence of its own, never an empty string.
    EXPECT_EQ(ReportFindings({}).text, kNothingFoundLine);
    EXPECT_TRUE(ReportFindings({}).shortcuts.empty());

    const Exposure setting{ExposureKind::ExplorerShowsProtected, "", "", {}, {}};
    const Exposure diary{ExposureKind::RecentItems, "C:\\Diary", "", {"R\\b.lnk", "R\\a.lnk"}, {}};
    // This folder lies inside the diary, so one shortcut can point into both and turn up in two
    // findings.
    const Exposure tax{ExposureKind::RecentItems, "C:\\Diary\\Tax", "", {"R\\a.lnk"}, {}};
    const PrivacyReport report = ReportFindings({setting, diary, tax});
    // Explanations keep the order of the findings, with a blank line between them and none after
    // the last.
    EXPECT_EQ(report.text, FindingExplanation(setting) + "\r\n\r\n" + FindingExplanation(diary) +
                               "\r\n\r\n" + FindingExplanation(tax));
    EXPECT_EQ(report.shortcuts, (std::vector<std::string>{"R\\a.lnk", "R\\b.lnk"}));  // once each

    // Many: the first few, then how many more and where to see them all.
    const std::vector<Exposure> many(
        12, Exposure{ExposureKind::NetworkDrive, "\\\\nas\\x", "", {}, {}});
    const std::string text = ReportFindings(many).text;
    // Of the 12 findings the first 8 are explained, which leaves 4 to be counted here.
    EXPECT_NE(text.find("...and 4 more: Murkwell.exe /check lists them all."), std::string::npos);
    EXPECT_EQ(
        RecycleFoundShortcutsQuestion(1),
        "Move the 1 recent-item shortcut to the Recycle Bin now? The file it points to is not "
        "touched.");
}

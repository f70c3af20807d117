/*
 * Each case sets up a list in memory and a set of folder paths, asks for the hidden count, then
 * runs the show-all on that same storage and disk. What is compared afterwards is the outcome, the
 * exit code, the folders left and the status words parsed back from data.dat. The count has to
 * come first, because the run changes the state it is taken from. Storage, disk, prompter and code
 * page are made anew for each case, so no case sees another's changes. The last test covers the
 * word matching that makes a status count as hidden.
 */
#include "commands/show_all_run.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/latin1_code_page.h"
#include "tests/support/memory_storage.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/set_disk.h"
#include "vault/folder_hider.h"
#include "vault/list_file.h"

namespace {

const std::string kTax = "C:\\Data\\Tax";
const std::string kPhotos = "C:\\Data\\Photos";

// Rows are filled by position, so a field inserted in the middle shifts the values of every row
// below it.
struct ShowAllCase {
    const char* name;
    // An empty list means that no data.dat is created at all, not a file with zero entries.
    std::vector<StoredEntry> list;  // data.dat before the run
    // Names are those on disk at the time: a hidden folder stands here under its HiddenPathOf
    // name. A listed folder that is here under neither name is one whose drive is not there.
    std::set<std::string> folders;  // on disk before the run
    std::set<std::string> busy;     // folders that refuse to be renamed
    bool listUnreadable = false;
    bool listUnwritable = false;
    int hiddenBefore;  // the exit code of /hiddencount before the run
    // In order: was the list read, folders listed, folders made visible, folders still hidden. The
    // held-open row gives {true, 2, 1, 1}. The last two can overlap: when the save fails, {true,
    // 1, 1, 1} counts one folder both as revealed and as still listed Hidden.
    ShowAllOutcome outcome;
    std::vector<std::string> statusesAfter;  // data.dat's status words after the run
    std::set<std::string> foldersAfter;
    // 0 needs a list that was read and nothing left hidden; the unreadable row has 0 left and
    // still exits with 1.
    int exitCode;
    const char* summary;
};

// The disk counts as well as the list. In the cut-short batch both entries say Visible, yet Tax is
// on disk under its hidden name, so the count is 1 and the run reveals 1 of 2. The other way
// round, an entry that says Hidden keeps that word when its folder cannot be found.
TEST(ShowAllRunTest, RevealsEveryListedFolderAndSaysWhetherAnyIsLeft) {
    const std::string taxHidden = HiddenPathOf(kTax);
    const std::string photosHidden = HiddenPathOf(kPhotos);
    const ShowAllCase cases[] = {
        {"two hidden",
         {{kTax, "Hidden"}, {kPhotos, "Hidden"}},
         {taxHidden, photosHidden},
         {},
         false,
         false,
         2,
         {true, 2, 2, 0},
         {"Visible", "Visible"},
         {kTax, kPhotos},
         0,
         "Made 2 folders Visible; every listed folder is visible."},
        {"a batch cut short: listed Visible, renamed on disk",
         {{kTax, "Visible"}, {kPhotos, "Visible"}},
         {taxHidden, kPhotos},
         {},
         false,
         false,
         1,
         {true, 2, 1, 0},
         {"Visible", "Visible"},
         {kTax, kPhotos},
         0,
         "Made 1 folders Visible; every listed folder is visible."},
        {"a folder held open",
         {{kTax, "Hidden"}, {kPhotos, "Hidden"}},
         {taxHidden, photosHidden},
         {photosHidden},
         false,
         false,
         2,
         {true, 2, 1, 1},
         {"Visible", "Hidden"},
         {kTax, photosHidden},
         1,
         "Made 1 folders Visible; 1 listed folders are still hidden."},
        {"a folder on a drive that is not there",
         {{kTax, "Hidden"}},
         {},
         {},
         false,
         false,
         1,
         {true, 1, 0, 1},
         {"Hidden"},
         {},
         1,
         "Made 0 folders Visible; 1 listed folders are still hidden."},
        {"the list cannot be saved",
         {{kTax, "Hidden"}},
         {taxHidden},
         {},
         false,
         true,
         1,
         {true, 1, 1, 1},
         {"Hidden"},
         {kTax},
         1,
         "Made 1 folders Visible; 1 listed folders are still hidden."},
        {"the list cannot be read",
         {{kTax, "Hidden"}},
         {taxHidden},
         {},
         true,
         false,
         255,
         {false, 0, 0, 0},
         {"Hidden"},
         {taxHidden},
         1,
         "The folder list could not be read: no folder was shown."},
        {"no list at all",
         {},
         {},
         {},
         false,
         false,
         0,
         {true, 0, 0, 0},
         {},
         {},
         0,
         "Made 0 folders Visible; every listed folder is visible."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStorage storage;
        if (!c.list.empty()) {
            StoredList stored;
            stored.entries = c.list;
            storage.files["data.dat"] = FormatListBytes(stored);
        }
        if (c.listUnreadable) {
            storage.readFailure = RuntimeError{70, "Permission denied"};
        }
        if (c.listUnwritable) {
            // Both files refuse the write. The folder is still expected under its plain name while
            // its entry stays Hidden, which is why the row exits with 1.
            storage.failingWrites = {"data.dat", "data.bak"};
        }
        SetDisk disk;
        disk.folders = c.folders;
        disk.busy = c.busy;
        ScriptedPrompter prompter;
        Latin1CodePage codePage;

        // After the run the same call would find the folders already renamed: the first row would
        // count 0, not 2.
        const auto hiddenBefore = CountListedHidden(storage, disk, codePage, prompter, "Murkwell");
        EXPECT_EQ(HiddenCountExitCode(hiddenBefore), c.hiddenBefore);
        const ShowAllOutcome outcome =
            ShowEveryListedFolder(storage, disk, codePage, prompter, "C:\\Tools\\App", "Murkwell");

        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(ShowAllExitCode(outcome), c.exitCode);
        EXPECT_EQ(ShowAllSummary(outcome), c.summary);
        EXPECT_EQ(disk.folders, c.foldersAfter);
        std::vector<std::string> statuses;
        // Asked before indexing, since indexing a map adds an absent key. With no data.dat the
        // statuses stay empty.
        if (storage.files.contains("data.dat")) {
            for (const auto& entry : ParseListBytes(storage.files["data.dat"]).entries) {
                statuses.push_back(entry.status);
            }
        }
        EXPECT_EQ(statuses, c.statusesAfter);
    }
}

// The command line reads both list files: neither a damaged data.dat nor an unreadable file may
// hide a folder from /hiddencount, or let /showall report success or write a shorter list.
TEST(ShowAllRunTest, BothListFilesAreReadAndAnUnreadableOneStopsTheRun) {
    const std::string taxHidden = HiddenPathOf(kTax);
    const auto bytes = [](std::vector<StoredEntry> entries) {
        StoredList stored;
        stored.entries = std::move(entries);
        return FormatListBytes(stored);
    };
    struct Case {
        const char* name;
        // nullopt is no file at all, while an empty string is a file of zero bytes; the rows cover
        // both.
        std::optional<std::string> list;    // data.dat, when there is one
        std::optional<std::string> backup;  // data.bak, likewise
        const char* unreadable;             // the file that cannot be read, if any
        // Counted over both files together: Photos in data.dat and a hidden Tax only in data.bak
        // give 1. It is 255 as soon as one file cannot be read, even when the other can, since a
        // smaller number could leave a folder out.
        int hiddenCount;
        int exitCode;
        // An entry known only from the backup ends up in data.dat too: the row that starts with
        // Photos alone there ends with two Visible entries.
        std::vector<std::string> statusesAfter;  // data.dat's after /showall
        std::set<std::string> foldersAfter;
    };
    const Case cases[] = {
        {"empty data.dat, the backup lists it",
         "",
         bytes({{kTax, "Hidden"}}),
         nullptr,
         1,
         0,
         {"Visible"},
         {kTax}},
        {"data.dat of junk, the backup lists it",
         "\xE7\xE1\xF2\xE2\xE1\xE7\xE5\r\n",
         bytes({{kTax, "Hidden"}}),
         nullptr,
         1,
         0,
         {"Visible"},
         {kTax}},
        {"no data.dat, the backup cannot be read",
         std::nullopt,
         bytes({{kTax, "Hidden"}}),
         "data.bak",
         255,
         1,
         {},
         {taxHidden}},
        {"data.dat cannot be read, an older backup",
         bytes({{kTax, "Hidden"}}),
         bytes({{kPhotos, "Visible"}}),
         "data.dat",
         255,
         1,
         {"Hidden"},
         {taxHidden}},
        {"only the backup still lists it",
         bytes({{kPhotos, "Visible"}}),
         bytes({{kPhotos, "Visible"}, {kTax, "Hidden"}}),
         nullptr,
         1,
         0,
         {"Visible", "Visible"},
         {kTax}},
        {"status words edited by hand",
         bytes({{kTax, " hIDDEN "}}),
         std::nullopt,
         nullptr,
         1,
         0,
         {"Visible"},
         {kTax}},
        {"a relative path is never acted on",
         bytes({{"Data\\Tax", "Hidden"}}),
         std::nullopt,
         nullptr,
         1,
         1,
         {"Hidden"},
         {taxHidden}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStorage storage;
        if (c.list) {
            storage.files["data.dat"] = *c.list;
        }
        if (c.backup) {
            storage.files["data.bak"] = *c.backup;
        }
        if (c.unreadable) {
            storage.readFailure = RuntimeError{70, "Permission denied"};
            storage.readFailureFor = c.unreadable;
        }
        // A copy taken before both calls, so one snapshot shows that the count wrote nothing and
        // that a run stopped by an unreadable file wrote nothing either.
        const auto filesBefore = storage.files;
        SetDisk disk;
        // Every row starts with Tax alone, under its hidden name. Photos is on disk under neither
        // name, but being listed Visible it does not count as hidden.
        disk.folders = {taxHidden};
        ScriptedPrompter prompter;
        Latin1CodePage codePage;

        const auto count = CountListedHidden(storage, disk, codePage, prompter, "Murkwell");
        EXPECT_EQ(HiddenCountExitCode(count), c.hiddenCount);
        EXPECT_EQ(storage.writes, 0);  // a count only reads
        EXPECT_EQ(storage.files, filesBefore);

        const ShowAllOutcome outcome =
            ShowEveryListedFolder(storage, disk, codePage, prompter, "C:\\Tools\\App", "Murkwell");
        EXPECT_EQ(ShowAllExitCode(outcome), c.exitCode);
        EXPECT_EQ(disk.folders, c.foldersAfter);
        if (c.unreadable) {
            EXPECT_EQ(storage.files, filesBefore);  // nothing written over what could not be read
            // One prompter serves both calls, so the first message may come from either. With no
            // message at all, at(0) throws and the test fails.
            EXPECT_NE(prompter.shown.at(0).text.find(c.unreadable), std::string::npos);
        }
        std::vector<std::string> statuses;
        if (storage.files.contains("data.dat")) {
            for (const auto& entry : ParseListBytes(storage.files["data.dat"]).entries) {
                statuses.push_back(entry.status);
            }
        }
        EXPECT_EQ(statuses, c.statusesAfter);
        // After a run that could read both files they must hold the same bytes. An unreadable file
        // rules this out: there the two keep their different contents.
        if (!c.unreadable && storage.files.contains("data.bak")) {
            EXPECT_EQ(storage.files["data.bak"], storage.files["data.dat"]);
        }
    }
}

// Spaces and tabs are dropped at the ends only, and what remains must be the whole word: "Hid den"
// and "Hiddenx" do not count.
TEST(ShowAllRunTest, HiddenIsReadWhateverItsLetterCaseAndTheBlanksAroundIt) {
    for (const char* word : {"Hidden", "hidden", "HIDDEN", " Hidden", "Hidden ", "\tHiDdEn\t"}) {
        EXPECT_TRUE(SaysHidden(word)) << word;
    }
    for (const char* word : {"Visible", "", " ", "Hidden!", "Hid den", "Hiddenx", "xHidden"}) {
        EXPECT_FALSE(SaysHidden(word)) << word;
    }
}

}  // namespace

/*
 * Drives FolderCommands with in-memory fakes for the list, the disk, the prompts, the files and
 * the clock. A test sets rows and disk, scripts the answers, runs a command, then compares the
 * rows, the status text, the prompts shown and what data.dat reads back as. The commands work on
 * the fixture's own members, so a test can change a fake between two commands. Hide and Remove are
 * split into steps that work on the disk, outcomes that change the list, and an end that saves and
 * reports; a runner that holds these apart lets tests look in between.
 */
#include "commands/folder_commands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <map>
#include <set>

#include "commands/batch_progress.h"
#include "tests/support/latin1_code_page.h"
#include "tests/support/memory_storage.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/set_disk.h"
#include "tests/support/vector_folder_rows.h"
#include "vault/list_file.h"

namespace {

class RecordingStatus final : public StatusLine {
public:
    // Starts as a text that no command here writes, so a test can tell a status line left alone
    // from one set anew.
    std::string text = "(previous)";
    void SetText(const std::string& newText) override { text = newText; }
};

class ScriptedPicker final : public FolderPicker {
public:
    // Picks are handed out from the front, one a call. Once they run out the picker gives an empty
    // string, which JudgeFolderToAdd takes as Cancelled, so an Add without a scripted pick adds
    // nothing.
    std::deque<std::string> choices;
    std::string PickFolder() override {
        std::string choice = choices.empty() ? std::string() : choices.front();
        if (!choices.empty()) {
            choices.pop_front();
        }
        return choice;
    }
};

// A clock that moves on by `step` each time it is read.
std::chrono::steady_clock::duration gClockStep{};
// Global, and not set back between tests, because the commands take the clock as a plain function
// pointer that can carry no state. The tests rest on the distance between two readings, not on the
// value, so it does not matter where a test finds it.
std::chrono::steady_clock::time_point gClockNow{};
std::chrono::steady_clock::time_point SteppingClock() {
    gClockNow += gClockStep;
    return gClockNow;
}

FolderEntry Entry(std::string path, std::string status, bool checked = false) {
    return {std::move(path), std::move(status), checked};
}

// The fakes come before commands because members are built in the order they are declared: the
// environment takes them, the program folder and the title when commands is built, so moving
// commands up would hand it members that do not exist yet.
class ListCommandsTest : public ::testing::Test {
protected:
    VectorFolderRows rows;
    SetDisk disk;
    ScriptedPrompter prompter;
    MemoryStorage storage;
    Latin1CodePage codePage;
    RecordingStatus status;
    ScriptedPicker picker;
    std::string programFolder = "C:\\Tools\\App";
    std::string appTitle = "Murkwell Demo";
    // The arguments after the clock are left out here: no progress listener, no runner, no
    // lookout, no notices. Tests that need one of these build a second FolderCommands over the
    // same fakes, so both see one list and one disk.
    FolderCommands commands{CommandEnvironment{rows, disk, prompter, storage, codePage, status,
                                               picker, programFolder, appTitle, &SteppingClock}};

    // A test that sets a step would otherwise leave it to the next test in the same process, whose
    // batches would then save on the way and not just at their end. A fixture that overrides this
    // must call it.
    void SetUp() override { gClockStep = {}; }

    // What data.dat holds now, read back.
    std::vector<StoredEntry> Saved() const {
        // Parses the stored bytes instead of looking at the rows, so the tests see what a later
        // start would read. A file that is not there and a saved empty list both come back empty;
        // SavedAtAll tells them apart.
        const auto found = storage.files.find("data.dat");
        return found == storage.files.end() ? std::vector<StoredEntry>{}
                                            : ParseListBytes(found->second).entries;
    }
    bool SavedAtAll() const { return storage.files.contains("data.dat"); }
};

}  // namespace

TEST(AddRules, FirstApplyingTestDecides) {
    Latin1CodePage codePage;
    const std::string program = "C:\\Tools\\App";
    struct Case {
        std::string picked;
        AddVerdict verdict;
    };
    // The substring test looks for the picked path inside the program folder's path, not the
    // reverse: C:\Tools\Ap is found in it, C:\Tools\Apps is not. The system words count where a
    // name begins with them, so "windows2" is warned about and "MyWindows" is allowed. The 12
    // added to a length is the suffix HIDDEN123456, which a hide puts on the name: 3 + 244 + 12 =
    // 259 still fits, and one letter more makes 260, TooLong.
    const Case cases[] = {
        {"", AddVerdict::Cancelled},
        {"C:\\Tools", AddVerdict::ContainsProgram},
        {"C:\\Tools\\Ap", AddVerdict::ContainsProgram},  // a substring test on the text
        {"c:\\tools\\app", AddVerdict::ContainsProgram},
        {"C:\\Tools\\App", AddVerdict::ContainsProgram},
        {"C:\\", AddVerdict::ContainsProgram},  // also a drive, but the first test decides
        {"D:\\", AddVerdict::Drive},
        {"C:\\Tools\\Apps", AddVerdict::Allowed},
        {"C:\\Program Files\\Foo", AddVerdict::NeedsSystemWarning},
        {"D:\\Backup\\WINDOWS stuff", AddVerdict::NeedsSystemWarning},
        {"C:\\windows2", AddVerdict::NeedsSystemWarning},
        {"C:\\MyWindows", AddVerdict::Allowed},
        {"D:\\Data\\Caf\xC3\xA9", AddVerdict::Allowed},
        {"D:\\Data\\\xE2\x82\xAC uros", AddVerdict::Unstorable},  // not in the code page
        {"D:\\" + std::string(243, 'x'), AddVerdict::Allowed},    // 246 + 12 = 258
        {"D:\\" + std::string(244, 'x'), AddVerdict::Allowed},    // 259: the longest
        {"D:\\" + std::string(245, 'x'), AddVerdict::TooLong},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JudgeFolderToAdd(c.picked, program, codePage), c.verdict) << c.picked;
    }
}

namespace {

// Two spellings of one folder, as the system would resolve them.
class StandInPathRules final : public PathRules {
public:
    std::string CanonicalPath(std::string_view path) const override {
        // Swaps the 10 characters of the short form C:\ARGER~1 for the long name and keeps the
        // rest, so C:\ARGER~1\APP becomes C:\Ärger\APP. The match is on exact case and at the
        // start of the path; other paths come back as they were.
        std::string text(path);
        if (text.rfind("C:\\ARGER~1", 0) == 0) {
            text.replace(0, 10, "C:\\\xC3\x84rger");
        }
        return text;
    }
};

}  // namespace

TEST(AddRules, ProgramFolderIsRecognisedInAnyCaseAndSpelling) {
    Latin1CodePage codePage;
    StandInPathRules rules;
    const std::string program = "C:\\\xC3\x84rger\\App";
    struct Case {
        std::string picked;
        AddVerdict withRules;
        AddVerdict textOnly;
    };
    // By text alone a short name is just another name, so C:\ARGER~1 is allowed there; with the
    // rules it becomes C:\Ärger, a part of the program's path, and is refused. C:\ärgerlich is
    // longer than the folder it begins like, so it is not found in that path either way.
    const Case cases[] = {
        // A letter beyond ASCII in another case: the same folder by its text alone too (the
        // ASCII fold Add had before said it was another).
        {"c:\\\xC3\xA4rger", AddVerdict::ContainsProgram, AddVerdict::ContainsProgram},
        {"C:\\ARGER~1", AddVerdict::ContainsProgram, AddVerdict::Allowed},
        {"C:\\ARGER~1\\APP", AddVerdict::ContainsProgram, AddVerdict::Allowed},
        {"C:\\\xC3\x84rger\\Ap", AddVerdict::ContainsProgram, AddVerdict::ContainsProgram},
        {"C:\\\xC3\xA4rgerlich", AddVerdict::Allowed, AddVerdict::Allowed},
        {"D:\\\xC3\xA4rger", AddVerdict::Allowed, AddVerdict::Allowed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JudgeFolderToAdd(c.picked, program, codePage, &rules), c.withRules) << c.picked;
        EXPECT_EQ(JudgeFolderToAdd(c.picked, program, codePage), c.textOnly) << c.picked;
    }
}

TEST_F(ListCommandsTest, AddAppendsAVisibleEntryAndSaves) {
    picker.choices = {"D:\\Private", "D:\\Private"};
    commands.Add();
    commands.Add();  // the same folder twice is allowed

    EXPECT_EQ(rows.entries, (std::vector<FolderEntry>{Entry("D:\\Private", "Visible"),
                                                      Entry("D:\\Private", "Visible")}));
    EXPECT_EQ(status.text, "Added: D:\\Private");
    EXPECT_EQ(Saved(),
              (std::vector<StoredEntry>{{"D:\\Private", "Visible"}, {"D:\\Private", "Visible"}}));
    EXPECT_EQ(storage.files.at("data.bak"), storage.files.at("data.dat"));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ListCommandsTest, RefusedOrCancelledAddChangesNothing) {
    struct Case {
        std::string picked;
        std::string message;  // empty: no message at all
    };
    const Case cases[] = {
        {"", ""},
        {"C:\\Tools", "You cannot hide a folder that contains this program."},
        {"E:\\", "You cannot hide drives."},
        {"E:\\\xE2\x82\xAC",
         "You cannot hide a folder whose name has characters that the folder list cannot store."},
        {"E:\\" + std::string(300, 'y'), "You cannot hide a folder whose path is too long."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        prompter.shown.clear();
        picker.choices = {c.picked};
        commands.Add();
        EXPECT_TRUE(rows.entries.empty());
        EXPECT_FALSE(SavedAtAll());
        EXPECT_EQ(status.text, "(previous)");
        if (c.message.empty()) {
            EXPECT_TRUE(prompter.shown.empty());
        } else {
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].text, c.message);
            EXPECT_EQ(prompter.shown[0].title, "Murkwell Demo");
            EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::Ok);
        }
    }
}

TEST_F(ListCommandsTest, DroppedFoldersGoThroughAddsTestsInOrder) {
    prompter.answers = {PromptAnswer::Ok};  // the system warning for the third
    // A refused or empty path ends its own turn and not the batch: the drive gets its message, the
    // empty one is passed over in silence, and D:\Tax behind them is still added. The status line
    // keeps the last folder's text.
    commands.AddDropped({"D:\\Private", "E:\\", "C:\\Windows\\Temp", "", "D:\\Tax"});

    EXPECT_EQ(rows.entries, (std::vector<FolderEntry>{Entry("D:\\Private", "Visible"),
                                                      Entry("C:\\Windows\\Temp", "Visible"),
                                                      Entry("D:\\Tax", "Visible")}));
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, "You cannot hide drives.");
    EXPECT_EQ(prompter.shown[1].title, "Critial Warning");
    EXPECT_EQ(status.text, "Added: D:\\Tax");
    EXPECT_EQ(Saved().size(), 3u);
}

TEST_F(ListCommandsTest, SystemFolderWarningLetsTheUserChoose) {
    const std::string expected =
        "Hiding System or Program Files is not recommended and could cause problems with certain "
        "programs or make your computer inoperable.\r\n\r\nAre you sure you want to add "
        "\"C:\\Program Files\\Foo\" to your folder list?";
    picker.choices = {"C:\\Program Files\\Foo", "C:\\Program Files\\Foo"};
    // Cancel comes first so that the list and the file can be seen untouched; a single entry at
    // the end then shows that the OK alone added one. The refusal is not remembered: the second
    // Add asks the same question in full.
    prompter.answers = {PromptAnswer::Cancel, PromptAnswer::Ok};

    commands.Add();
    EXPECT_TRUE(rows.entries.empty());
    EXPECT_FALSE(SavedAtAll());

    commands.Add();
    ASSERT_EQ(prompter.shown.size(), 2u);
    for (const auto& shown : prompter.shown) {
        EXPECT_EQ(shown.text, expected);
        EXPECT_EQ(shown.title, "Critial Warning");
        EXPECT_EQ(shown.buttons, PromptButtons::OkCancel);
    }
    EXPECT_EQ(rows.entries, std::vector<FolderEntry>{Entry("C:\\Program Files\\Foo", "Visible")});
    EXPECT_EQ(status.text, "Added: C:\\Program Files\\Foo");
    EXPECT_TRUE(SavedAtAll());
}

TEST_F(ListCommandsTest, RemoveWalkKeepsTickedEntriesThatAreNotVisible) {
    // Of the four ticked rows a and d go. b stays as Hidden, and e stays too because the word is
    // compared letter by letter and "visible" is not "Visible". A ticked row that is kept brings
    // the second sentence of the status text.
    rows.entries = {Entry("a", "Visible", true), Entry("b", "Hidden", true),
                    Entry("c", "Visible", false), Entry("d", "Visible", true),
                    Entry("e", "visible", true)};
    // No answer is scripted, yet the Remove goes ahead: the prompter's reply when its answers have
    // run out counts as consent, so a test that wants a refusal has to script it.
    commands.RemoveTicked();

    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "Are you sure you want to remove all selected folders from the list?");
    EXPECT_EQ(prompter.shown[0].title, "Really Delete?");
    EXPECT_EQ(rows.entries,
              (std::vector<FolderEntry>{Entry("b", "Hidden", true), Entry("c", "Visible", false),
                                        Entry("e", "visible", true)}));
    EXPECT_EQ(status.text, "Removed 2 folders. Could not remove Hidden folders");
    EXPECT_EQ(Saved(),
              (std::vector<StoredEntry>{{"b", "Hidden"}, {"c", "Visible"}, {"e", "visible"}}));
    EXPECT_EQ(disk.calls, 0);  // removing never touches the disk
}

TEST_F(ListCommandsTest, RemoveOutcomes) {
    struct Case {
        const char* name;
        std::vector<FolderEntry> before;
        PromptAnswer answer;
        std::size_t countAfter;
        std::string statusAfter;
        bool saved;
    };
    // Here a Cancel is what leaves the file alone; an OK saves even when no row went. The text
    // depends on what is left: it is set when no row was there or none went, and not set when the
    // walk took out the last one.
    const Case cases[] = {
        {"cancelled", {Entry("a", "Visible", true)}, PromptAnswer::Cancel, 1, "(previous)", false},
        {"empty list", {}, PromptAnswer::Ok, 0, "Removed 0 folders", true},
        {"nothing ticked", {Entry("a", "Visible")}, PromptAnswer::Ok, 1, "Removed 0 folders", true},
        // Emptied by the walk: saved, and the previous status text stays.
        {"all removed",
         {Entry("a", "Visible", true), Entry("b", "Visible", true)},
         PromptAnswer::Ok,
         0,
         "(previous)",
         true},
        {"one of one", {Entry("a", "Visible", true)}, PromptAnswer::Ok, 0, "(previous)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rows.entries = c.before;
        status.text = "(previous)";
        storage.files.clear();
        prompter.answers = {c.answer};
        commands.RemoveTicked();
        EXPECT_EQ(rows.entries.size(), c.countAfter);
        EXPECT_EQ(status.text, c.statusAfter);
        EXPECT_EQ(SavedAtAll(), c.saved);
        // After a Cancel there is no file, and Saved would give 0 entries against the 1 still
        // listed, so the sizes are compared just for the cases that save.
        if (c.saved) {
            EXPECT_EQ(Saved().size(), c.countAfter);
        }
    }
}

TEST_F(ListCommandsTest, RemoveAllAsksTwice) {
    rows.entries = {Entry("a", "Visible"), Entry("b", "Hidden")};

    prompter.answers = {PromptAnswer::Cancel};
    commands.RemoveAll();
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_FALSE(rows.entries[0].checked);

    prompter.shown.clear();
    // OK to the first question ticks the rows and passes on to the question that RemoveTicked
    // asks, "Really Delete?". A Cancel there keeps the list and saves nothing, but the ticks stay.
    prompter.answers = {PromptAnswer::Ok, PromptAnswer::Cancel};
    commands.RemoveAll();
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, "Really remove all folders?");
    EXPECT_EQ(prompter.shown[0].title, "Confirm Delete");
    EXPECT_EQ(prompter.shown[1].title, "Really Delete?");
    EXPECT_EQ(rows.entries,
              (std::vector<FolderEntry>{Entry("a", "Visible", true), Entry("b", "Hidden", true)}));
    EXPECT_FALSE(SavedAtAll());

    prompter.answers = {PromptAnswer::Ok, PromptAnswer::Ok};
    commands.RemoveAll();
    EXPECT_EQ(rows.entries, std::vector<FolderEntry>{Entry("b", "Hidden", true)});
    EXPECT_EQ(status.text, "Removed 1 folders. Could not remove Hidden folders");
}

TEST_F(ListCommandsTest, HideCountsOnlyFoldersReallyHidden) {
    disk.folders = {"C:\\one", "C:\\busy", "C:\\three", "C:\\unticked"};
    disk.busy = {"C:\\busy"};
    // Five rows are ticked and two are hidden. busy fails and gets the box; gone is already listed
    // Hidden and the disk has it under neither name, so it adds no count and no box; odd is passed
    // over since "VISIBLE" is not the exact word.
    rows.entries = {Entry("C:\\one", "Visible", true),   Entry("C:\\busy", "Visible", true),
                    Entry("C:\\three", "Visible", true), Entry("C:\\unticked", "Visible", false),
                    Entry("C:\\gone", "Hidden", true),   Entry("C:\\odd", "VISIBLE", true)};
    commands.HideTicked();

    EXPECT_EQ(status.text, "Made 2 folders Hidden");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("currently in use:\r\n\r\nC:\\busy\r\n"),
              std::string::npos);
    std::vector<std::string> statuses;
    for (const auto& entry : rows.entries) {
        statuses.push_back(entry.status);
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{"Hidden", "Visible", "Hidden", "Visible",
                                                  "Hidden", "VISIBLE"}));
    // A hide renames the folder by adding HIDDEN123456 to its name, while its row keeps the path
    // without it; the hidden name is worked out again from that path for a later Show.
    EXPECT_EQ(disk.folders, (std::set<std::string>{"C:\\oneHIDDEN123456", "C:\\busy",
                                                   "C:\\threeHIDDEN123456", "C:\\unticked"}));
    EXPECT_EQ(Saved()[0].status, "Hidden");
}

TEST_F(ListCommandsTest, HideWithNothingTickedStillSaves) {
    rows.entries = {Entry("C:\\one", "Visible")};
    commands.HideTicked();
    EXPECT_EQ(status.text, "Made 0 folders Hidden");
    EXPECT_TRUE(SavedAtAll());
}

TEST_F(ListCommandsTest, FailedRevealStaysHiddenAndIsNotCounted) {
    disk.folders = {"C:\\oneHIDDEN123456", "C:\\threeHIDDEN123456"};
    rows.entries = {Entry("C:\\one", "Hidden", true), Entry("C:\\two", "Hidden", true),
                    Entry("C:\\three", "Hidden", true)};
    commands.ShowTicked();

    EXPECT_EQ(status.text, "Made 2 folders Visible");
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(rows.entries[0].status, "Visible");
    EXPECT_EQ(rows.entries[1].status, "Hidden");  // its folder is still hidden somewhere
    EXPECT_EQ(rows.entries[2].status, "Visible");
    EXPECT_EQ(Saved()[1].status, "Hidden");

    // So it can't be removed from the list while its folder is hidden.
    commands.CheckAll();
    // The three rows are ticked now. one and three are listed Visible and go; two has no folder
    // that could be found hidden, so its word alone keeps it in the list.
    commands.RemoveTicked();
    EXPECT_EQ(rows.entries, std::vector<FolderEntry>{Entry("C:\\two", "Hidden", true)});
}

TEST_F(ListCommandsTest, HideAllAndShowAllTickEverythingAndLeaveItTicked) {
    disk.folders = {"C:\\a", "C:\\b"};
    rows.entries = {Entry("C:\\a", "Visible"), Entry("C:\\b", "Visible")};
    commands.HideAll();
    EXPECT_EQ(status.text, "Made 2 folders Hidden");
    EXPECT_TRUE(rows.entries[0].checked && rows.entries[1].checked);

    commands.UncheckAll();
    EXPECT_FALSE(rows.entries[0].checked || rows.entries[1].checked);

    commands.ShowAll();
    EXPECT_EQ(status.text, "Made 2 folders Visible");
    EXPECT_EQ(disk.folders, (std::set<std::string>{"C:\\a", "C:\\b"}));
    EXPECT_TRUE(rows.entries[0].checked && rows.entries[1].checked);
}

TEST_F(ListCommandsTest, NothingIsHiddenWhileTheListCannotBeSaved) {
    disk.folders = {"C:\\new"};
    storage.failingWrites = {"data.dat", "data.bak"};
    picker.choices = {"C:\\new"};
    commands.Add();  // listed in the window, not in the file
    ASSERT_EQ(rows.entries.size(), 1u);
    commands.CheckAll();
    commands.HideTicked();
    // A folder hidden now could not be found again from the file: it stays as it is.
    EXPECT_TRUE(disk.folders.contains("C:\\new"));
    EXPECT_EQ(status.text, "Made 0 folders Hidden");
    ASSERT_FALSE(prompter.shown.empty());
    // rfind with start 0 can match at position 0 alone, so it tests how a text begins; the same
    // form is used below for long messages.
    EXPECT_EQ(prompter.shown.back().text.rfind("No folder was hidden", 0), 0u);

    // Marked "Hidden" by hand, yet in view: a hide would hide it, and still may not while the
    // file cannot name it.
    rows.entries[0].status = "Hidden";
    commands.HideAll(Attendance::Unattended);
    EXPECT_TRUE(disk.folders.contains("C:\\new"));
    EXPECT_EQ(status.text, "Made 0 folders Hidden");
    rows.entries[0].status = "Visible";

    // Once the list can be saved again, the hide goes ahead.
    storage.failingWrites.clear();
    commands.HideTicked();
    EXPECT_EQ(status.text, "Made 1 folders Hidden");
    EXPECT_EQ(Saved(), (std::vector<StoredEntry>{{"C:\\new", "Hidden"}}));
}

TEST_F(ListCommandsTest, HideFinishesAHideCutShortAndEveryWordFollowsItsFolder) {
    disk.folders = {"C:\\halfHIDDEN123456", "C:\\twice", "C:\\goneHIDDEN123456", "C:\\new"};
    disk.unmarked = {"C:\\halfHIDDEN123456"};  // renamed, then the program was killed
    // half gets the attributes it lacks and is not counted. twice is renamed once and counted
    // once, and its unticked second row follows. gone has no folder under its listed name, so its
    // hide fails with the one box, and its word is then put right from the disk. That makes a
    // count of 1 and four rows Hidden.
    rows.entries = {Entry("C:\\half", "Hidden", true), Entry("C:\\twice", "Visible", true),
                    Entry("C:\\twice", "Visible", false), Entry("C:\\gone", "Visible", true)};
    commands.HideTicked();
    EXPECT_TRUE(disk.unmarked.empty());  // Hidden means the name and the attributes
    EXPECT_EQ(status.text, "Made 1 folders Hidden");
    std::vector<std::string> words;
    for (const auto& entry : rows.entries) {
        words.push_back(entry.status);
    }
    // The folder listed twice takes its word to both entries; the one already hidden on disk
    // (its hide failed: no folder of the listed name) is listed as the disk shows it.
    EXPECT_EQ(words, (std::vector<std::string>{"Hidden", "Hidden", "Hidden", "Hidden"}));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Error 53\r\nFile not found");

    // Added once it is hidden (dropped while a Hide All ran), a folder is listed as hidden.
    disk.folders.insert("C:\\laterHIDDEN123456");
    // An added folder's word is taken from the disk: later exists just under its hidden name and
    // becomes Hidden, new under its own name and becomes Visible. They are rows 4 and 5, behind
    // the four from above.
    commands.AddDropped({"C:\\later", "C:\\new"});
    EXPECT_EQ(rows.entries[4].status, "Hidden");
    EXPECT_EQ(rows.entries[5].status, "Visible");
}

// Listed "Hidden" but there under its own name (shown by hand before the start's look came):
// Hide All hides it, as the person asked, instead of only correcting its word; one with a twin
// under the hidden name is left as the disk shows it.
TEST_F(ListCommandsTest, HideAllHidesAFolderListedHiddenThatIsThereUnderItsOwnName) {
    disk.folders = {"C:\\shown", "C:\\twin", "C:\\twinHIDDEN123456", "C:\\plain"};
    rows.entries = {Entry("C:\\shown", "Hidden"), Entry("C:\\twin", "Hidden"),
                    Entry("C:\\plain", "Visible")};
    commands.HideAll(Attendance::Unattended);
    EXPECT_TRUE(disk.folders.contains("C:\\shownHIDDEN123456"));
    EXPECT_FALSE(disk.folders.contains("C:\\shown"));
    EXPECT_TRUE(disk.folders.contains("C:\\twin"));  // not renamed onto its twin
    EXPECT_EQ(status.text, "Made 2 folders Hidden");
    EXPECT_EQ(Saved(),
              (std::vector<StoredEntry>{
                  {"C:\\shown", "Hidden"}, {"C:\\twin", "Hidden"}, {"C:\\plain", "Hidden"}}));
    EXPECT_TRUE(prompter.shown.empty());  // no one was there to be asked
}

TEST_F(ListCommandsTest, TheStartsLookFinishesAHideCutShort) {
    disk.folders = {"C:\\aHIDDEN123456", "C:\\bHIDDEN123456"};
    disk.unmarked = {"C:\\aHIDDEN123456", "C:\\bHIDDEN123456"};
    rows.entries = {Entry("C:\\a", "Visible"), Entry("C:\\b", "Hidden")};
    const auto seen = [this](const std::string& path) -> std::optional<FolderPresence> {
        return LookAtFolder(path, disk);
    };
    EXPECT_EQ(commands.ApplyDiskCheck(seen), 3u);  // a word and two hides put right
    EXPECT_EQ(status.text, "Corrected 1 folders to match the disk. Finished hiding 2 folders");
    EXPECT_TRUE(disk.unmarked.empty());
    EXPECT_EQ(Saved(), (std::vector<StoredEntry>{{"C:\\a", "Hidden"}, {"C:\\b", "Hidden"}}));
}

TEST_F(ListCommandsTest, RepairsChangeTheSelectedStatusWordAndAreSaved) {
    rows.entries = {Entry("C:\\a", "Hidden"), Entry("C:\\b", "Visible")};
    commands.MarkSelectedVisible();  // nothing selected: nothing happens
    EXPECT_EQ(rows.entries[0].status, "Hidden");
    EXPECT_FALSE(SavedAtAll());

    // Repairs go by the selected row and not by ticks. They change the word alone: row 0 turns
    // Visible, row 1 turns Hidden, and no folder is renamed to match.
    rows.selected = 0;
    commands.MarkSelectedVisible();
    rows.selected = 1;
    commands.MarkSelectedHidden();
    EXPECT_EQ(rows.entries,
              (std::vector<FolderEntry>{Entry("C:\\a", "Visible"), Entry("C:\\b", "Hidden")}));
    // Saved at once: a repair kept only in the window would be gone at the next start.
    EXPECT_EQ(Saved(), (std::vector<StoredEntry>{{"C:\\a", "Visible"}, {"C:\\b", "Hidden"}}));
    EXPECT_EQ(status.text, "(previous)");
    EXPECT_EQ(disk.calls, 0);
}

TEST_F(ListCommandsTest, RemoveKeepsAnEntryWhoseFolderIsHiddenWhateverItsWord) {
    // After a crash mid-batch the word can say "Visible" of a folder already renamed.
    rows.entries = {Entry("C:\\a", "Visible", true), Entry("C:\\b", "Visible", true),
                    Entry("C:\\c", "Visible", true)};
    // The word and the disk must both allow a Remove: a is kept because its hidden name is on the
    // disk, though it says Visible. b and c go, which makes 2. Remove does not put a's word right;
    // it is saved as it stood.
    disk.folders = {"C:\\aHIDDEN123456", "C:\\b"};  // C:\c is on neither name: removable
    commands.RemoveTicked();
    EXPECT_EQ(rows.entries, (std::vector<FolderEntry>{Entry("C:\\a", "Visible", true)}));
    EXPECT_EQ(status.text, "Removed 2 folders. Could not remove Hidden folders");
    EXPECT_EQ(Saved(), (std::vector<StoredEntry>{{"C:\\a", "Visible"}}));
}

TEST_F(ListCommandsTest, BatchSavesAsItGoes) {
    struct Case {
        const char* name;
        std::chrono::milliseconds step;  // how far the clock moves between two readings
        int expectedSaves;
    };
    // The end of a batch adds one save to those made on the way. At 130 ms a folder one step is
    // too short for a save and two, 260 ms, are enough, so the saves fall after folders 2, 4 and
    // 6: 3 + 1 = 4, or 8 file writes. At 300 ms each folder brings one: 7 saves, 14 writes.
    const Case cases[] = {
        {"quick: one save at the end", std::chrono::milliseconds(0), 1},
        {"slow: a save after each folder", std::chrono::milliseconds(300), 6 + 1},
        {"half: every other folder", std::chrono::milliseconds(130), 3 + 1},
    };
    for (const auto& c : cases) {
        gClockStep = c.step;
        rows.entries.clear();
        disk.folders.clear();
        for (int i = 0; i < 6; ++i) {
            const std::string path = "C:\\f" + std::to_string(i);
            rows.entries.push_back(Entry(path, "Visible"));
            disk.folders.insert(path);
        }
        // Assigned over, not replaced by another object: commands goes on using this member, whose
        // files and count of writes now start from nothing.
        storage = MemoryStorage{};
        commands.HideAll();
        EXPECT_EQ(storage.writes, 2 * c.expectedSaves) << c.name;  // data.dat and data.bak
        EXPECT_EQ(status.text, "Made 6 folders Hidden") << c.name;
        EXPECT_EQ(Saved().size(), 6u) << c.name;
        EXPECT_EQ(Saved()[5].status, "Hidden") << c.name;
    }
}

TEST_F(ListCommandsTest, ManyFailuresShowThreeBoxesThenOneList) {
    for (int i = 0; i < 30; ++i) {
        // With the row added below there are 31, of which 30 have no folder on the disk. The first
        // three failures get a box each; the fourth box names the failures together from the first
        // on: gone0 to gone24 are 25 names, and 30 - 25 = 5 more.
        rows.entries.push_back(Entry("C:\\gone" + std::to_string(i), "Visible"));
    }
    rows.entries.push_back(Entry("C:\\here", "Visible"));
    disk.folders = {"C:\\here"};
    commands.HideAll();
    ASSERT_EQ(prompter.shown.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(prompter.shown[i].text.rfind("Error 53", 0), 0u);
    }
    const std::string& last = prompter.shown[3].text;
    EXPECT_EQ(prompter.shown[3].title, "Error");
    EXPECT_EQ(last.rfind("30 folders could not be made Hidden:\r\n\r\nC:\\gone0\r\n", 0), 0u);
    EXPECT_NE(last.find("C:\\gone24\r\n... and 5 more"), std::string::npos);
    EXPECT_EQ(status.text, "Made 1 folders Hidden");

    // Three failures or fewer: their boxes, and no list.
    prompter.shown.clear();
    rows.entries.resize(2);
    commands.HideAll();
    EXPECT_EQ(prompter.shown.size(), 2u);
}

TEST_F(ListCommandsTest, DiskCheckCorrectsWordsTheDiskContradicts) {
    rows.entries = {Entry("C:\\renamed", "Visible"),   // hidden by a batch cut short
                    Entry("C:\\back", "Hidden"),       // shown by a batch cut short
                    Entry("C:\\fine", "Hidden"),       //
                    Entry("E:\\unplugged", "Hidden"),  // on neither name: kept, missing
                    Entry("C:\\stale", "Visible")};    // seen hidden, but shown since
    // What is there at the moment of correcting, which need not be what the look saw: stale was
    // seen hidden and is now back under its own name.
    disk.folders = {"C:\\renamedHIDDEN123456", "C:\\back", "C:\\fineHIDDEN123456", "C:\\stale"};
    // The first flag says the folder was seen under its listed name, the second under its hidden
    // name. A word is changed when the look and the disk now both contradict it: renamed and back
    // are, which makes 2; stale is not, as the disk no longer bears out the look.
    const std::map<std::string, FolderPresence> seen = {
        {"C:\\renamed", {false, true}}, {"C:\\back", {true, false}},
        {"C:\\fine", {false, true}},    {"E:\\unplugged", {false, false}},
        {"C:\\stale", {false, true}},
    };
    const auto corrected = commands.ApplyDiskCheck([&](const std::string& path) {
        const auto found = seen.find(path);
        return found == seen.end() ? std::nullopt : std::optional(found->second);
    });
    EXPECT_EQ(corrected, 2u);
    EXPECT_EQ(rows.entries, (std::vector<FolderEntry>{
                                Entry("C:\\renamed", "Hidden"), Entry("C:\\back", "Visible"),
                                Entry("C:\\fine", "Hidden"), Entry("E:\\unplugged", "Hidden"),
                                Entry("C:\\stale", "Visible")}));
    // Checked by itself, because the comparison above holds for the unplugged row although its
    // missing flag is set and the expected entry's is not: entries compare equal without it.
    const std::vector<bool> missing = {false, false, false, true, false};
    for (std::size_t i = 0; i < missing.size(); ++i) {
        EXPECT_EQ(rows.entries[i].missing, missing[i]) << i;
    }
    EXPECT_EQ(status.text, "Corrected 2 folders to match the disk");
    EXPECT_EQ(Saved()[0].status, "Hidden");
    EXPECT_EQ(Saved()[1].status, "Visible");

    // Nothing to correct: no text, no save.
    storage = MemoryStorage{};
    status.text = "(previous)";
    EXPECT_EQ(commands.ApplyDiskCheck([](const std::string&) { return std::nullopt; }), 0u);
    EXPECT_FALSE(SavedAtAll());
    EXPECT_EQ(status.text, "(previous)");
}

TEST_F(ListCommandsTest, FoundFoldersJoinTheListAsHiddenOnceEach) {
    rows.entries = {Entry("C:\\Listed", "Visible")};
    // Names are compared without regard to case: c:\listed is the row already there, which keeps
    // its word Visible, and the second C:\Diary repeats the first. Two of the four are left, in
    // the order found, and the same two are returned.
    const std::vector<std::string> found = {"C:\\Diary", "c:\\listed", "C:\\Diary",
                                            "C:\\Outer\\Inner"};
    EXPECT_EQ(commands.AddFoundHidden(found),
              (std::vector<std::string>{"C:\\Diary", "C:\\Outer\\Inner"}));
    EXPECT_EQ(rows.entries, (std::vector<FolderEntry>{Entry("C:\\Listed", "Visible"),
                                                      Entry("C:\\Diary", "Hidden"),
                                                      Entry("C:\\Outer\\Inner", "Hidden")}));
    EXPECT_EQ(status.text, "Added 2 hidden folders to the list");
    ASSERT_EQ(Saved().size(), 3u);
    EXPECT_EQ(Saved()[2].status, "Hidden");
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(disk.calls, 0);  // nothing on disk changes

    // Only folders the list holds already: nothing added, nothing said, nothing saved.
    storage = MemoryStorage{};
    status.text = "(previous)";
    EXPECT_TRUE(commands.AddFoundHidden({"C:\\DIARY"}).empty());
    EXPECT_FALSE(SavedAtAll());
    EXPECT_EQ(status.text, "(previous)");
}

TEST_F(ListCommandsTest, FoundFolderTheListCannotStoreIsNamedNotAdded) {
    const std::string cyrillic = "C:\\\xD0\x96urnal";  // not in the Latin-1 test code page
    EXPECT_EQ(commands.AddFoundHidden({cyrillic, "C:\\Diary"}),
              (std::vector<std::string>{"C:\\Diary"}));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, appTitle);
    EXPECT_EQ(prompter.shown[0].text,
              "1 folders could not be added: the folder list cannot store the characters in "
              "their names. Reveal them instead.\r\n\r\n" +
                  cyrillic);
    EXPECT_EQ(rows.entries, (std::vector<FolderEntry>{Entry("C:\\Diary", "Hidden")}));
}

TEST_F(ListCommandsTest, RevealFoundShowsOuterFoldersFirstAndLeavesTheListAlone) {
    // Hidden inside a hidden folder: it can be renamed back only once its parent is.
    disk.folders = {"C:\\OuterHIDDEN123456", "C:\\Outer\\InnerHIDDEN123456"};
    class NestedDisk final : public FolderDisk {
    public:
        explicit NestedDisk(SetDisk& inner) : m_inner(inner) {}
        Outcome RenameFolder(const std::string& from, const std::string& to) override {
            if (from.starts_with("C:\\Outer\\") &&
                m_inner.folders.contains("C:\\OuterHIDDEN123456")) {
                return Outcome::Failure({76, "Path not found"});
            }
            return m_inner.RenameFolder(from, to);
        }
        Outcome SetFolderAttributes(const std::string& path, FolderAttributes a) override {
            return m_inner.SetFolderAttributes(path, a);
        }
        bool FolderExists(const std::string& path) override { return m_inner.FolderExists(path); }
        std::optional<bool> FolderMarkedHidden(const std::string& path) override {
            return m_inner.FolderMarkedHidden(path);
        }

    private:
        SetDisk& m_inner;
    } nested(disk);
    FolderCommands onNested{CommandEnvironment{rows, nested, prompter, storage, codePage, status,
                                               picker, programFolder, appTitle, &SteppingClock}};
    rows.entries = {Entry("C:\\Listed", "Visible")};
    InlineBatchRunner runner;
    std::vector<std::string> revealed;
    // Given with the inner folder first, the paths are tried outer first: Outer is renamed, then
    // Inner can be. Gone fails, gets a box and is missing from the result. The callback writes to
    // a local by reference, which works because this runner has finished when RevealFound returns.
    onNested.RevealFound({"C:\\Outer\\Inner", "C:\\Outer", "C:\\Gone"}, runner,
                         [&](std::vector<std::string> paths) { revealed = std::move(paths); });
    EXPECT_EQ(revealed, (std::vector<std::string>{"C:\\Outer", "C:\\Outer\\Inner"}));
    EXPECT_TRUE(disk.folders.contains("C:\\Outer"));
    EXPECT_TRUE(disk.folders.contains("C:\\Outer\\Inner"));
    ASSERT_EQ(prompter.shown.size(), 1u);  // the one that was not there
    EXPECT_EQ(prompter.shown[0].text.rfind("Error", 0), 0u);
    EXPECT_EQ(rows.entries, (std::vector<FolderEntry>{Entry("C:\\Listed", "Visible")}));
    EXPECT_FALSE(SavedAtAll());
    EXPECT_EQ(status.text, "(previous)");
}

namespace {

// Hears each step of a long command, and asks it to stop after the `last`th.
class StopAfter final : public BatchProgress {
public:
    explicit StopAfter(std::size_t last) : m_last(last) {}
    std::vector<std::pair<std::size_t, std::size_t>> heard;
    // The answer is whether to go on. done counts the step just finished, so with last = 2 the
    // call for step 1 says yes and the call for step 2 says no: that second step is kept and the
    // third is not begun.
    bool Advance(std::size_t done, std::size_t total) override {
        heard.emplace_back(done, total);
        return done < m_last;
    }

private:
    std::size_t m_last;
};

}  // namespace

TEST_F(ListCommandsTest, BatchReportsItsProgressAndStopsWhenAsked) {
    for (int i = 0; i < 5; ++i) {
        const std::string path = "C:\\f" + std::to_string(i);
        // f1 is listed Hidden in the middle, though its folder is under its own name. The rows
        // listed Visible are taken first, f0, f2, f3, f4, and f1 after them, so a stop at 2 has
        // hidden f0 and f2.
        rows.entries.push_back(Entry(path, i == 1 ? "Hidden" : "Visible"));
        disk.folders.insert(path);
    }
    StopAfter stop(2);
    FolderCommands stoppable{CommandEnvironment{rows, disk, prompter, storage, codePage, status,
                                                picker, programFolder, appTitle, &SteppingClock,
                                                nullptr, &stop}};
    stoppable.HideAll();
    // Four folders to hide, then the one already hidden looked at; stopped after the second.
    EXPECT_EQ(stop.heard, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 5}, {2, 5}}));
    EXPECT_EQ(status.text, "Made 2 folders Hidden");
    const std::vector<std::string> words = {"Hidden", "Hidden", "Hidden", "Visible", "Visible"};
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(rows.entries[i].status, words[i]) << i;
        EXPECT_EQ(Saved()[i].status, words[i]) << i;  // what was done is saved
    }
    EXPECT_TRUE(disk.folders.contains("C:\\f2HIDDEN123456"));
    EXPECT_TRUE(disk.folders.contains("C:\\f3"));
}

TEST_F(ListCommandsTest, RemoveReportsItsProgressAndStopsWhenAsked) {
    for (int i = 0; i < 5; ++i) {
        rows.entries.push_back(Entry("C:\\f" + std::to_string(i), "Visible"));
        // f2 is left unticked, so the total is 4 and not 5, and the steps are f0, f1, f3, f4. A
        // stop after 3 leaves f2, which was not chosen, and f4, which was not reached.
        rows.entries.back().checked = i != 2;
    }
    prompter.answers = {PromptAnswer::Ok};
    StopAfter stop(3);
    FolderCommands stoppable{CommandEnvironment{rows, disk, prompter, storage, codePage, status,
                                                picker, programFolder, appTitle, &SteppingClock,
                                                nullptr, &stop}};
    stoppable.RemoveTicked();
    // Four ticked; stopped after the third: the fourth stays listed, ticked, and is saved.
    EXPECT_EQ(stop.heard,
              (std::vector<std::pair<std::size_t, std::size_t>>{{1, 4}, {2, 4}, {3, 4}}));
    EXPECT_EQ(status.text, "Removed 3 folders");
    ASSERT_EQ(rows.entries.size(), 2u);
    EXPECT_EQ(rows.entries[0].path, "C:\\f2");
    EXPECT_EQ(rows.entries[1].path, "C:\\f4");
    EXPECT_TRUE(rows.entries[1].checked);
    EXPECT_EQ(Saved().size(), 2u);
}

namespace {

// Keeps a command's folder work to take it a step at a time, as a worker would, with a
// prompter of its own for the steps' questions: what the list sees meanwhile is checked.
class SteppedRunner final : public BatchRunner {
public:
    ScriptedPrompter stepPrompter;
    std::size_t count = 0;

    // Keeps the callbacks and returns at once without taking a step, so the command that called it
    // is back while its work is still to do. They are moved into members because the arguments are
    // gone when this call ends.
    void Run(std::size_t steps,
             Step step,
             Applied applied,
             Finished finished,
             Prompter& messages) override {
        count = steps;
        m_messages = &messages;
        m_step = std::move(step);
        m_applied = std::move(applied);
        m_finished = std::move(finished);
        m_taken.clear();
    }
    // Takes the next step on the "worker"; its outcome is held until Deliver.
    void Take() { m_taken.push_back(m_step(m_taken.size(), stepPrompter)); }
    // Hands over outcomes in the order of the steps. How far it got is a member, so calling it
    // again passes on the new ones alone and applies no outcome twice.
    void Deliver() {
        for (; m_delivered < m_taken.size(); ++m_delivered) {
            m_applied(m_delivered, m_taken[m_delivered]);
        }
    }
    // Outcomes still held must reach the list before the end is told, since the end saves and
    // counts what was applied. The end is told as stopped, which also serves when some steps were
    // left untaken. The counter goes back to 0 for the next run.
    void Finish() {
        Deliver();
        m_delivered = 0;
        m_finished(BatchEnd::Stopped);
    }

private:
    Prompter* m_messages = nullptr;
    Step m_step;
    Applied m_applied;
    Finished m_finished;
    std::vector<bool> m_taken;
    std::size_t m_delivered = 0;
};

}  // namespace

TEST_F(ListCommandsTest, HandedOffWorkChangesTheListOnlyAsItsOutcomesArrive) {
    for (int i = 0; i < 4; ++i) {
        const std::string path = "C:\\f" + std::to_string(i);
        rows.entries.push_back(Entry(path, "Visible", true));
        if (i != 2) {
            disk.folders.insert(path);  // f2 is not there: its step fails
        }
    }
    gClockStep = std::chrono::milliseconds(300);  // each outcome applied is worth a save
    SteppedRunner runner;
    FolderCommands handedOff{CommandEnvironment{rows, disk, prompter, storage, codePage, status,
                                                picker, programFolder, appTitle, &SteppingClock,
                                                nullptr, nullptr, &runner}};
    handedOff.HideTicked();
    EXPECT_EQ(runner.count, 4u);
    EXPECT_FALSE(SavedAtAll());

    // Two steps taken: the disk has changed, the list has not, until they are delivered.
    runner.Take();
    runner.Take();
    EXPECT_TRUE(disk.folders.contains("C:\\f1HIDDEN123456"));
    EXPECT_EQ(rows.entries[0].status, "Visible");
    runner.Deliver();
    EXPECT_EQ(rows.entries[1].status, "Hidden");
    EXPECT_EQ(Saved()[1].status, "Hidden");  // saved on the list's side as it goes

    // A step's question goes to the steps' prompter, not to the window's.
    runner.Take();
    EXPECT_EQ(runner.stepPrompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.shown.empty());

    // Stopped here: the last outcome is applied, and the end is told and saved.
    runner.Finish();
    EXPECT_EQ(status.text, "Made 2 folders Hidden");
    const std::vector<std::string> words = {"Hidden", "Hidden", "Visible", "Visible"};
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(rows.entries[i].status, words[i]) << i;
        EXPECT_EQ(Saved()[i].status, words[i]) << i;
    }
    EXPECT_TRUE(disk.folders.contains("C:\\f3"));
}

TEST_F(ListCommandsTest, HandedOffRemoveTakesTheRowsOutTogetherAtTheEnd) {
    // a, b and d are ticked, which gives the 3 steps below. b has a step as well: that a Hidden
    // row must stay is decided there, not by leaving it out beforehand.
    rows.entries = {Entry("C:\\a", "Visible", true), Entry("C:\\b", "Hidden", true),
                    Entry("C:\\c", "Visible", false), Entry("C:\\d", "Visible", true)};
    prompter.answers = {PromptAnswer::Ok};
    SteppedRunner runner;
    FolderCommands handedOff{CommandEnvironment{rows, disk, prompter, storage, codePage, status,
                                                picker, programFolder, appTitle, &SteppingClock,
                                                nullptr, nullptr, &runner}};
    handedOff.RemoveTicked();
    EXPECT_EQ(runner.count, 3u);
    for (int i = 0; i < 3; ++i) {
        runner.Take();
    }
    runner.Deliver();
    EXPECT_EQ(rows.entries.size(), 4u);  // positions stay put while outcomes come in
    // The rows of a and d go here in one go. Taken out as outcomes came in, a's removal would have
    // moved c and d up by one, and the outcome for d would have met the wrong row.
    runner.Finish();
    EXPECT_EQ(rows.entries, (std::vector<FolderEntry>{Entry("C:\\b", "Hidden", true),
                                                      Entry("C:\\c", "Visible", false)}));
    EXPECT_EQ(status.text, "Removed 2 folders. Could not remove Hidden folders");
    EXPECT_EQ(Saved().size(), 2u);
}

TEST(RemoveRowsKeepingLines, PassesKeptLinesOnAsOneByOneRemovalsDo) {
    const auto withKept = [](std::string path, std::string kept) {
        FolderEntry entry{std::move(path), "Visible"};
        auto origin = std::make_shared<EntryOrigin>();
        origin->keptBefore = std::move(kept);
        entry.origin = std::move(origin);
        return entry;
    };
    const std::vector<FolderEntry> rows = {withKept("a", "1\r\n"), withKept("b", ""),
                                           withKept("c", "3\r\n"), withKept("d", "4\r\n"),
                                           withKept("e", "5\r\n")};
    // Positions in rising order: none, the first, the last, two neighbours, the whole list, two
    // with a gap, the last two, and both ends with the middle. The cases that take out the last
    // row are there because no row follows it then, and the tail text comes into play.
    const std::vector<std::vector<std::size_t>> removals = {
        {}, {0}, {4}, {2, 3}, {0, 1, 2, 3, 4}, {1, 3}, {3, 4}, {0, 2, 4}};
    for (const auto& removal : removals) {
        std::vector<FolderEntry> oneByOne = rows;
        std::string oneByOneTail = "tail\r\n";
        // Taken from the back so that positions still to come stay valid: for {1, 3}, removing row
        // 1 first would make 3 mean the former row 4. This result, from single removals, is what
        // the one call must match.
        for (auto row = removal.rbegin(); row != removal.rend(); ++row) {
            RemoveKeepingLines(oneByOne, oneByOneTail, *row);
        }
        std::vector<FolderEntry> together = rows;
        std::string togetherTail = "tail\r\n";
        RemoveRowsKeepingLines(together, togetherTail, removal);
        ASSERT_EQ(together, oneByOne) << removal.size();
        EXPECT_EQ(togetherTail, oneByOneTail) << removal.size();
        for (std::size_t i = 0; i < together.size(); ++i) {
            const std::string kept = together[i].origin ? together[i].origin->keptBefore : "";
            const std::string expected = oneByOne[i].origin ? oneByOne[i].origin->keptBefore : "";
            EXPECT_EQ(kept, expected) << together[i].path;
        }
    }
}

TEST_F(ListCommandsTest, ARemoveCanBePutBackUntilTheListChanges) {
    struct Case {
        const char* name;
        std::function<void(VectorFolderRows&)> between;  // what happens after the Remove
        bool putBack;
    };
    // A tick is not a change of the list, so the Remove can still be undone after one; another
    // status word or another row is a change and ends it.
    const Case cases[] = {
        {"nothing else", [](VectorFolderRows&) {}, true},
        {"a tick changed", [](VectorFolderRows& r) { r.entries[0].checked = false; }, true},
        {"a status changed", [](VectorFolderRows& r) { r.entries[0].status = "Visible"; }, false},
        {"a folder added", [](VectorFolderRows& r) { r.entries.push_back(Entry("z", "Visible")); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rows.entries = {Entry("a", "Visible", true), Entry("b", "Hidden", true),
                        Entry("c", "Visible", false), Entry("d", "Visible", true)};
        rows.SetKeptTail("\r\n");
        const auto before = rows.entries;
        prompter.answers = {PromptAnswer::Ok};
        commands.RemoveTicked();
        ASSERT_EQ(rows.entries.size(), 2u);
        ASSERT_TRUE(commands.CanPutBack());
        c.between(rows);
        status.text = "(previous)";
        // The change was made on the rows directly, without telling the commands, and CanPutBack
        // was true before it. The refusal therefore has to come from comparing the list as it is
        // now with the list the Remove left.
        commands.PutBackRemoved();
        if (c.putBack) {
            EXPECT_EQ(rows.entries, before);
            EXPECT_EQ(rows.KeptTail(), "\r\n");
            EXPECT_EQ(status.text, "Put back 2 folders");
            EXPECT_EQ(Saved(),
                      (std::vector<StoredEntry>{
                          {"a", "Visible"}, {"b", "Hidden"}, {"c", "Visible"}, {"d", "Visible"}}));
            EXPECT_FALSE(commands.CanPutBack());  // once
        } else {
            // Never a key that does nothing without a word.
            EXPECT_EQ(status.text, "Nothing put back: the list has changed since the last Remove");
            EXPECT_NE(rows.entries, before);
        }
    }
}

TEST_F(ListCommandsTest, ARemoveThatTookNothingOutLeavesNothingToPutBack) {
    // A Hidden row is refused, so the Remove is confirmed and runs but takes out nothing. It must
    // not offer an undo that would bring back no row.
    rows.entries = {Entry("a", "Hidden", true)};
    prompter.answers = {PromptAnswer::Ok};
    commands.RemoveTicked();
    EXPECT_FALSE(commands.CanPutBack());
    prompter.answers = {PromptAnswer::Cancel};
    commands.RemoveTicked();
    EXPECT_FALSE(commands.CanPutBack());
    commands.PutBackRemoved();
    EXPECT_EQ(status.text, "Nothing to put back");
}

namespace {

// Findings made up by path, and what was handed to the Recycle Bin.
class FakeLookout final : public ExposureLookout, public PlaceQuestions {
public:
    bool mayAsk = true;
    bool recycles = true;
    std::vector<Exposure> findings;
    std::vector<std::vector<std::string>> checked;
    std::vector<std::vector<std::string>> recycled;

    bool MayAsk() const override { return mayAsk; }
    // Gives back the findings whose folder is among the paths, compared as exact text and in the
    // order of findings. A test can thus leave findings for folders it no longer lists.
    std::vector<Exposure> Check(const std::vector<std::string>& paths) override {
        checked.push_back(paths);
        std::vector<Exposure> found;
        for (const Exposure& exposure : findings) {
            if (std::find(paths.begin(), paths.end(), exposure.folder) != paths.end()) {
                found.push_back(exposure);
            }
        }
        return found;
    }
    bool Recycle(const std::vector<std::string>& shortcuts,
                 const std::vector<std::string>&) override {
        recycled.push_back(shortcuts);
        return recycles;
    }

    std::deque<PlaceAnswer> placeAnswers;  // Hide once they run out
    std::vector<std::string> placeQuestions;
    std::string notAskedAbout;
    PlaceAnswer AskHideAnyway(const std::string& question) override {
        placeQuestions.push_back(question);
        if (placeAnswers.empty()) {
            return PlaceAnswer::Hide;
        }
        const PlaceAnswer answer = placeAnswers.front();
        placeAnswers.pop_front();
        return answer;
    }
    std::string NotAskedAbout() const override { return notAskedAbout; }
    void SetNotAskedAbout(const std::string& folders) override { notAskedAbout = folders; }
};

class HideLookoutTest : public ListCommandsTest {
protected:
    FakeLookout lookout;
    // lookout is passed twice because it plays two parts: it finds what can still be seen, and it
    // asks about places. The null pointer between them is the notices' place. commands from the
    // base works on the same rows without either, so these tests must call watched.
    FolderCommands watched{CommandEnvironment{
        rows, disk, prompter, storage, codePage, status, picker, programFolder, appTitle,
        &SteppingClock, nullptr, nullptr, nullptr, &lookout, nullptr, &lookout}};

    void SetUp() override {
        ListCommandsTest::SetUp();
        disk.folders = {"C:\\OneDrive\\Tax", "C:\\Diary", "C:\\busy"};
        disk.busy = {"C:\\busy"};
        rows.entries = {Entry("C:\\OneDrive\\Tax", "Visible", true),
                        Entry("C:\\Diary", "Visible", true), Entry("C:\\busy", "Visible", true)};
        // The fields are the kind, the folder, the name of the place, the shortcuts and the jump
        // lists. The synced folder alone leads to a question before the hide; the recent items
        // come up after it.
        lookout.findings = {
            {ExposureKind::SyncedFolder, "C:\\OneDrive\\Tax", "OneDrive", {}, {}},
            {ExposureKind::RecentItems, "C:\\Diary", {}, {"R\\notes.lnk", "R\\diary.lnk"}, {}},
            {ExposureKind::RecentItems, "C:\\busy", {}, {"R\\busy.lnk"}, {}},  // not hidden: kept
        };
    }
};

}  // namespace

TEST_F(HideLookoutTest, AFolderInPlainSightIsAskedAboutAndCancelLeavesEverythingAsItWas) {
    // The question comes before the first rename, so a Cancel ends the whole command: Diary, which
    // is in no such place, is not hidden either, busy brings no box, and no status text is set.
    lookout.placeAnswers = {FakeLookout::PlaceAnswer::Cancel};
    watched.HideTicked();
    ASSERT_EQ(lookout.placeQuestions.size(), 1u);
    EXPECT_EQ(lookout.placeQuestions[0],
              "C:\\OneDrive\\Tax is in your OneDrive folder: hiding it renames it on all your "
              "devices and on the OneDrive web site, where it stays visible.\r\n\r\nThe help's "
              "topic \"Where a hidden folder can still be seen\" says more. Hide the ticked "
              "folders all the same?\r\n\r\nAlways Hide also stops this question for these "
              "folders.");
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(disk.folders, (std::set<std::string>{"C:\\OneDrive\\Tax", "C:\\Diary", "C:\\busy"}));
    EXPECT_EQ(status.text, "(previous)");
    EXPECT_TRUE(lookout.recycled.empty());
    EXPECT_EQ(lookout.notAskedAbout, "");
}

TEST_F(HideLookoutTest, AlwaysHideHidesAndStopsTheQuestionForThoseFoldersAlone) {
    lookout.placeAnswers = {FakeLookout::PlaceAnswer::AlwaysHide};
    // Answers are used up in the order of the boxes: the failure of busy comes during the hide,
    // the offer of the Recycle Bin after it. The place question has its own queue in lookout.
    prompter.answers = {PromptAnswer::Ok /* busy */, PromptAnswer::No};
    watched.HideTicked();
    EXPECT_EQ(status.text, "Made 2 folders Hidden");
    EXPECT_EQ(lookout.notAskedAbout, "C:\\OneDrive\\Tax|");

    // Shown and hidden again: not asked about that folder, but asked about another in the same
    // place.
    watched.ShowAll();
    watched.HideAll();
    EXPECT_EQ(lookout.placeQuestions.size(), 1u);

    watched.ShowAll();
    // The finding for Tax is still there, yet the question that follows begins with Diary: a
    // folder stored as not asked about is left out of it. The Cancel then adds nothing to the
    // stored text.
    lookout.findings.push_back({ExposureKind::SyncedFolder, "C:\\Diary", "OneDrive", {}, {}});
    lookout.placeAnswers = {FakeLookout::PlaceAnswer::Cancel};
    watched.HideAll();
    ASSERT_EQ(lookout.placeQuestions.size(), 2u);
    EXPECT_EQ(lookout.placeQuestions[1].rfind("C:\\Diary is in your OneDrive folder", 0), 0u);
    EXPECT_EQ(lookout.notAskedAbout, "C:\\OneDrive\\Tax|");
}

TEST(HideLookout, TheFoldersNotAskedAboutAreKeptOnceEachAndComparedAsTheDiskDoes) {
    std::string stored = WithNotAskedAbout("", {"C:\\OneDrive\\Tax", "D:\\Sync"});
    EXPECT_EQ(stored, "C:\\OneDrive\\Tax|D:\\Sync|");
    // Of four paths one is new. The first is Tax again, with other case and a closing backslash;
    // the empty one is skipped; E:\a|b holds the bar that separates the entries, so storing it
    // would read back as two. E:\Stick is added.
    stored = WithNotAskedAbout(stored, {"c:\\onedrive\\TAX\\", "", "E:\\a|b", "E:\\Stick"});
    EXPECT_EQ(stored, "C:\\OneDrive\\Tax|D:\\Sync|E:\\Stick|");
    // Slashes of either kind and case do not matter, but the whole path has to match: neither a
    // folder inside a stored one nor the one above it counts as stored.
    EXPECT_TRUE(IsNotAskedAbout(stored, "d:/sync"));
    EXPECT_FALSE(IsNotAskedAbout(stored, "D:\\Sync\\Inner"));  // each folder by itself
    EXPECT_FALSE(IsNotAskedAbout(stored, "C:\\OneDrive"));
    EXPECT_FALSE(IsNotAskedAbout("", "C:\\OneDrive"));
    // A value edited by hand, without its closing bar, still reads and grows.
    EXPECT_TRUE(IsNotAskedAbout("C:\\A||C:\\B", "C:\\B"));
    EXPECT_EQ(WithNotAskedAbout("C:\\A", {"C:\\B"}), "C:\\A|C:\\B|");

    // Taken out again, as the disk compares names; the others stay as they were.
    EXPECT_EQ(WithoutNotAskedAbout(stored, {"d:/sync/", "F:\\Never"}),
              "C:\\OneDrive\\Tax|E:\\Stick|");
    EXPECT_EQ(WithoutNotAskedAbout(stored, {}), stored);
    EXPECT_EQ(WithoutNotAskedAbout("C:\\A||C:\\B", {"C:\\A"}), "C:\\B|");
    EXPECT_EQ(WithoutNotAskedAbout("", {"C:\\A"}), "");
}

TEST_F(HideLookoutTest, AFolderTakenOutOfTheListLosesItsAlwaysHideAnswer) {
    lookout.placeAnswers = {FakeLookout::PlaceAnswer::AlwaysHide};
    prompter.answers = {PromptAnswer::Ok /* busy */, PromptAnswer::No};
    watched.HideTicked();
    watched.ShowAll();
    lookout.notAskedAbout += "D:\\Elsewhere|";  // a folder of another list entry stays
    ASSERT_EQ(lookout.notAskedAbout, "C:\\OneDrive\\Tax|D:\\Elsewhere|");

    // Remove the synced folder alone; the question answered OK.
    for (std::size_t i = 0; i < rows.entries.size(); ++i) {
        rows.entries[i].checked = rows.entries[i].path == "C:\\OneDrive\\Tax";
    }
    prompter.answers = {PromptAnswer::Ok};
    watched.RemoveTicked();
    EXPECT_EQ(rows.entries.size(), 2u);
    EXPECT_EQ(lookout.notAskedAbout, "D:\\Elsewhere|");

    // Added back and hidden: asked again.
    rows.entries.push_back(Entry("C:\\OneDrive\\Tax", "Visible", true));
    lookout.placeAnswers = {FakeLookout::PlaceAnswer::Cancel};
    watched.HideTicked();
    EXPECT_EQ(lookout.placeQuestions.size(), 2u);
}

TEST_F(HideLookoutTest, AfterHidingTheShortcutsIntoTheHiddenFoldersAreOfferedToTheRecycleBin) {
    prompter.answers = {PromptAnswer::Ok /* busy */, PromptAnswer::Yes};
    watched.HideTicked();
    EXPECT_EQ(status.text, "Made 2 folders Hidden");
    // One Check for the whole batch, with the ticked folders before any is hidden; its findings
    // serve both the question about places and the offer afterwards.
    EXPECT_EQ(
        lookout.checked,
        (std::vector<std::vector<std::string>>{{"C:\\OneDrive\\Tax", "C:\\Diary", "C:\\busy"}}));
    EXPECT_EQ(lookout.placeQuestions.size(), 1u);
    ASSERT_EQ(prompter.shown.size(), 2u);  // the busy folder, the offer
    EXPECT_EQ(prompter.shown[1].buttons, PromptButtons::YesNo);
    // The 2 are Diary's shortcuts. The third finding's folder is busy, still visible, and its
    // shortcut is left out of the number as well as of the move.
    EXPECT_EQ(
        prompter.shown[1].text.rfind("2 recent items still point into the folders just hidden", 0),
        0u);
    // Only the shortcuts into folders really hidden; the busy one stayed visible.
    EXPECT_EQ(lookout.recycled,
              (std::vector<std::vector<std::string>>{{"R\\diary.lnk", "R\\notes.lnk"}}));
}

TEST_F(HideLookoutTest, NoToTheOfferRecyclesNothingAndAFailedMoveIsSaid) {
    prompter.answers = {PromptAnswer::Ok, PromptAnswer::No};
    watched.HideTicked();
    EXPECT_TRUE(lookout.recycled.empty());

    rows.entries = {Entry("C:\\Diary", "Visible", true)};
    disk.folders = {"C:\\Diary"};
    lookout.recycles = false;
    prompter.shown.clear();
    prompter.answers = {PromptAnswer::Yes};
    watched.HideTicked();
    ASSERT_EQ(prompter.shown.size(), 2u);  // the offer, then the failure
    EXPECT_EQ(prompter.shown[1].text, ShortcutsNotRecycledText());
}

TEST_F(HideLookoutTest, JumpListsNamingTheHiddenFoldersAreToldOfAndNeverRecycled) {
    // Jump lists come from a finding of their own for the same folder, in the last field. They add
    // a paragraph to the offer, and the Yes moves shortcuts alone.
    lookout.findings.push_back(
        {ExposureKind::JumpListItems, "C:\\Diary", {}, {}, {"J\\a", "J\\b"}});
    prompter.answers = {PromptAnswer::Ok, PromptAnswer::Yes};
    watched.HideTicked();
    ASSERT_EQ(prompter.shown.size(), 2u);  // the busy folder, the offer
    EXPECT_NE(prompter.shown[1].text.find(
                  "\r\n\r\n2 programs' jump lists also name files in the folders just hidden"),
              std::string::npos);
    EXPECT_EQ(lookout.recycled,
              (std::vector<std::vector<std::string>>{{"R\\diary.lnk", "R\\notes.lnk"}}));

    // Jump lists alone: told of, with nothing to answer but OK, and nothing recycled.
    rows.entries = {Entry("C:\\Diary", "Visible", true)};
    disk.folders = {"C:\\Diary"};
    lookout.findings = {{ExposureKind::JumpListItems, "C:\\Diary", {}, {}, {"J\\a"}}};
    lookout.recycled.clear();
    prompter.shown.clear();
    watched.HideTicked();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::Ok);
    // Compared with the text function first, then with its opening words, so that the wording for
    // one program, "jump list names", is pinned and not just whatever the function returns.
    EXPECT_EQ(prompter.shown[0].text, JumpListsStillNameText(1));
    EXPECT_EQ(prompter.shown[0].text.rfind("1 program's jump list names files in the folders", 0),
              0u);
    EXPECT_TRUE(lookout.recycled.empty());
}

namespace {

class RecordingNotices final : public Notices {
public:
    std::vector<std::pair<std::string, std::string>> told;  // title, text
    void Tell(const std::string& title, const std::string& text) override {
        told.emplace_back(title, text);
    }
};

}  // namespace

// A hotkey's or the password prompt's Hide All: someone may have walked away.
TEST_F(HideLookoutTest, AnUnattendedHideAllAsksNothingAndTellsWhatItCouldNotDoAndWhere) {
    RecordingNotices notices;
    FolderCommands unattended{CommandEnvironment{rows, disk, prompter, storage, codePage, status,
                                                 picker, programFolder, appTitle, &SteppingClock,
                                                 nullptr, nullptr, nullptr, &lookout, &notices}};
    unattended.HideAll(Attendance::Unattended);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(lookout.placeQuestions.empty());
    EXPECT_TRUE(lookout.recycled.empty());
    EXPECT_EQ(status.text, "Made 2 folders Hidden");
    EXPECT_TRUE(disk.folders.contains("C:\\OneDrive\\TaxHIDDEN123456"));
    EXPECT_TRUE(disk.folders.contains("C:\\DiaryHIDDEN123456"));
    // Two notices, in this order: first the folder that failed, then the hidden folder that can
    // still be seen elsewhere. The synced folder was hidden without its question, since a question
    // that nobody is there to answer would keep it in view.
    ASSERT_EQ(notices.told.size(), 2u);
    EXPECT_EQ(notices.told[0].first, "Error");
    EXPECT_NE(notices.told[0].second.find("could not be made Hidden:\r\n\r\nC:\\busy"),
              std::string::npos);
    EXPECT_EQ(notices.told[1].first, "Hidden folders can still be seen");
    EXPECT_NE(notices.told[1].second.find("C:\\OneDrive\\Tax"), std::string::npos);
    EXPECT_EQ(Saved()[0].status, "Hidden");
}

TEST_F(HideLookoutTest, NothingIsAskedWhileTheProgramMayNotAskNorWithoutALookout) {
    lookout.mayAsk = false;  // hidden in stealth mode: a hotkey's Hide All asks nothing
    watched.HideAll();
    EXPECT_EQ(status.text, "Made 2 folders Hidden");
    EXPECT_EQ(prompter.shown.size(), 1u);  // the busy folder only
    // Not even looked for: without leave to ask, Check is not called, and the hide goes on. The
    // box for busy still comes, as mayAsk governs the lookout's questions and not the messages
    // about failures.
    EXPECT_TRUE(lookout.checked.empty());
    EXPECT_TRUE(lookout.recycled.empty());

    // Show never asks.
    lookout.mayAsk = true;
    prompter.shown.clear();
    watched.ShowAll();
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(lookout.checked.empty());
}

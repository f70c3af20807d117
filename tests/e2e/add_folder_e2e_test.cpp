// Adding folders through the system's folder dialog, typed into as a person would.

#include <gtest/gtest.h>

#include "tests/e2e/main_window_fixture.h"

namespace {

// Drives the folder dialog by keystrokes and returns once it has closed, so a test can go straight
// on to the list or a message box. A failed ASSERT in the helper ends only the helper, not the
// test that called it.
class AddFolderTest : public MainWindowTest {
protected:
    // Presses Add, waits for the folder dialog and types `path` into it (or cancels it).
    void AddThroughDialog(const std::wstring& path) {
        Click(IDC_CMD_ADD);
        const SeenBox dialog = WaitForDialog(Pid());
        ASSERT_NE(dialog.box, nullptr);
        EXPECT_EQ(dialog.title, L"Select Folder");
        // Typed keys go to whatever window has the focus, so the dialog takes it first.
        ClickToFocus(dialog.box);
        if (path.empty()) {
            XdoTool(L"key Escape");
        } else {
            // The quotes keep a path with spaces together as one argument.
            XdoTool(L"type --delay 5 \"" + path + L"\"");
            XdoTool(L"key Return");
        }
        // A dialog still closing could be mistaken for the next one a test looks for.
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog.box); }));
    }
};

}  // namespace

TEST_F(AddFolderTest, ChosenFolderIsListedAndTheListFilesAreCreated) {
    scratch.MakeFolder(L"Diary");
    Start();
    ASSERT_FALSE(programFolder.Exists(L"data.dat"));

    AddThroughDialog(scratch.PathOf(L"Diary"));
    // Waited for before the rows and files are read, as those are read once, without retrying.
    ASSERT_TRUE(WaitForStatus(L"Added: " + scratch.PathOf(L"Diary")));
    EXPECT_EQ(ReadRows(list),
              (std::vector<RemoteRow>{{scratch.PathOf(L"Diary"), L"Visible", false}}));
    // The new row has the keyboard, highlighted.
    EXPECT_TRUE(WaitUntil([&] { return FocusedRowOf(list) == 0; })) << FocusedRowOf(list);
    EXPECT_EQ(HighlightedRowsOf(list), std::vector<int>{0});
    EXPECT_EQ(SavedList(), (std::vector<StoredEntry>{{Scratch(L"Diary"), "Visible"}}));
    EXPECT_EQ(programFolder.ReadFile(L"data.bak"), programFolder.ReadFile(L"data.dat"));
}

TEST_F(AddFolderTest, CancelledDialogChangesNothing) {
    Start();
    AddThroughDialog(L"");
    // A cancel brings up no message box either.
    EXPECT_TRUE(NoDialogWithin(Pid(), 300));
    EXPECT_TRUE(ReadRows(list).empty());
    EXPECT_EQ(ReadStatusTotals(statusBar), L"0 folders, 0 hidden");
    EXPECT_FALSE(programFolder.Exists(L"data.dat"));
}

// The program's own folder is the closest case of a folder that holds it.
TEST_F(AddFolderTest, FolderHoldingTheProgramIsRefused) {
    Start();
    AddThroughDialog(programFolder.Path());
    const SeenBox box = AnswerMessageBox(Pid(), IDOK);
    EXPECT_EQ(box.title, L"Murkwell Demo");
    EXPECT_EQ(box.text, L"You cannot hide a folder that contains this program.");
    EXPECT_TRUE(ReadRows(list).empty());
    // The refusal comes before anything is saved.
    EXPECT_FALSE(programFolder.Exists(L"data.dat"));
}

// What a command acts on, and where the keyboard stands after it: ticking chooses, a command
// that finds nothing ticked says how to choose, and a row keeps the focus after Remove and Undo;
// the columns sort from the menu too.

#include <gtest/gtest.h>

#include <algorithm>

#include "commands/command_targets.h"
#include "platform/text_win.h"
#include "shell/window/main_menu.h"
#include "tests/e2e/main_window_fixture.h"

namespace {

class ChoosingTest : public MainWindowTest {
protected:
    int RowOf(const std::wstring& path) {
        const std::vector<RemoteRow> rows = ReadRows(list);
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [&](const RemoteRow& row) { return row.path == path; });
        return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    }
};

}  // namespace

TEST_F(ChoosingTest, HideWithOnlyAHighlightedRowKeepsItsResultAndSaysHowToChoose) {
    scratch.MakeFolder(L"Tax");
    PrepareList({{Scratch(L"Tax"), "Visible"}});
    Start();
    SelectRow(list, 0);
    Click(IDC_CMD_HIDE);
    ASSERT_TRUE(WaitForStatus(L"Made 0 folders Hidden"));
    EXPECT_TRUE(WaitUntil([&] { return BalloonText(Pid()) == Widen(kHowToChooseText); }))
        << BalloonText(Pid());
    EXPECT_TRUE(NoDialogWithin(Pid(), 300));  // nothing to answer
    EXPECT_TRUE(scratch.Exists(L"Tax"));
    EXPECT_EQ(SavedList(), (std::vector<StoredEntry>{{Scratch(L"Tax"), "Visible"}}));

    // Ticked, the same button hides it, and says nothing more.
    SetRowChecked(list, 0, true);
    Click(IDC_CMD_HIDE);
    ASSERT_TRUE(WaitForStatus(L"Made 1 folders Hidden"));
    EXPECT_TRUE(scratch.Exists(L"TaxHIDDEN123456"));
}

TEST_F(ChoosingTest, TheKeyboardKeepsItsPlaceAfterRemoveAndUndo) {
    PrepareList({{"C:\\a", "Visible"}, {"C:\\b", "Visible"}, {"C:\\c", "Visible"}});
    Start();
    SelectRow(list, 1);
    Menu(RowCommandId(RowCommand::Remove));  // the highlighted row, as Delete takes it
    AnswerMessageBox(Pid(), IDOK);
    ASSERT_TRUE(WaitUntil([&] { return ReadRows(list).size() == 2; }));
    // The row now where the removed one was has the keyboard, highlighted.
    EXPECT_TRUE(WaitUntil([&] { return FocusedRowOf(list) == RowOf(L"C:\\c"); }))
        << FocusedRowOf(list);
    EXPECT_EQ(HighlightedRowsOf(list), std::vector<int>{RowOf(L"C:\\c")});

    Menu(IDM_UNDO_REMOVE);
    ASSERT_TRUE(WaitUntil([&] { return ReadRows(list).size() == 3; }));
    // What was put back is highlighted, the keyboard on it.
    EXPECT_TRUE(WaitUntil([&] { return FocusedRowOf(list) == RowOf(L"C:\\b"); }))
        << FocusedRowOf(list);
    EXPECT_EQ(HighlightedRowsOf(list), std::vector<int>{RowOf(L"C:\\b")});

    // The last row removed: the keyboard goes to the row now last.
    // A click on the last row's text highlights it alone.
    const RECT third = RowRectOnScreen(list, 2);
    XdoTool(L"mousemove " + std::to_wstring(third.left + 80) + L" " +
            std::to_wstring((third.top + third.bottom) / 2) + L" click 1");
    ASSERT_TRUE(WaitUntil([&] { return HighlightedRowsOf(list) == std::vector<int>{2}; }));
    const std::wstring last = ReadRows(list)[2].path;
    Menu(RowCommandId(RowCommand::Remove));
    AnswerMessageBox(Pid(), IDOK);
    ASSERT_TRUE(WaitUntil([&] { return RowOf(last) < 0; }));
    EXPECT_TRUE(WaitUntil([&] { return FocusedRowOf(list) == 1; })) << FocusedRowOf(list);
    EXPECT_EQ(HighlightedRowsOf(list), std::vector<int>{1});
}

TEST_F(ChoosingTest, TheColumnsSortFromTheMenuWithTheArrowShown) {
    PrepareList({{"C:\\b", "Visible"}, {"C:\\a", "Hidden"}, {"C:\\c", "Visible"}});
    Start();
    Menu(IDM_SORT_FOLDER);
    ASSERT_TRUE(WaitUntil([&] {
        return ReadColumn(list, 0) == std::vector<std::wstring>{L"C:\\a", L"C:\\b", L"C:\\c"};
    }));
    EXPECT_NE(SortArrowOf(list, 0), 0);
    EXPECT_EQ(SortArrowOf(list, 1), 0);
    Menu(IDM_SORT_STATUS);
    ASSERT_TRUE(
        WaitUntil([&] { return ReadColumn(list, 1).front() != ReadColumn(list, 1).back(); }));
    EXPECT_TRUE(WaitUntil([&] { return SortArrowOf(list, 1) != 0; }));
    EXPECT_EQ(SortArrowOf(list, 0), 0);
}

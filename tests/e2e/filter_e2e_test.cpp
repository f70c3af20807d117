// The filter box above the list: Ctrl+F, typing, Esc, and commands on ticked rows it leaves out
// of view.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/window/main_menu.h"
#include "tests/e2e/main_window_fixture.h"

namespace {

class FilterTest : public MainWindowTest {
protected:
    HWND FocusOf(HWND anyWindowOfTheThread) const {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        ::GetGUIThreadInfo(::GetWindowThreadProcessId(anyWindowOfTheThread, nullptr), &info);
        return info.hwndFocus;
    }

    std::vector<std::wstring> ShownPaths() const {
        std::vector<std::wstring> paths;
        for (const RemoteRow& row : ReadRows(list)) {
            paths.push_back(row.path);
        }
        return paths;
    }

    // Opens the filter with its key and types `text` into it.
    HWND Filter(const std::wstring& text) {
        const HWND box = ChildById(window, IDC_TXT_FILTER);
        XdoTool(L"key ctrl+f");
        EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(box) && FocusOf(window) == box; }))
            << "focus on " << FocusOf(window);
        XdoTool(L"type --delay 20 \"" + text + L"\"");
        EXPECT_TRUE(WaitUntil([&] { return TextOf(box) == text; })) << TextOf(box);
        return box;
    }
};

}  // namespace

TEST_F(FilterTest, NarrowsTheRowsAsYouTypeAndEscShowsThemAllAgain) {
    PrepareList({{"C:\\Photos\\2019", "Hidden"},
                 {"C:\\work", "Visible"},
                 {"D:\\photos old", "Visible"},
                 {"E:\\Taxes", "Hidden"},
                 {"F:\\PHOTOS", "Visible"}});
    Start();
    ASSERT_TRUE(WaitForTotals(L"5 folders, 2 hidden"));
    RECT listBefore{};
    ::GetWindowRect(list, &listBefore);

    const HWND box = Filter(L"photo");
    ASSERT_TRUE(WaitUntil([&] {
        return ShownPaths() ==
               std::vector<std::wstring>{L"C:\\Photos\\2019", L"D:\\photos old", L"F:\\PHOTOS"};
    })) << ShownPaths().size();
    EXPECT_TRUE(WaitForTotals(L"Filter: 3 of 5 folders, 2 hidden"));
    // Beside the box, for as long as it is open: how many it shows of all.
    const HWND count = ::GetDlgItem(window, IDC_LBL_FILTER_COUNT);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(count) == L"3 of 5 folders"; })) << TextOf(count);
    // The row sits above the list, which gives up that much of its top and nothing else.
    RECT boxRect{};
    RECT listRect{};
    RECT statusRect{};
    ::GetWindowRect(box, &boxRect);
    ::GetWindowRect(list, &listRect);
    ::GetWindowRect(statusBar, &statusRect);
    EXPECT_GE(boxRect.top, listBefore.top);
    EXPECT_LE(boxRect.bottom, listRect.top);
    EXPECT_EQ(listRect.bottom, listBefore.bottom);
    EXPECT_LE(listRect.bottom, statusRect.top);
    RECT countRect{};
    ::GetWindowRect(count, &countRect);
    EXPECT_EQ(countRect.right, listRect.right);
    EXPECT_LT(boxRect.right, countRect.left);

    XdoTool(L"type --delay 20 \"s old\"");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(box) == L"photos old"; }));
    ASSERT_TRUE(
        WaitUntil([&] { return ShownPaths() == std::vector<std::wstring>{L"D:\\photos old"}; }));
    XdoTool(L"type xyz");
    EXPECT_TRUE(WaitUntil([&] { return ShownPaths().empty(); }));
    EXPECT_TRUE(WaitForTotals(L"Filter: 0 of 5 folders, 2 hidden"));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(count) == L"0 of 5 folders"; })) << TextOf(count);

    XdoTool(L"key Escape");
    EXPECT_TRUE(WaitUntil([&] { return ShownPaths().size() == 5; }));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(box) && FocusOf(window) == list; }));
    EXPECT_FALSE(::IsWindowVisible(count));
    EXPECT_TRUE(WaitForTotals(L"5 folders, 2 hidden"));
    RECT listAfter{};
    ::GetWindowRect(list, &listAfter);
    EXPECT_EQ(listAfter.top, listBefore.top);
}

TEST_F(FilterTest, CommandsActOnTickedRowsOutOfViewTooAndSaySoFirst) {
    for (const wchar_t* name : {L"Diary", L"Diary old", L"Taxes"}) {
        scratch.MakeFolder(name);
    }
    PrepareList({{Scratch(L"Diary"), "Visible"},
                 {Scratch(L"Diary old"), "Visible"},
                 {Scratch(L"Taxes"), "Visible"}});
    Start();
    Menu(IDM_SELECT_ALL);
    ASSERT_TRUE(WaitUntil([&] { return ReadRows(list)[2].checked; }));
    Filter(L"diary");
    ASSERT_TRUE(WaitUntil([&] { return ShownPaths().size() == 2; }));

    // Taxes is ticked but out of view: Hide says so before acting, and No does nothing.
    Click(IDC_CMD_HIDE);
    const SeenBox question = AnswerMessageBox(Pid(), IDNO);
    EXPECT_EQ(question.text,
              L"1 of the 3 ticked folders is not shown: the filter \"diary\" leaves it out of the "
              L"list.\r\n\r\nHide all 3, shown or not?");
    ::Sleep(500);
    EXPECT_TRUE(scratch.Exists(L"Taxes"));
    EXPECT_TRUE(scratch.Exists(L"Diary"));

    // Yes: all three, shown or not.
    Click(IDC_CMD_HIDE);
    AnswerMessageBox(Pid(), IDYES);
    ASSERT_TRUE(WaitForStatus(L"Made 3 folders Hidden"));
    EXPECT_TRUE(scratch.Exists(L"TaxesHIDDEN123456"));
    EXPECT_TRUE(scratch.Exists(L"Diary oldHIDDEN123456"));

    // With the filter on, Select All ticks what shows and nothing else; the question then has
    // nothing to say.
    Menu(IDM_DESELECT_ALL);
    // The click on Hide took the keyboard; Ctrl+F gives it back to the open box.
    const HWND box = ChildById(window, IDC_TXT_FILTER);
    XdoTool(L"key ctrl+f");
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window) == box; }));
    XdoTool(L"key Return");  // from the box on to the rows
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window) == list; }));
    XdoTool(L"key ctrl+a");
    ASSERT_TRUE(WaitUntil([&] { return ReadRows(list)[0].checked && ReadRows(list)[1].checked; }));
    Click(IDC_CMD_SHOW);
    ASSERT_TRUE(WaitForStatus(L"Made 2 folders Visible"));
    EXPECT_TRUE(scratch.Exists(L"Diary"));
    EXPECT_TRUE(scratch.Exists(L"TaxesHIDDEN123456"));
    ::Sleep(300);
    EXPECT_TRUE(NoDialogWithin(Pid(), 200));
    EXPECT_EQ(SavedList(), (std::vector<StoredEntry>{{Scratch(L"Diary"), "Visible"},
                                                     {Scratch(L"Diary old"), "Visible"},
                                                     {Scratch(L"Taxes"), "Hidden"}}));
}

// A command over thousands of folders in the real window: progress in the status bar, a window
// that keeps answering, and a stop (Esc or Cancel) that leaves the list and the disk agreeing.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "shell/window/main_menu.h"
#include "tests/e2e/main_window_fixture.h"

namespace {

constexpr int kFolders = 3000;

class LongWorkTest : public MainWindowTest {
protected:
    void SetUp() override { PrepareManyFolders(kFolders); }

    // Started, and past the start's own work (the web banner is made after the first paint
    // and holds the window a moment): what is measured is the command's doing.
    void StartSettled() {
        Start();
        int quickInARow = 0;
        WaitUntil([&] {
            DWORD_PTR answer = 0;
            const bool quick =
                ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 20, &answer) != 0;
            quickInARow = quick ? quickInARow + 1 : 0;
            return quickInARow >= 25;  // half a second of quick answers
        });
    }

    // Waits for the status bar to say "N of <total>" with its Cancel button beside it.
    bool WaitForProgress(int total) {
        const std::wregex progress(L"[0-9]+ of " + std::to_wstring(total));
        return WaitUntil([&] {
            return std::regex_match(ReadStatusText(statusBar), progress) &&
                   ::IsWindowVisible(ChildById(window, IDC_CMD_CANCEL_BATCH));
        });
    }

    // The count in "Made N folders <word>", once the command has ended.
    int WaitForMade(const std::wstring& word) {
        std::wsmatch match;
        const std::wregex made(L"Made ([0-9]+) folders " + word);
        std::wstring text;
        WaitUntil([&] {
            text = ReadStatusText(statusBar);
            return std::regex_match(text, match, made);
        });
        return std::regex_match(text, match, made) ? std::stoi(match[1].str()) : -1;
    }

    int RowsSaying(const std::wstring& word) const {
        const auto rows = ReadRows(list);
        return static_cast<int>(std::count_if(
            rows.begin(), rows.end(), [&](const RemoteRow& row) { return row.status == word; }));
    }

    int SavedSaying(const std::string& word) const {
        const auto saved = SavedList();
        return static_cast<int>(
            std::count_if(saved.begin(), saved.end(),
                          [&](const StoredEntry& entry) { return entry.status == word; }));
    }

    int HiddenOnDisk() const {
        int hidden = 0;
        for (int i = 0; i < kFolders; ++i) {
            hidden += scratch.Exists(L"Folder " + std::to_wstring(i) + L"HIDDEN123456") ? 1 : 0;
        }
        return hidden;
    }
};

}  // namespace

TEST_F(LongWorkTest, ProgressShowsTheWindowAnswersAndEscOrCancelStopsWithListAndDiskAgreeing) {
    StartSettled();
    Menu(IDM_ACTION_ITEM + 4);  // Hide All Folders
    ASSERT_TRUE(WaitForProgress(kFolders)) << ReadStatusText(statusBar);
    for (int i = 0; i < 5; ++i) {
        DWORD_PTR answer = 0;
        EXPECT_NE(::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &answer), 0)
            << "the window did not answer within 100 ms";
        ::Sleep(50);
    }
    ClickToFocus(window);
    XdoTool(L"key Escape");
    const int hidden = WaitForMade(L"Hidden");
    EXPECT_GT(hidden, 0);
    EXPECT_LT(hidden, kFolders);
    EXPECT_FALSE(::IsWindowVisible(ChildById(window, IDC_CMD_CANCEL_BATCH)));
    EXPECT_EQ(RowsSaying(L"Hidden"), hidden);
    EXPECT_EQ(SavedSaying("Hidden"), hidden);
    EXPECT_EQ(HiddenOnDisk(), hidden);

    // Hide All again for the rest, stopped by the Cancel button. The folders hidden already
    // are counted too: after the rest, each is looked at for its hidden attributes.
    Menu(IDM_ACTION_ITEM + 4);
    ASSERT_TRUE(WaitForProgress(kFolders)) << ReadStatusText(statusBar);
    ::PostMessageW(ChildById(window, IDC_CMD_CANCEL_BATCH), BM_CLICK, 0, 0);
    const int more = WaitForMade(L"Hidden");
    EXPECT_GT(more, 0);
    EXPECT_LT(more, kFolders - hidden);
    EXPECT_EQ(RowsSaying(L"Hidden"), hidden + more);
    EXPECT_EQ(SavedSaying("Hidden"), hidden + more);
    EXPECT_EQ(HiddenOnDisk(), hidden + more);

    // Remove All after a stopped batch takes off every visible entry, not just the first: the
    // hidden ones stay, and neither the bar nor a count is left behind.
    Menu(IDM_REMOVE_ALL);
    EXPECT_EQ(AnswerMessageBox(Pid(), IDOK).title, L"Confirm Delete");
    EXPECT_EQ(AnswerMessageBox(Pid(), IDOK).title, L"Really Delete?");
    EXPECT_TRUE(WaitUntil([&] { return ReadStatusText(statusBar).starts_with(L"Removed "); }))
        << Narrow(ReadStatusText(statusBar));
    EXPECT_EQ(ReadStatusText(statusBar), L"Removed " + std::to_wstring(kFolders - hidden - more) +
                                             L" folders. Could not remove Hidden folders");
    EXPECT_EQ(static_cast<int>(ReadRows(list).size()), hidden + more);
    EXPECT_EQ(RowsSaying(L"Hidden"), hidden + more);
    EXPECT_EQ(static_cast<int>(SavedList().size()), hidden + more);
    EXPECT_FALSE(::IsWindowVisible(ChildById(window, IDC_CMD_CANCEL_BATCH)));
}

TEST_F(LongWorkTest, TheWindowAnswersThroughoutAHideAllOfThreeThousandFolders) {
    StartSettled();
    Menu(IDM_ACTION_ITEM + 4);  // Hide All Folders
    // Asked over and over until the command has ended: the folders' work is not the window's.
    const std::wregex made(L"Made ([0-9]+) folders Hidden");
    int asked = 0;
    int unanswered = 0;
    ULONGLONG longest = 0;  // ms, for the message when one is missed
    std::wstring text;
    const auto started = ::GetTickCount64();
    while (!std::regex_match(text = ReadStatusText(statusBar), made) &&
           ::GetTickCount64() - started < 120000) {
        DWORD_PTR answer = 0;
        ++asked;
        const ULONGLONG sent = ::GetTickCount64();
        // 100 ms: the window's own periodic save of 3,000 entries took up to 51 ms here; a
        // folder's work held on the window's thread shows as a miss.
        if (::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &answer) == 0) {
            ++unanswered;
        }
        longest = std::max(longest, ::GetTickCount64() - sent);
        ::Sleep(20);
    }
    EXPECT_EQ(text, L"Made " + std::to_wstring(kFolders) + L" folders Hidden");
    EXPECT_GT(asked, 10) << "the command ended before the window could be asked";
    EXPECT_EQ(unanswered, 0) << "of " << asked << " asked, within 100 ms each; the longest took "
                             << longest << " ms";
    EXPECT_EQ(HiddenOnDisk(), kFolders);
    EXPECT_EQ(SavedSaying("Hidden"), kFolders);
}

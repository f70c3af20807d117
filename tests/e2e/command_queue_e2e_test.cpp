// Commands asked for while another runs, and the end of the session, on the real window: what
// waits runs after, one at a time in the order asked, and every row agrees with the disk and
// the saved list at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "shell/window/main_menu.h"
#include "tests/e2e/main_window_fixture.h"

namespace {

constexpr int kFolders = 3000;

class CommandQueueTest : public MainWindowTest {
protected:
    void SetUp() override { PrepareManyFolders(kFolders); }

    // Started, and past the start's own work (the banner's web control holds the window a
    // moment after the first paint).
    void StartSettled() {
        Start();
        int quickInARow = 0;
        WaitUntil([&] {
            DWORD_PTR answer = 0;
            const bool quick =
                ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 20, &answer) != 0;
            quickInARow = quick ? quickInARow + 1 : 0;
            return quickInARow >= 25;
        });
    }

    bool WaitForProgress() {
        const std::wregex progress(L"[0-9]+ of [0-9]+");
        return WaitUntil([&] {
            return std::regex_match(ReadStatusText(statusBar), progress) &&
                   ::IsWindowVisible(ChildById(window, IDC_CMD_CANCEL_BATCH));
        });
    }

    int HiddenOnDisk() const {
        int hidden = 0;
        for (int i = 0; i < kFolders; ++i) {
            hidden += scratch.Exists(L"Folder " + std::to_wstring(i) + L"HIDDEN123456") ? 1 : 0;
        }
        return hidden;
    }

    // Rows whose word the disk or the saved list contradicts. A sort is saved with the next
    // change, so the saved list is matched by path.
    int RowsDisagreeing() const {
        const auto paths = ReadColumn(list, 0);
        const auto words = ReadColumn(list, 1);
        std::map<std::string, std::string> saved;
        for (const StoredEntry& entry : SavedList()) {
            saved[entry.path] = entry.status;
        }
        if (paths.size() != saved.size() || words.size() != saved.size()) {
            return -1;
        }
        int disagreeing = 0;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const std::wstring name = paths[i].substr(paths[i].rfind(L'\\') + 1);
            const bool hidden = scratch.Exists(name + L"HIDDEN123456") && !scratch.Exists(name);
            const std::wstring onDisk = hidden ? L"Hidden" : L"Visible";
            if (saved[Narrow(paths[i])] != Narrow(words[i]) || words[i] != onDisk) {
                ++disagreeing;
            }
        }
        return disagreeing;
    }
};

}  // namespace

TEST_F(CommandQueueTest, WhatIsAskedDuringAHideAllRunsAfterItInOrderAndEveryRowAgrees) {
    StartSettled();
    // A Remove first, so that Undo has something it might put back.
    SetRowChecked(list, 0, true);
    Click(IDC_CMD_DEL);
    EXPECT_EQ(AnswerMessageBox(Pid(), IDOK).title, L"Really Delete?");
    ASSERT_TRUE(WaitForStatus(L"Removed 1 folders"));

    Menu(IDM_HIDE_ALL);
    ASSERT_TRUE(WaitForProgress()) << Narrow(ReadStatusText(statusBar));
    // While it runs: Show All, a click on the "Folder" header, and Ctrl+Z's Undo Remove.
    Menu(IDM_SHOW_ALL);
    const HWND header =
        reinterpret_cast<HWND>(::SendMessageW(list, 0x101F /* LVM_GETHEADER */, 0, 0));
    RECT headerRect{};
    ::GetWindowRect(header, &headerRect);
    XdoTool(L"mousemove " + std::to_wstring(headerRect.left + 40) + L" " +
            std::to_wstring((headerRect.top + headerRect.bottom) / 2) + L" click 1");
    Menu(IDM_UNDO_REMOVE);
    EXPECT_FALSE(scratch.Exists(L"Folder " + std::to_wstring(kFolders - 1) + L"HIDDEN123456"))
        << "Hide All had ended before the rest was asked for";

    // Undo runs last, and finds the list changed since the Remove: it says so.
    ASSERT_TRUE(WaitUntil(
        [&] {
            return ReadStatusText(statusBar) ==
                   L"Nothing put back: the list has changed since the last Remove";
        },
        120000))
        << Narrow(ReadStatusText(statusBar));
    // Show All ran after Hide All: every folder is back; the list is sorted by its paths, and
    // saved in that order; no row contradicts the disk or the saved list.
    EXPECT_EQ(HiddenOnDisk(), 0);
    EXPECT_EQ(RowsDisagreeing(), 0);
    EXPECT_EQ(SortArrowOf(list, 0), 1);
    const auto paths = ReadColumn(list, 0);
    ASSERT_EQ(paths.size(), static_cast<std::size_t>(kFolders - 1));
    const auto at = [&](const std::wstring& name) {
        return std::find_if(
                   paths.begin(), paths.end(),
                   [&](const std::wstring& path) { return path.ends_with(L"\\" + name); }) -
               paths.begin();
    };
    EXPECT_LT(at(L"Folder 10"), at(L"Folder 2"));  // in text order, not the order they came in
}

TEST_F(CommandQueueTest, TheSessionEndingInTheMiddleOfABatchLeavesWhatWasDoneSaved) {
    StartSettled();
    Menu(IDM_HIDE_ALL);
    ASSERT_TRUE(WaitForProgress()) << Narrow(ReadStatusText(statusBar));
    // As the system ends a session (sign-out, restart, shutdown): asked, then told.
    DWORD_PTR mayEnd = 0;
    ASSERT_NE(::SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                    SMTO_ABORTIFHUNG, 5000, &mayEnd),
              0);
    EXPECT_EQ(mayEnd, TRUE);
    DWORD_PTR ended = 0;
    ASSERT_NE(::SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF,
                                    SMTO_ABORTIFHUNG, 5000, &ended),
              0);
    // The work stopped, and what it did is saved, without a box.
    EXPECT_TRUE(NoDialogWithin(Pid(), 500));
    const int hidden = HiddenOnDisk();
    EXPECT_GT(hidden, 0);
    EXPECT_LT(hidden, kFolders);
    ::Sleep(500);
    EXPECT_EQ(HiddenOnDisk(), hidden) << "folders were still being hidden after the session ended";
    EXPECT_EQ(RowsDisagreeing(), 0);
    const auto saved = SavedList();
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(),
                            [](const StoredEntry& entry) { return entry.status == "Hidden"; }),
              hidden);
    // Nothing asked after the end starts: the session is over.
    Menu(IDM_SHOW_ALL);
    ::Sleep(500);
    EXPECT_EQ(HiddenOnDisk(), hidden);
    program->Kill();  // as the system ends the process
    window = nullptr;
}

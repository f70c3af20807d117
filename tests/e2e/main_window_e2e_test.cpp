// The main window of the real program: rows, buttons, menus, message boxes, the disk and the
// list file afterwards.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "present/readable_colour.h"
#include "tests/e2e/main_window_fixture.h"
#include "tests/e2e/screen_ink.h"
#include "tests/win/child_process.h"

namespace {

// Drives the real program from outside its process: a test writes the list file, starts the
// program, sends it commands or real mouse and key input, then reads back its controls, message
// boxes, folders and saved file. Button and menu commands are posted, so they return before the
// program has acted; a test waits for a visible result before it checks what depends on it. A
// message box holds the command up until it is answered, so answers must come in the order of the
// questions. The window handles kept in the fixture belong to one run and are fetched again after
// a restart.
constexpr DWORD kHiddenAndSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Gives a braced list a type that EXPECT_EQ can compare. The call's parentheses also keep the
// commas inside the braces from splitting the macro's arguments.
std::vector<RemoteRow> Rows(std::initializer_list<RemoteRow> rows) {
    return rows;
}

}  // namespace

TEST_F(MainWindowTest, ShowsTheListFileAndItsOwnTexts) {
    // The bytes C3 A9 are one letter in UTF-8, expected back below as U+00E9 after the trip
    // through the system code page. The status "odd" is neither of the usual words: it is shown as
    // it stands and counts as a folder but not as hidden, hence 3 folders, 1 hidden.
    PrepareList({{"C:\\Data\\Tax", "Hidden"}, {"D:\\Caf\xC3\xA9", "Visible"}, {"E:\\x", "odd"}});
    Start();

    EXPECT_EQ(TextOf(window), L"Murkwell by Kestrelby");
    EXPECT_EQ(ReadRows(list), Rows({{L"C:\\Data\\Tax", L"Hidden", false},
                                    {L"D:\\Caf\u00e9", L"Visible", false},
                                    {L"E:\\x", L"odd", false}}));
    EXPECT_EQ(ReadColumnHeaders(list), (std::vector<std::wstring>{L"Folder", L"Status"}));
    // Captions are compared to the letter, including the space that ends "Remove ".
    const std::pair<int, const wchar_t*> buttons[] = {
        {IDC_CMD_ADD, L"Add"},         {IDC_CMD_DEL, L"Remove "},
        {IDC_CMD_HIDE, L"Hide"},       {IDC_CMD_SHOW, L"Show"},
        {IDC_CMD_OPTIONS, L"Options"}, {IDC_CMD_WEBSITE, L"Visit www.murkwell.example"},
    };
    for (const auto& [id, caption] : buttons) {
        EXPECT_EQ(TextOf(ChildById(window, id)), caption);
    }
    // No command has spoken yet: the status bar says what the list holds.
    EXPECT_EQ(ReadStatusTotals(statusBar), L"3 folders, 1 hidden");
}

TEST_F(MainWindowTest, HideAndShowTickedFoldersOnDisk) {
    for (const wchar_t* name : {L"One", L"Two", L"Three"}) {
        scratch.MakeFolder(name);
    }
    PrepareList({{Scratch(L"One"), "Visible"},
                 {Scratch(L"Two"), "Visible"},
                 {Scratch(L"Three"), "Visible"}});
    Start();
    // Row numbers follow the order of the file, so 0 and 2 are One and Three; Two stays unticked
    // to show that it is left alone.
    SetRowChecked(list, 0, true);
    SetRowChecked(list, 2, true);

    Click(IDC_CMD_HIDE);
    ASSERT_TRUE(WaitForStatus(L"Made 2 folders Hidden"));
    // Comparing with the whole mask demands both attributes; a plain nonzero test would pass with
    // just one of them.
    EXPECT_EQ(scratch.Attributes(L"OneHIDDEN123456") & kHiddenAndSystem, kHiddenAndSystem);
    EXPECT_EQ(scratch.Attributes(L"ThreeHIDDEN123456") & kHiddenAndSystem, kHiddenAndSystem);
    EXPECT_TRUE(scratch.Exists(L"Two"));
    // The list keeps the original path and changes the status alone. The suffix exists on disk but
    // is not written to data.dat.
    EXPECT_EQ(SavedList(), (std::vector<StoredEntry>{{Scratch(L"One"), "Hidden"},
                                                     {Scratch(L"Two"), "Visible"},
                                                     {Scratch(L"Three"), "Hidden"}}));
    // The backup must equal the file just saved, not the one before it.
    EXPECT_EQ(programFolder.ReadFile(L"data.bak"), programFolder.ReadFile(L"data.dat"));

    Click(IDC_CMD_SHOW);
    ASSERT_TRUE(WaitForStatus(L"Made 2 folders Visible"));
    for (const wchar_t* name : {L"One", L"Two", L"Three"}) {
        // Equality, not a mask: after Show nothing but the directory attribute may remain, so both
        // hiding attributes have to be gone. Two, which was never hidden, must look the same.
        EXPECT_EQ(scratch.Attributes(name), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    }
    EXPECT_EQ(SavedList()[0].status, "Visible");
    EXPECT_TRUE(ReadRows(list)[0].checked);  // ticks stay
}

TEST_F(MainWindowTest, FolderInUseIsReportedAndStaysVisible) {
    scratch.MakeFolder(L"Free");
    scratch.MakeFolder(L"Busy");
    PrepareList({{Scratch(L"Free"), "Visible"}, {Scratch(L"Busy"), "Visible"}});
    // The holder lives to the end of the test, so Busy is still in use when the hide reaches it.
    // The pause after it gives the child process time to take hold of the folder.
    ChildProcess holder(L"hold", scratch.PathOf(L"Busy"));
    ::Sleep(300);
    Start();

    Menu(IDM_ACTION_ITEM + 4);  // Hide All Folders
    // The status text is awaited after the answer, because the command cannot finish while its box
    // is open.
    const SeenBox box = AnswerMessageBox(Pid(), IDOK);
    EXPECT_EQ(box.title, L"Error");
    EXPECT_TRUE(box.skinned);  // the skin engine dresses the program's message boxes too
    EXPECT_EQ(box.text,
              L"Error: could not hide the following folder because it is currently in "
              L"use:\r\n\r\n" +
                  scratch.PathOf(L"Busy") +
                  L"\r\n\r\nClose any program that might be accessing files in this "
                  L"folder.  If the problem persists it could be a windows explorer "
                  L"error, which can be fixed by restarting your computer.");
    ASSERT_TRUE(WaitForStatus(L"Made 1 folders Hidden"));
    // No row was ticked by the test, so these ticks come from the menu command, and a failed hide
    // keeps its tick too. The status counts the folders that were changed: one of the two tried.
    EXPECT_EQ(ReadRows(list), Rows({{Widen(Scratch(L"Free")), L"Hidden", true},
                                    {Widen(Scratch(L"Busy")), L"Visible", true}}));
    EXPECT_TRUE(scratch.Exists(L"Busy"));
}

TEST_F(MainWindowTest, RemoveAsksThenRemovesOnlyVisibleTickedEntries) {
    PrepareList({{"C:\\a", "Visible"}, {"C:\\b", "Hidden"}, {"C:\\c", "Visible"}});
    Start();
    // One ticked row of each status, with C:\c left unticked, so that the removal has to tell all
    // three cases apart.
    SetRowChecked(list, 0, true);
    SetRowChecked(list, 1, true);

    Click(IDC_CMD_DEL);
    SeenBox box = AnswerMessageBox(Pid(), IDCANCEL);
    EXPECT_EQ(box.title, L"Really Delete?");
    EXPECT_EQ(box.text, L"Are you sure you want to remove all selected folders from the list?");
    // Cancel must end the command: no second box may follow, and all three rows stay.
    EXPECT_TRUE(NoDialogWithin(Pid(), 300));
    EXPECT_EQ(ReadRows(list).size(), 3u);

    Click(IDC_CMD_DEL);
    AnswerMessageBox(Pid(), IDOK);
    ASSERT_TRUE(WaitForStatus(L"Removed 1 folders. Could not remove Hidden folders"));
    // C:\b was ticked but is Hidden, and C:\c was Visible but not ticked, so only C:\a goes.
    EXPECT_EQ(SavedList(), (std::vector<StoredEntry>{{"C:\\b", "Hidden"}, {"C:\\c", "Visible"}}));

    // Remove all: two questions, and cancelling the second leaves everything ticked.
    Menu(IDM_FILE_ITEM + 2);
    box = AnswerMessageBox(Pid(), IDOK);
    EXPECT_EQ(box.title, L"Confirm Delete");
    EXPECT_EQ(box.text, L"Really remove all folders?");
    box = AnswerMessageBox(Pid(), IDCANCEL);
    EXPECT_EQ(box.title, L"Really Delete?");
    // C:\c had no tick before this command, so its tick here shows that the rows are ticked before
    // the second question and that Cancel does not undo it.
    EXPECT_EQ(ReadRows(list), Rows({{L"C:\\b", L"Hidden", true}, {L"C:\\c", L"Visible", true}}));
}

TEST_F(MainWindowTest, SelectAllAndDeselectAllOnlyTick) {
    PrepareList({{"C:\\a", "Visible"}, {"C:\\b", "Hidden"}});
    Start();
    // Kept for the comparison at the end: ticking must leave the bytes of the list file as they
    // were.
    const std::string before = programFolder.ReadFile(L"data.dat");
    Menu(IDM_ACTION_ITEM + 6);
    // Row 1 is the last one, so by the time it is ticked row 0 is expected to be ticked as well.
    ASSERT_TRUE(WaitUntil([&] { return ReadRows(list)[1].checked; }));
    EXPECT_TRUE(ReadRows(list)[0].checked);
    Menu(IDM_ACTION_ITEM + 7);
    ASSERT_TRUE(
        WaitUntil([&] { return !ReadRows(list)[0].checked && !ReadRows(list)[1].checked; }));
    EXPECT_EQ(ReadStatusTotals(statusBar), L"2 folders, 1 hidden");
    EXPECT_EQ(ReadStatusText(statusBar), L"");  // no words of their own
    EXPECT_EQ(programFolder.ReadFile(L"data.dat"), before);
}

TEST_F(MainWindowTest, RightClickOffersTheOppositeRepairAndSavesIt) {
    PrepareList({{"C:\\a", "Hidden"}, {"C:\\b", "Visible"}});
    Start();

    for (int row : {0, 1}) {
        SelectRow(list, row);
        // The pointer needs screen coordinates: 60 pixels in from the row's left edge and halfway
        // down it. Button 3 is the right one.
        const RECT rect = RowRectOnScreen(list, row);
        XdoTool(L"mousemove " + std::to_wstring(rect.left + 60) + L" " +
                std::to_wstring((rect.top + rect.bottom) / 2) + L" click 3");
        // The menu ends with one repair, to the other word: Up from nothing lands on it.
        XdoTool(L"key Up Return");
    }
    // The second row is changed last, so waiting for it covers both rounds of the loop.
    ASSERT_TRUE(WaitUntil([&] { return ReadRows(list)[1].status == L"Hidden"; }));
    EXPECT_EQ(ReadRows(list), Rows({{L"C:\\a", L"Visible", false}, {L"C:\\b", L"Hidden", false}}));
    // The file gets a wait of its own, since a changed row does not prove that the save has
    // finished.
    EXPECT_TRUE(WaitUntil([&] {
        return SavedList() == std::vector<StoredEntry>{{"C:\\a", "Visible"}, {"C:\\b", "Hidden"}};
    }));
}

TEST_F(MainWindowTest, SecondCopyEndsAtOnceAndTheFirstGoesOn) {
    PrepareList({{"C:\\a", "Visible"}});
    Start();

    // Runs from the same program folder while the first copy is still open. It has to end by
    // itself with code 0 and without a box.
    ProgramRun second(programFolder);
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.WaitForExit(10000), 0);
    EXPECT_TRUE(NoDialogWithin(second.ProcessId(), 200));

    Menu(IDM_ACTION_ITEM + 6);
    // A tick that arrives shows that the first copy still carries out commands. The WM_NULL below
    // asks for nothing, but it is answered only if the window's thread handles messages within two
    // seconds.
    ASSERT_TRUE(WaitUntil([&] { return ReadRows(list)[0].checked; }));
    DWORD_PTR ignored = 0;
    EXPECT_TRUE(::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored));
}

TEST_F(MainWindowTest, ResizingLaysTheListOut) {
    PrepareList({{"C:\\a", "Visible"}});
    Start();
    ::SetWindowPos(window, nullptr, 0, 0, 900, 640, SWP_NOMOVE | SWP_NOZORDER);
    RECT listRect{};
    ASSERT_TRUE(WaitUntil([&] {
        ::GetWindowRect(list, &listRect);
        // A pixel is 15 twips at 96 dots per inch, so 240 twips are 16 pixels and the list should
        // be 884 wide. The wait lets the program handle the new size first.
        return listRect.right - listRect.left == 900 - 16;  // window width - 240 twips
    }));
    POINT topLeft{listRect.left, listRect.top};
    ::ScreenToClient(window, &topLeft);
    EXPECT_EQ(topLeft.x, 4);    // 60 twips at 96 dots per inch
    // 2040 / 15 = 136, measured from the top of the client area, which is why the corner was
    // converted from screen coordinates.
    EXPECT_EQ(topLeft.y, 136);  // below the button bar and the banner: 2040 twips
}

TEST_F(MainWindowTest, HeaderClicksSortAndFlipTheOrder) {
    PrepareList({{"C:\\b", "Visible"}, {"C:\\c", "Hidden"}, {"C:\\a", "Visible"}});
    Start();
    const HWND header =
        reinterpret_cast<HWND>(::SendMessageW(list, 0x101F /* LVM_GETHEADER */, 0, 0));
    RECT headerRect{};
    ::GetWindowRect(header, &headerRect);
    const std::wstring y = std::to_wstring((headerRect.top + headerRect.bottom) / 2);
    // Folder is the first column and Status the last, so 40 pixels in from either end of the
    // header hits the right one without knowing where they meet.
    const std::wstring folderX = std::to_wstring(headerRect.left + 40);
    const std::wstring statusX = std::to_wstring(headerRect.right - 40);
    // Drops the three characters of "C:\" from each path and joins the rest, so the list starts
    // out as "bca" and sorts to "abc".
    auto paths = [&] {
        std::wstring order;
        for (const auto& row : ReadRows(list)) {
            order += row.path.substr(3);
        }
        return order;
    };

    // As used here, 0 means no arrow, 1 ascending and -1 descending.
    EXPECT_EQ(SortArrowOf(list, 0), 0);
    XdoTool(L"mousemove " + folderX + L" " + y + L" click 1");
    EXPECT_TRUE(WaitUntil([&] { return paths() == L"abc"; })) << paths();
    EXPECT_EQ(SortArrowOf(list, 0), 1);
    ::Sleep(600);  // two quick clicks would be a double click
    XdoTool(L"mousemove " + folderX + L" " + y + L" click 1");
    EXPECT_TRUE(WaitUntil([&] { return paths() == L"cba"; })) << paths();
    EXPECT_EQ(SortArrowOf(list, 0), -1);
    ::Sleep(600);
    XdoTool(L"mousemove " + statusX + L" " + y + L" click 1");
    EXPECT_TRUE(WaitUntil([&] { return ReadRows(list)[0].status == L"Hidden"; }));
    // The arrow moves to the column the list is sorted by.
    EXPECT_EQ(SortArrowOf(list, 0), 0);
    // Only the presence of an arrow is checked here, not its direction.
    EXPECT_NE(SortArrowOf(list, 1), 0);

    // While sorted, the order is what gets saved.
    Click(IDC_CMD_DEL);
    AnswerMessageBox(Pid(), IDOK);
    // Nothing is ticked, so nothing is removed, but the confirmed command still saves the list.
    // The Hidden entry, second in the prepared file, must now come first.
    ASSERT_TRUE(WaitForStatus(L"Removed 0 folders"));
    const auto saved = SavedList();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].status, "Hidden");
}

TEST_F(MainWindowTest, SpaceTicksTheFocusedRow) {
    PrepareList({{"C:\\a", "Visible"}, {"C:\\b", "Visible"}});
    Start();
    SelectRow(list, 1);
    const RECT row = RowRectOnScreen(list, 1);
    // Focus the list the way a person would, then tick with the keyboard.
    XdoTool(L"mousemove " + std::to_wstring(row.left + 80) + L" " +
            std::to_wstring((row.top + row.bottom) / 2) + L" click 1");
    // Keys go to whatever has the keyboard focus, so without the click above they could miss the
    // list.
    XdoTool(L"key space");
    ASSERT_TRUE(WaitUntil([&] { return ReadRows(list)[1].checked; }));
    EXPECT_FALSE(ReadRows(list)[0].checked);
    XdoTool(L"key space");
    EXPECT_TRUE(WaitUntil([&] { return !ReadRows(list)[1].checked; }));
}

TEST_F(MainWindowTest, AboutOpensOneWindowWithTheProductInformation) {
    Start();
    Menu(IDM_ABOUT_ITEM);
    HWND about = nullptr;
    // The assignment inside the condition keeps the handle that ended the wait, for the checks
    // below.
    ASSERT_TRUE(
        WaitUntil([&] { return (about = FindVisibleWindow(Pid(), L"MurkwellAbout")) != nullptr; }));
    Menu(IDM_ABOUT_ITEM);  // the same window again, not a second one
    ::Sleep(300);
    int count = 0;
    // Each call goes on from the window found before it and ends with null after the last. Windows
    // of this class are counted even if they are hidden.
    for (HWND window = ::FindWindowExW(nullptr, nullptr, L"MurkwellAbout", nullptr); window;
         window = ::FindWindowExW(nullptr, window, L"MurkwellAbout", nullptr)) {
        ++count;
    }
    EXPECT_EQ(count, 1);
    EXPECT_EQ(TextOf(about), L"About Murkwell");
    const std::pair<int, const wchar_t*> labels[] = {
        {401, L"Murkwell"},
        {402, L"Version:"},
        {403, L"1.3"},
        {404, L"Owned By:"},
        {405, L"Kestrelby"},
        {406, L"Website:"},
        {407, L"www.murkwell.example"},
    };
    for (const auto& [id, text] : labels) {
        EXPECT_EQ(TextOf(::GetDlgItem(about, id)), text) << id;
    }
    // Closing the main window closes it too.
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    // A clean exit within the wait shows that the open About window does not keep the program
    // alive.
    EXPECT_EQ(program->WaitForExit(), 0);
}

TEST_F(MainWindowTest, WindowKeepsEveryButtonWholeAndComesBackAsItWasLeft) {
    Start();
    // Asked to be tiny, it stops at the size where the button bar is whole.
    ::SetWindowPos(window, nullptr, 100, 100, 120, 90, SWP_NOZORDER);
    ::Sleep(300);
    RECT client{};
    ::GetClientRect(window, &client);
    // Each button's screen rectangle is mapped into the client area as two points, so its right
    // and bottom edges compare directly with the client size. The width check is needed because a
    // button squeezed to nothing would pass the other two.
    for (const int id :
         {IDC_CMD_ADD, IDC_CMD_DEL, IDC_CMD_HIDE, IDC_CMD_SHOW, IDC_CMD_OPTIONS, IDC_CMD_WEBSITE}) {
        RECT button{};
        ::GetWindowRect(ChildById(window, id), &button);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&button), 2);
        EXPECT_LE(button.right, client.right) << id;
        EXPECT_LE(button.bottom, client.bottom) << id;
        EXPECT_GT(button.right - button.left, 0) << id;
    }

    ::SetWindowPos(window, nullptr, 120, 80, 800, 600, SWP_NOZORDER);
    RECT left{};
    ::GetWindowRect(window, &left);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    // The first run must be gone before the next begins, since a second copy ends at once while
    // the first is open.
    ASSERT_EQ(program->WaitForExit(), 0);
    // Start() is not used here because it would delete the saved placement under test.
    program = std::make_unique<ProgramRun>(programFolder);  // the same settings, kept
    AttachToWindow();
    RECT back{};
    ::GetWindowRect(window, &back);
    EXPECT_EQ(back.left, left.left);
    EXPECT_EQ(back.top, left.top);
    EXPECT_EQ(back.right, left.right);
    EXPECT_EQ(back.bottom, left.bottom);

    ::ShowWindow(window, SW_MAXIMIZE);
    // Closing before the window is maximised would leave the wrong state to be saved.
    ASSERT_TRUE(WaitUntil([&] { return ::IsZoomed(window) != FALSE; }));
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(program->WaitForExit(), 0);
    program = std::make_unique<ProgramRun>(programFolder);
    AttachToWindow();
    EXPECT_TRUE(WaitUntil([&] { return ::IsZoomed(window) != FALSE; }));
}

TEST_F(MainWindowTest, AnEmptyListSaysWhereToStart) {
    PrepareList({{"C:\\a", "Visible"}});
    Start();
    // The ink is read from the screen, so the list's client area is mapped to screen coordinates.
    RECT rows{};
    ::GetClientRect(list, &rows);
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rows), 2);
    const RECT header = [&] {
        RECT rect{};
        ::GetWindowRect(reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0)), &rect);
        return rect;
    }();
    // The middle of the upper half of the rows' area, below the first row: empty with a row.
    const int rowHeight = RowRectOnScreen(list, 0).bottom - RowRectOnScreen(list, 0).top;
    // With the header ending at 100, rows 20 high and the list ending at 500, the band runs from
    // 140 to 300. It is worked out while row 0 still exists, because the row height comes from
    // that row.
    RECT hintBand{rows.left + 2, header.bottom + 2 * rowHeight, rows.right - 2,
                  header.bottom + (rows.bottom - header.bottom) / 2};
    constexpr int kGreyOnWhite = 48;  // the hint is grey text, fainter than a row's
    // The band must be blank while there is a row, so that ink found in it later can only have
    // come with the empty list.
    EXPECT_FALSE(InkIn(hintBand, kGreyOnWhite).found);

    SetRowChecked(list, 0, true);
    Click(IDC_CMD_DEL);
    AnswerMessageBox(Pid(), IDOK);
    ASSERT_TRUE(WaitUntil([&] { return ReadRows(list).empty(); }));
    ::Sleep(300);
    // The rows are gone before the repaint is sure to be done, hence the pause before the same
    // band is read again.
    const InkBox hint = InkIn(hintBand, kGreyOnWhite);
    ASSERT_TRUE(hint.found) << "no hint in the empty list";
    EXPECT_TRUE(hint.InsideWithMargin(hintBand));
    // Softer than a row, yet readable: at least 4.5:1 against the list, as the screen shows it.
    const InkColours colours = StrongestInk(hintBand);
    EXPECT_GE(ContrastRatio(colours.ink, colours.ground), kReadableContrast)
        << std::hex << colours.ink << " on " << colours.ground;
}

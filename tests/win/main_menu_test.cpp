// The menus as the user reads them: captions with their access keys, in order.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

#include "present/menu_key_hints_win.h"
#include "shell/window/main_menu_win.h"

namespace {

// Turns a menu into a plain list that can be compared in one step, with "-" for a separator. An
// item with no text that is not a separator gives an empty string, so a lost caption shows up as a
// difference.
std::vector<std::wstring> Captions(HMENU menu) {
    std::vector<std::wstring> captions;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        // The empty text has to be checked as well as the flag. For an item that opens a submenu,
        // GetMenuState returns the number of entries in the second byte, and with 8 to 15 entries
        // that sets the same bit as MF_SEPARATOR. File, with 9 entries, gives 0x900, which
        // contains 0x800.
        if (::GetMenuStringW(menu, i, text, 256, MF_BYPOSITION) == 0 &&
            (::GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR)) {
            captions.emplace_back(L"-");
        } else {
            captions.emplace_back(text);
        }
    }
    return captions;
}

}  // namespace

TEST(MainMenu, CaptionsAndOrder) {
    MenuKeyHints hints;
    const HMENU bar = CreateMainMenu(hints);
    EXPECT_EQ(Captions(bar),
              (std::vector<std::wstring>{L"&File", L"&Action", L"&Options", L"&Help", L"A&bout"}));
    // One list for each menu, in the order of the bar. The ampersand marks the access key and the
    // tab sets off the shortcut text, so both are part of what is compared.
    const std::vector<std::vector<std::wstring>> items = {
        {L"&Add Folder", L"&Remove Selected Folders", L"R&emove All Folders",
         L"&Undo Remove\tCtrl+Z", L"-", L"Find &Hidden Folders...", L"&Privacy Check...", L"-",
         L"Exit"},
        {L"&Show Selected Folders", L"Show &All Folders", L"-", L"&Hide Selected Folders",
         L"Hide All &Folders", L"-", L"Select All", L"Deselect All", L"-",
         L"Fi&lter the List\tCtrl+F", L"-", L"Sort by F&older", L"Sort by Stat&us"},
        {L"View Options"},
        {L"View &Help"},
        {L"About This Software"},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Captions(::GetSubMenu(bar, i)), items[static_cast<std::size_t>(i)]) << i;
    }
    // Every item reports its menu's base identifier plus its index; the search and the undo,
    // added later, leave Exit's identifier as it was.
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(bar, 0), 3), static_cast<UINT>(IDM_UNDO_REMOVE));
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(bar, 0), 5), static_cast<UINT>(IDM_FILE_FIND));
    // Exit stands at position 8 but keeps index 4: without the undo, the search, the privacy check
    // and one separator it would be the fifth entry.
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(bar, 0), 8), static_cast<UINT>(IDM_FILE_ITEM + 4));
    // Separators count towards the index: Deselect All is at position 7 with two separators before
    // it.
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(bar, 1), 7), static_cast<UINT>(IDM_ACTION_ITEM + 7));
    ::DestroyMenu(bar);
}

TEST(MainMenu, KeysTheCaptionsDoNotNameAreDrawnBesideThem) {
    MenuKeyHints hints;
    const HMENU bar = CreateMainMenu(hints);
    // Looks the item up by identifier, which also searches the submenus of the bar. An identifier
    // that is not found leaves the type at zero, so the checks for owner drawing fail.
    const auto itemInfo = [&](int id) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID;
        ::GetMenuItemInfoW(bar, static_cast<UINT>(id), FALSE, &info);
        return info;
    };
    EXPECT_FALSE(itemInfo(IDM_HIDE_ALL).fType & MFT_OWNERDRAW);  // its own mark: the system's
    // A caption that marks no key is drawn by the window, its implied letter underlined.
    EXPECT_TRUE(itemInfo(IDM_DESELECT_ALL).fType & MFT_OWNERDRAW);
    EXPECT_TRUE(itemInfo(IDM_EXIT).fType & MFT_OWNERDRAW);
    for (const MenuKeyHint& hint : kKeyHints) {
        const MENUITEMINFOW info = itemInfo(hint.id);
        ASSERT_TRUE(info.fType & MFT_OWNERDRAW) << hint.hint;
        // Stands in for the WM_MEASUREITEM message that Windows would send. The item's own
        // dwItemData has to be passed on, since Measure refuses data it does not know.
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_MENU;
        measure.itemID = info.wID;
        measure.itemData = info.dwItemData;
        ASSERT_TRUE(hints.Measure(measure, 96)) << hint.hint;

        // Drawn into a bitmap: the caption's ink at the left, the key's at the right, apart.
        const HDC screen = ::GetDC(nullptr);
        const HDC dc = ::CreateCompatibleDC(screen);
        // Made from the screen's context, because a new memory context holds a monochrome bitmap
        // of one pixel and would give a bitmap without colours.
        const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, static_cast<int>(measure.itemWidth),
                                                        static_cast<int>(measure.itemHeight));
        ::ReleaseDC(nullptr, screen);
        // Kept so that it can be selected back before the clean-up: a bitmap still selected into a
        // context cannot be deleted.
        const HGDIOBJ old = ::SelectObject(dc, bitmap);
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = info.wID;
        draw.itemData = info.dwItemData;
        draw.hDC = dc;
        draw.rcItem = {0, 0, static_cast<LONG>(measure.itemWidth),
                       static_cast<LONG>(measure.itemHeight)};
        ASSERT_TRUE(hints.Draw(draw, 96));
        std::vector<bool> inkInColumn(measure.itemWidth, false);
        for (int x = 0; x < static_cast<int>(measure.itemWidth); ++x) {
            for (int y = 0; y < static_cast<int>(measure.itemHeight); ++y) {
                // Anything not in the menu colour counts as ink, so Draw also has to fill the
                // background of the whole rectangle. One inked pixel is enough to mark its column.
                if (::GetPixel(dc, x, y) != ::GetSysColor(COLOR_MENU)) {
                    inkInColumn[static_cast<std::size_t>(x)] = true;
                }
            }
        }
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        // Columns of ink, then a gap wider than a letter's, then the key's ink.
        int runs = 0;
        int widestGap = 0;
        int gap = 0;
        // Starts at 1 because each column is compared with the one to its left. With ink in
        // columns 2, 3 and 7 of 8, a run starts at 2 and another at 7, where gap holds the 3 blank
        // columns between them, so widestGap becomes 3.
        for (std::size_t x = 1; x < inkInColumn.size(); ++x) {
            if (inkInColumn[x] && !inkInColumn[x - 1]) {
                ++runs;
                // The blank columns before the first run are the left margin, not a gap between
                // two pieces of text.
                if (runs > 1) {
                    widestGap = std::max(widestGap, gap);
                }
            }
            gap = inkInColumn[x] ? 0 : gap + 1;
        }
        EXPECT_GE(runs, 2) << hint.hint;
        EXPECT_GE(widestGap, 20) << hint.hint;
        // The key's text has to reach the right edge: in an item 200 wide, column 180 must have
        // ink.
        EXPECT_TRUE(inkInColumn[inkInColumn.size() - 20]) << hint.hint << ": no key at the right";
    }
    MEASUREITEMSTRUCT foreign{};
    foreign.CtlType = ODT_MENU;
    foreign.itemData = 12345;
    EXPECT_FALSE(hints.Measure(foreign, 96));  // another owner-drawn item: not ours
    ::DestroyMenu(bar);
}

TEST(MainMenu, RepairMenuOffersTheOppositeStatus) {
    const std::wstring toVisible =
        L"Change to \"Visible\" status (if an error occurred and this folder is not really hidden)";
    const std::wstring toHidden =
        L"Change to \"Hidden\" status (if an error occurred and this folder is not really visible)";
    struct Case {
        const char* status;
        RepairMenuState previous;
        std::vector<std::wstring> offered;
    };
    // The first flag offers the change to Visible, the second the change to Hidden. The first two
    // rows start from the flags opposite to the result, so the status word must have switched
    // them. In the last two the flags pass through unchanged, which also shows that the match is
    // case-sensitive.
    const Case cases[] = {
        {"Hidden", {false, true}, {toVisible}},
        {"Visible", {true, false}, {toHidden}},
        {"visible", {true, false}, {toVisible}},  // any other word keeps the previous choice
        {"Gone", {false, true}, {toHidden}},
    };
    for (const auto& c : cases) {
        const HMENU menu = CreateRepairMenu(RepairMenuFor(c.status, c.previous));
        EXPECT_EQ(Captions(menu), c.offered) << c.status;
        ::DestroyMenu(menu);
    }
    // A default state offers the change to Visible.
    EXPECT_EQ(RepairMenuState{}, (RepairMenuState{true, false}));
}

TEST(MainMenu, RowMenuSaysWhatItActsOnAndEndsWithTheRepair) {
    const std::wstring toHidden =
        L"Change to \"Hidden\" status (if an error occurred and this folder is not really visible)";
    struct Case {
        bool anyTicked;
        bool canOpen;
        std::vector<std::wstring> captions;
    };
    // Ticked folders change the wording of the three commands that act on them. Open keeps its
    // place in both rows, so the positions stay the same.
    const Case cases[] = {
        {false,
         true,
         {L"&Open", L"-", L"&Hide", L"&Show", L"&Remove from List\tDel", L"-", toHidden}},
        {true,
         false,
         {L"&Open", L"-", L"&Hide Ticked Folders", L"&Show Ticked Folders",
          L"&Remove Ticked Folders\tDel", L"-", toHidden}},
    };
    for (const auto& c : cases) {
        const HMENU menu = CreateRowMenu({false, true}, c.anyTicked, c.canOpen);
        EXPECT_EQ(Captions(menu), c.captions);
        // Masked to the grey bit alone, so other state flags do not matter. An Open that cannot be
        // used is greyed, not removed.
        EXPECT_EQ(::GetMenuState(menu, RowCommandId(RowCommand::Open), MF_BYCOMMAND) & MF_GRAYED,
                  c.canOpen ? 0u : static_cast<UINT>(MF_GRAYED));
        ::DestroyMenu(menu);
    }
}

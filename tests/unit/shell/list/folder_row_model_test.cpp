/*
 * Exercises the row model behind the folder list: sorting and sorted insertion, ticking by
 * selection, and removing several rows at once. Each test builds a model with a caseless text
 * order, fills it through Append and reads the rows back by index. Indexes name places, not
 * folders, so they go stale after a sort, a sorted insertion or a removal.
 */
#include "shell/list/folder_row_model.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

namespace {

// Letters compared without their case, as the locale's comparison does for plain ASCII.
FolderRowModel::TextOrder CaselessOrder() {
    // The order comes as a pair: this function makes a key from a text, and the next compares two
    // keys. "C:\A" and "C:\a" give the same key, which is what makes them equals in the sort test.
    return {[](const std::string& text) {
                std::wstring key;
                for (const char c : text) {
                    key.push_back(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))));
                }
                return key;
            },
            [](const std::wstring& a, const std::wstring& b) { return a.compare(b); }};
}

std::vector<std::string> Paths(const FolderRowModel& rows) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < rows.Count(); ++i) {
        paths.push_back(rows.Row(i).path);
    }
    return paths;
}

FolderEntry Entry(std::string path, std::string status = "Visible") {
    return {std::move(path), std::move(status)};
}

}  // namespace

TEST(FolderRowModel, SortsStablyAndPlacesNewRowsAfterTheirEquals) {
    FolderRowModel rows(CaselessOrder());
    for (const char* path : {"C:\\b", "C:\\A", "C:\\c", "C:\\a"}) {
        const std::size_t row = rows.Append(Entry(path));
        EXPECT_EQ(row, rows.Count() - 1);  // unsorted: at the end
    }
    rows.Sort({true, 0, SortOrder::Ascending});
    EXPECT_EQ(Paths(rows), (std::vector<std::string>{"C:\\A", "C:\\a", "C:\\b", "C:\\c"}));
    EXPECT_EQ(rows.Append(Entry("C:\\B")), 3u);  // after "C:\b", its equal
    // Descending is not the ascending list reversed: equals keep the order they had, so "C:\b"
    // stays before "C:\B" and "C:\A" before "C:\a".
    rows.Sort({true, 0, SortOrder::Descending});
    EXPECT_EQ(Paths(rows), (std::vector<std::string>{"C:\\c", "C:\\b", "C:\\B", "C:\\A", "C:\\a"}));
    // The longer key sorts after "c:\b", so in descending order the row lands between "C:\c" at 0
    // and "C:\b".
    EXPECT_EQ(rows.Append(Entry("C:\\bb")), 1u);

    // By the status word, the paths' order kept among equal words.
    rows.SetStatus(0, "Hidden");
    rows.Sort({true, 1, SortOrder::Ascending});
    EXPECT_EQ(rows.Row(0).path, "C:\\c");
    EXPECT_EQ(Paths(rows)[1], "C:\\bb");
    EXPECT_EQ(rows.SortState(), (ListSortState{true, 1, SortOrder::Ascending}));
}

TEST(FolderRowModel, ATickOnASelectedRowTicksTheSelectionAndAnUnselectedRowAlone) {
    FolderRowModel rows(CaselessOrder());
    for (int i = 0; i < 5; ++i) {
        rows.Append(Entry("C:\\f" + std::to_string(i)));
    }
    const std::vector<std::size_t> selection = {1, 3};
    EXPECT_EQ(rows.ToggleTick(0, selection), std::vector<std::size_t>{0});
    // Row 3 is in the selection, so row 1 is ticked with it and both are returned as changed.
    EXPECT_EQ(rows.ToggleTick(3, selection), selection);
    EXPECT_TRUE(rows.Row(0).checked && rows.Row(1).checked && rows.Row(3).checked);
    EXPECT_FALSE(rows.Row(2).checked || rows.Row(4).checked);
    // The new tick is the clicked row's, for every selected row whatever it had.
    rows.SetChecked(1, false);
    // Row 3 was ticked, so its new state is unticked; row 1, already unticked, stays so rather
    // than flipping on.
    EXPECT_EQ(rows.ToggleTick(3, selection), selection);
    EXPECT_FALSE(rows.Row(1).checked || rows.Row(3).checked);
    // There are only five rows: a click outside them changes nothing and returns an empty list.
    EXPECT_TRUE(rows.ToggleTick(9, selection).empty());
}

TEST(FolderRowModel, RowsTakenOutTogetherLeaveTheRestInOrderAndSayWhereEachWent) {
    FolderRowModel rows(CaselessOrder());
    for (int i = 0; i < 6; ++i) {
        rows.Append(Entry("C:\\f" + std::to_string(i)));
    }
    const std::vector<std::size_t> taken = {1, 2, 5};
    rows.RemoveRows(taken);
    EXPECT_EQ(Paths(rows), (std::vector<std::string>{"C:\\f0", "C:\\f3", "C:\\f4"}));
    // Old index to new: row 3 loses two rows before it and lands at 1, row 4 at 2; -1 marks a
    // removed row.
    const long expected[] = {0, -1, -1, 1, 2, -1};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(FolderRowModel::PlaceAfterRemoval(i, taken), expected[i]) << i;
    }
}

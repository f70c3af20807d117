/*
 * Drives EnhListViewSortColumns, the handler of a click on a column header, against a fake list
 * and a scripted prompter. The handler reads the list's entry count and sort state, works out the
 * next state and hands it to ApplySort. The tests then look at the state the fake was left with
 * and at the messages the prompter recorded.
 */
#include "shell/list/list_sort.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/scripted_prompter.h"

namespace {

// Stands in for a two-column list and remembers the last sort applied to it, so that successive
// clicks build on each other.
class FakeSortableList final : public SortableList {
public:
    std::size_t entries = 3;
    ListSortState state;
    std::optional<RuntimeError> applyFailure;
    int applied = 0;

    std::size_t EntryCount() const override { return entries; }
    int ColumnCount() const override { return 2; }
    ListSortState SortState() const override { return state; }
    Outcome ApplySort(const ListSortState& newState) override {
        // A refusal leaves both state and applied as they were.
        if (applyFailure) {
            return Outcome::Failure(*applyFailure);
        }
        ++applied;
        state = newState;
        return Outcome::Success();
    }
};

}  // namespace

TEST(ListSort, EveryClickFlipsTheOrderWhicheverColumn) {
    FakeSortableList list;
    ScriptedPrompter prompter;
    struct Click {
        int column;
        ListSortState expected;
    };
    // Clicked columns count from 1, the columns in the state from 0. The order flips from the
    // previous click even when the column changes: column 1 descending, then column 2, gives
    // ascending.
    const Click clicks[] = {
        {1, {true, 0, SortOrder::Ascending}}, {1, {true, 0, SortOrder::Descending}},
        {2, {true, 1, SortOrder::Ascending}}, {1, {true, 0, SortOrder::Descending}},
        {2, {true, 1, SortOrder::Ascending}}, {2, {true, 1, SortOrder::Descending}},
    };
    for (const auto& click : clicks) {
        EXPECT_TRUE(EnhListViewSortColumns(list, click.column, false, prompter));
        EXPECT_EQ(list.state, click.expected) << "column " << click.column;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST(ListSort, EmptyListChangesNothing) {
    FakeSortableList list;
    list.entries = 0;
    ScriptedPrompter prompter;
    EXPECT_TRUE(EnhListViewSortColumns(list, 1, true, prompter));
    EXPECT_EQ(list.state, ListSortState{});
    // The click succeeds without reaching ApplySort, so it does not use up a flip: the next click
    // still starts at ascending.
    EXPECT_EQ(list.applied, 0);

    list.entries = 1;  // the first click once there are entries sorts, ascending
    EXPECT_TRUE(EnhListViewSortColumns(list, 1, true, prompter));
    EXPECT_EQ(list.state, (ListSortState{true, 0, SortOrder::Ascending}));
}

TEST(ListSort, FailuresAreShownOnlyWhenAsked) {
    struct Case {
        const char* name;
        int column;
        std::optional<RuntimeError> applyFailure;
        std::string text;
    };
    // Column 3 is past the fake's two columns; the second case has a valid column but a list that
    // refuses the sort.
    const Case cases[] = {
        {"bad column", 3, {}, "Error35600\tIndex out of bounds"},
        {"list refuses", 1, RuntimeError{5, "Invalid procedure call or argument"},
         "Error5\tInvalid procedure call or argument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The call returns false either way; showErrors decides only whether a message appears.
        for (bool showErrors : {false, true}) {
            FakeSortableList list;
            list.applyFailure = c.applyFailure;
            ScriptedPrompter prompter;
            EXPECT_FALSE(EnhListViewSortColumns(list, c.column, showErrors, prompter));
            if (!showErrors) {
                EXPECT_TRUE(prompter.shown.empty());
                continue;
            }
            // Stops here if nothing was shown, since reading shown[0] would then be out of range.
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].title, "Error in Function : EnhListView_SortColumns");
            EXPECT_EQ(prompter.shown[0].text, c.text);
            EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Information);
        }
    }
}

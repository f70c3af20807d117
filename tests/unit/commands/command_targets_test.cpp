/*
 * Runs ChooseRows over a table of inputs: for each it checks the rows chosen in four states of the
 * list, and whether the caller is told to explain how to choose. Both row lists are passed in as
 * plain positions, so no list or window is needed.
 */
#include "commands/command_targets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rows = std::vector<std::size_t>;

}  // namespace

// Every input against the four ways a list can stand: ticked rows, highlighted rows, both
// (different rows) and neither.
TEST(CommandTargets, EachInputActsOnWhatItsRuleSays) {
    // The two share no row, so the rows that come back show which list they were taken from; with
    // a common row a mix-up could pass.
    const Rows ticked{1, 4};
    const Rows highlighted{2, 3};
    struct Case {
        TargetInput input;
        Rows onlyTicked, onlyHighlighted, both, neither;
        bool saysHowToChoose;  // with only highlighted rows
    };
    // RowOpen and RowRepair take one row and pass over ticks: with 1 and 4 ticked and 2 and 3
    // highlighted they give {2}, and ticks alone give nothing.
    const Case cases[] = {
        {TargetInput::HideButton, ticked, {}, ticked, {}, true},
        {TargetInput::ShowButton, ticked, {}, ticked, {}, true},
        {TargetInput::RemoveButton, ticked, {}, ticked, {}, true},
        {TargetInput::HideSelectedItem, ticked, {}, ticked, {}, true},
        {TargetInput::ShowSelectedItem, ticked, {}, ticked, {}, true},
        {TargetInput::RemoveSelectedItem, ticked, {}, ticked, {}, true},
        {TargetInput::DeleteKey, ticked, highlighted, ticked, {}, false},
        {TargetInput::RowHide, ticked, highlighted, ticked, {}, false},
        {TargetInput::RowShow, ticked, highlighted, ticked, {}, false},
        {TargetInput::RowRemove, ticked, highlighted, ticked, {}, false},
        {TargetInput::RowOpen, {}, {2}, {2}, {}, false},
        {TargetInput::RowRepair, {}, {2}, {2}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.input));
        EXPECT_EQ(ChooseRows(c.input, ticked, {}).rows, c.onlyTicked);
        EXPECT_EQ(ChooseRows(c.input, {}, highlighted).rows, c.onlyHighlighted);
        EXPECT_EQ(ChooseRows(c.input, ticked, highlighted).rows, c.both);
        EXPECT_EQ(ChooseRows(c.input, {}, {}).rows, c.neither);
        // Told how to choose only when nothing is ticked and something is highlighted.
        EXPECT_EQ(ChooseRows(c.input, {}, highlighted).sayHowToChoose, c.saysHowToChoose);
        EXPECT_FALSE(ChooseRows(c.input, ticked, highlighted).sayHowToChoose);
        EXPECT_FALSE(ChooseRows(c.input, ticked, {}).sayHowToChoose);
        EXPECT_FALSE(ChooseRows(c.input, {}, {}).sayHowToChoose);
    }
}

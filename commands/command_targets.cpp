/*
 * Maps an input to its rule, then applies that rule to the ticked and highlighted rows, returning
 * row numbers and a hint flag without touching the list.
 */
#include "commands/command_targets.h"

TargetRule RuleFor(TargetInput input) {
    switch (input) {
        case TargetInput::HideButton:
        case TargetInput::ShowButton:
        case TargetInput::RemoveButton:
        case TargetInput::HideSelectedItem:
        case TargetInput::ShowSelectedItem:
        case TargetInput::RemoveSelectedItem:
            return TargetRule::Ticked;
        case TargetInput::DeleteKey:
        case TargetInput::RowHide:
        case TargetInput::RowShow:
        case TargetInput::RowRemove:
            return TargetRule::TickedElseHighlighted;
        case TargetInput::RowOpen:
        case TargetInput::RowRepair:
            return TargetRule::HighlightedOne;
    }
    return TargetRule::Ticked;
}

ChosenRows ChooseRows(TargetInput input,
                      const std::vector<std::size_t>& ticked,
                      const std::vector<std::size_t>& highlighted) {
    switch (RuleFor(input)) {
        case TargetRule::Ticked:
            // With nothing ticked and row 2 highlighted, rows is empty and the flag is true; with
            // neither, the flag is false.
            return {ticked, ticked.empty() && !highlighted.empty()};
        case TargetRule::TickedElseHighlighted:
            return {ticked.empty() ? highlighted : ticked, false};
        case TargetRule::HighlightedOne:
            if (highlighted.empty()) {
                return {};
            }
            // Highlighted {3, 5} gives {3}; the check above is needed because front() on an empty
            // vector is undefined.
            return {{highlighted.front()}, false};
    }
    return {};
}

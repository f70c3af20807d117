#pragma once
// What each command, key and row-menu item of the main window acts on, said once. Ticking is
// how a folder is chosen: the buttons and the menu bar's "Selected" items act on the ticked rows
// only, and with nothing ticked do nothing (their results say 0 folders), but never silently:
// while rows are highlighted they say how to choose. Delete and the row menu's commands act on the
// ticked rows, or on the highlighted ones while none is ticked; Open and the status repairs on
// the highlighted row.

#include <cstddef>
#include <string_view>
#include <vector>

enum class TargetInput {
    HideButton,
    ShowButton,
    RemoveButton,
    HideSelectedItem,
    ShowSelectedItem,
    RemoveSelectedItem,
    DeleteKey,
    RowHide,
    RowShow,
    RowRemove,
    RowOpen,
    RowRepair,
};

enum class TargetRule {
    Ticked,                 // the ticked rows; none ticked: none
    TickedElseHighlighted,  // the ticked rows, or the highlighted ones while none is ticked
    HighlightedOne,         // the first highlighted row
};

TargetRule RuleFor(TargetInput input);

struct ChosenRows {
    std::vector<std::size_t> rows;
    // Nothing ticked while rows are highlighted, for a command that acts on ticks only: the
    // person may have meant the highlighted rows, and is told how to choose.
    bool sayHowToChoose = false;
};

// `ticked` and `highlighted` are rows of the list, each in the list's order.
ChosenRows ChooseRows(TargetInput input,
                      const std::vector<std::size_t>& ticked,
                      const std::vector<std::size_t>& highlighted);

// Said beside the list when sayHowToChoose is set; the help and the empty list's hint say the
// same.
inline constexpr std::string_view kHowToChooseTitle = "No folder is ticked";
inline constexpr std::string_view kHowToChooseText =
    "Tick the box beside a folder, or highlight it and press Space, to choose it for Hide, Show "
    "and Remove. Delete and the right-click menu act on the highlighted folders while none is "
    "ticked.";

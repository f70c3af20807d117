/*
 * Builds the status bar's count texts from plain numbers, passing each one through the same digit
 * grouping.
 */
#include "shell/window/status_totals.h"

namespace {

std::string Grouped(std::size_t number, std::string_view thousands) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains: in "2006" at i = 1,
        // giving "2,006". The i > 0 test stops "123456" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += thousands;
        }
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace

std::string FormatListTotals(std::size_t folders, std::size_t hidden, std::string_view thousands) {
    return Grouped(folders, thousands) + (folders == 1 ? " folder, " : " folders, ") +
           Grouped(hidden, thousands) + " hidden";
}

std::string FormatShownCount(std::size_t shown, std::size_t folders, std::string_view thousands) {
    // The noun follows the total and not the shown count: "1 of 2 folders", but "0 of 1 folder".
    return Grouped(shown, thousands) + " of " + Grouped(folders, thousands) +
           (folders == 1 ? " folder" : " folders");
}

std::string FormatFilteredTotals(std::size_t shown,
                                 std::size_t folders,
                                 std::size_t hidden,
                                 std::string_view thousands) {
    return "Filter: " + Grouped(shown, thousands) + " of " +
           FormatListTotals(folders, hidden, thousands);
}

#pragma once
// Which folder rows the filter box lets through: those whose path holds the typed text, in any
// case. Without text, every row. The rows keep their order; the filter only maps the positions
// the list shows to the rows' own positions and back.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "shell/list/folder_row_model.h"

class RowFilter {
public:
    // A text as compared: in the user's locale's lower case, so that "photos" finds "Photos".
    using Fold = std::function<std::wstring(const std::string& text)>;

    explicit RowFilter(Fold fold) : m_fold(std::move(fold)) {}

    // The box's text (UTF-8); blanks at either end are not looked for. True when it differs
    // from the last: the rows must be looked at again (Apply).
    bool SetText(const std::string& text);
    bool Active() const { return !m_needle.empty(); }

    // Looks again at every row, after the text changed or rows came, went or moved.
    void Apply(const FolderRowModel& rows);

    // How many rows show of `total`.
    std::size_t ShownCount(std::size_t total) const;
    // The row shown at `shown`.
    std::size_t RowAt(std::size_t shown) const;
    // Where `row` shows; -1 when the filter leaves it out.
    long ShownPlaceOf(std::size_t row) const;

private:
    Fold m_fold;
    std::wstring m_needle;
    std::vector<std::size_t> m_shown;  // ascending; meaningful only while Active
};

// What a command on the ticked rows (or on all rows) is asked to confirm when the filter leaves
// some of them out of view: they are acted on too, and the user is told before.
// `verb`: "Hide", "Show" or "Remove". `outOfView` of `total` rows are not shown.
std::string FilteredOutQuestion(std::string_view verb,
                                std::size_t outOfView,
                                std::size_t total,
                                bool allRows,
                                std::string_view filterText);

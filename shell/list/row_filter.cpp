#include "shell/list/row_filter.h"

#include <algorithm>

#include "platform/trimmed.h"

bool RowFilter::SetText(const std::string& text) {
    const std::string_view trimmed = Trimmed(text, " \t");
    std::wstring needle = trimmed.empty() ? std::wstring() : m_fold(std::string(trimmed));
    if (needle == m_needle) {
        return false;
    }
    m_needle = std::move(needle);
    return true;
}

void RowFilter::Apply(const FolderRowModel& rows) {
    m_shown.clear();
    if (!Active()) {
        return;
    }
    for (std::size_t row = 0; row < rows.Count(); ++row) {
        if (m_fold(rows.Row(row).path).find(m_needle) != std::wstring::npos) {
            m_shown.push_back(row);
        }
    }
}

std::size_t RowFilter::ShownCount(std::size_t total) const {
    return Active() ? m_shown.size() : total;
}

std::size_t RowFilter::RowAt(std::size_t shown) const {
    return Active() ? m_shown.at(shown) : shown;
}

long RowFilter::ShownPlaceOf(std::size_t row) const {
    if (!Active()) {
        return static_cast<long>(row);
    }
    const auto place = std::lower_bound(m_shown.begin(), m_shown.end(), row);
    if (place == m_shown.end() || *place != row) {
        return -1;
    }
    return static_cast<long>(place - m_shown.begin());
}

std::string FilteredOutQuestion(std::string_view verb,
                                std::size_t outOfView,
                                std::size_t total,
                                bool allRows,
                                std::string_view filterText) {
    const std::string whole = std::to_string(total);
    const std::string kind = allRows ? "folder" : "ticked folder";
    const bool one = outOfView == 1;
    std::string said;
    if (total == 1) {
        said = "The " + kind + " is not shown";
    } else if (outOfView == total) {
        said = "None of the " + whole + " " + kind + "s is shown";
    } else {
        said = std::to_string(outOfView) + " of the " + whole + " " + kind + "s " +
               (one ? "is" : "are") + " not shown";
    }
    said += ": the filter \"" + std::string(filterText) + "\" leaves " + (one ? "it" : "them") +
            " out of the list.\r\n\r\n" + std::string(verb);
    if (total == 1) {
        return said + " it?";
    }
    return said + " all " + whole + (outOfView == total ? "?" : ", shown or not?");
}

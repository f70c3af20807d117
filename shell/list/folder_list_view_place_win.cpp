#include "shell/list/folder_list_view_win.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/gdi_win.h"
#include "platform/unique_resource_win.h"

// Where the keyboard stands in the list: the rows a command acts on, and the row that keeps the
// focus after a command changed the rows.

std::vector<EntryId> FolderListView::ChooseEntries(TargetInput input, bool& sayHowToChoose) const {
    std::vector<std::size_t> ticked;
    for (std::size_t i = 0; i < m_rows.Count(); ++i) {
        if (m_rows.Row(i).checked) {
            ticked.push_back(i);
        }
    }
    const ChosenRows chosen = ChooseRows(input, ticked, SelectedRows());
    sayHowToChoose = chosen.sayHowToChoose;
    std::vector<EntryId> entries;
    for (const std::size_t row : chosen.rows) {
        entries.push_back(m_rows.IdAt(row));
    }
    return entries;
}

void FolderListView::BeginChange() {
    m_change.emplace();
}

void FolderListView::EndChange() {
    if (!m_change) {
        return;
    }
    const Change change = std::move(*m_change);
    m_change.reset();
    // Rows taken out and put in again by the same command (a list rebuilt in a new order) are
    // not new: only the rest are highlighted.
    std::vector<std::size_t> appended;
    for (std::size_t i = 0; i < m_rows.Count(); ++i) {
        if (change.appended.contains(m_rows.IdAt(i)) && !change.removed.contains(m_rows.IdAt(i))) {
            appended.push_back(i);
        }
    }
    if (!appended.empty()) {
        // What was added (or put back) is highlighted, the keyboard on the last of it.
        ClearSelection();
        SelectRows(appended, static_cast<long>(appended.back()));
        EnsureShown(appended.back());
        return;
    }
    if (change.firstRemoved) {
        KeepAPlace(*change.firstRemoved);
    }
}

void FolderListView::KeepAPlace(std::size_t place) {
    const long focused = FocusedRow();
    if (ShownCount() == 0 ||
        (focused >= 0 && m_filter.ShownPlaceOf(static_cast<std::size_t>(focused)) >= 0 &&
         !SelectedRows().empty())) {
        return;  // a row in view has the keyboard already
    }
    // The row now in the place of the first taken out, or the last row where that was the end.
    const std::size_t shown = std::min(place, ShownCount() - 1);
    const std::size_t row = RowAt(static_cast<int>(shown));
    SelectRows({row}, static_cast<long>(row));
    EnsureShown(row);
}

void FolderListView::EnsureShown(std::size_t row) {
    if (const long shown = m_filter.ShownPlaceOf(row); shown >= 0) {
        ::SendMessageW(m_hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(shown), FALSE);
    }
}

int FolderListView::RowHeight() const {
    if (ShownCount() > 0) {
        RECT row{};
        row.left = LVIR_BOUNDS;
        if (::SendMessageW(m_hwnd, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row))) {
            return row.bottom - row.top;
        }
    }
    // A row is as high as its text or its picture, whichever is higher.
    const WindowDc list(m_hwnd);
    const SelectedObject font(list.Get(),
                              reinterpret_cast<HFONT>(::SendMessageW(m_hwnd, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(list.Get(), &metrics);
    int pictureWidth = 0;
    int pictureHeight = 0;
    ::ImageList_GetIconSize(
        reinterpret_cast<HIMAGELIST>(::SendMessageW(m_hwnd, LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
        &pictureWidth, &pictureHeight);
    return std::max(static_cast<int>(metrics.tmHeight) + 1, pictureHeight + 1);
}

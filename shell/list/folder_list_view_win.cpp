/*
 * Runs a virtual list view whose rows live in m_rows: the control holds only a count, a selection
 * and a focus, and asks HandleNotify for text, picture and tick whenever it needs them. Two
 * numberings meet here, places in the control and rows in the model, with m_filter translating
 * between them. A change goes to the model first, then the filter is applied again, then the
 * control is told the new count or asked to repaint. The control's selection is by place, so code
 * that moves rows drops it or carries it over. While m_batch is set, repaints and counting wait
 * for the end of the batch.
 */
#include "shell/list/folder_list_view_win.h"

#include "platform/callback_guard_win.h"

#include <commctrl.h>

#include <windowsx.h>
#include <unordered_set>

#include <algorithm>
#include <numeric>
#include <string>

#include "platform/gdi_win.h"
#include "platform/text_win.h"
#include "platform/unique_resource_win.h"
#include "present/artwork_win.h"
#include "shell/list/path_ellipsis.h"
#include "shell/window/main_layout.h"

namespace {

// State images count from 1, since index 0 means no image. INDEXTOSTATEIMAGEMASK shifts them into
// bits 12 to 15, so unchecked is 0x1000 and checked 0x2000.
constexpr int kUnchecked = 1;  // state image indices of the check boxes
constexpr int kChecked = 2;

// The row pictures, in the order FolderLook lists them.
constexpr int kPlainFolder = 0;
constexpr int kVeiledFolder = 1;
constexpr int kFadedFolder = 2;
constexpr UINT_PTR kMouseWatchId = 1;

// Missing wins over hidden: a missing row with the hidden status still gets the faded picture.
int RowPicture(const FolderEntry& row) {
    if (row.missing) {
        return kFadedFolder;
    }
    return row.status == kStatusHidden ? kVeiledFolder : kPlainFolder;
}

// The list view's kind of comparison: by the user's locale, without regard to case.
int CompareTexts(const std::wstring& a, const std::wstring& b) {
    // CompareStringW answers 1, 2 or 3 for less, equal or greater. Taking off CSTR_EQUAL, which is
    // 2, gives the -1, 0 or 1 of an ordinary comparison.
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(),
                            static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size())) -
           CSTR_EQUAL;
}

// The filter's form of a text: in the user's locale's lower case.
std::wstring LowerCase(const std::string& text) {
    std::wstring folded = Widen(text);
    // The text is mapped in place, which LCMapStringW permits for a plain change of case and which
    // keeps its length. It rejects a source length of 0, so an empty text skips the call.
    if (!folded.empty()) {
        ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, folded.c_str(),
                       static_cast<int>(folded.size()), folded.data(),
                       static_cast<int>(folded.size()));
    }
    return folded;
}

}  // namespace

FolderListView::FolderListView()
    : m_rows({[](const std::string& text) { return Widen(text); }, CompareTexts}),
      m_filter(LowerCase) {}

// Call this once before the other methods, which send their messages to m_hwnd. LVS_OWNERDATA
// makes the list virtual, and LVS_SHOWSELALWAYS keeps the highlight visible while the focus is in
// another control.
bool FolderListView::Create(HWND parent, int controlId, HFONT font) {
    m_hwnd = ::CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0, 0,
        100, 100, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)),
        ::GetModuleHandleW(nullptr), nullptr);
    if (!m_hwnd) {
        return false;
    }
    ::SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const DWORD extended = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER;
    ::SendMessageW(m_hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    // The check boxes' state comes from the rows too.
    ::SendMessageW(m_hwnd, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
    const wchar_t* captions[] = {L"Folder", L"Status"};
    for (int column = 0; column < 2; ++column) {
        LVCOLUMNW header{};
        header.mask = LVCF_TEXT | LVCF_SUBITEM;
        header.pszText = const_cast<wchar_t*>(captions[column]);
        header.iSubItem = column;
        ::SendMessageW(m_hwnd, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&header));
    }
    CreateTooltip(parent);
    ::SetWindowSubclass(m_hwnd, MouseWatchProc, kMouseWatchId, reinterpret_cast<DWORD_PTR>(this));
    return true;
}

// The subclass was given a bare pointer to this object, so it must not outlive it. The parent may
// have destroyed the list window already, hence the IsWindow test.
FolderListView::~FolderListView() {
    if (m_hwnd && ::IsWindow(m_hwnd)) {
        ::RemoveWindowSubclass(m_hwnd, MouseWatchProc, kMouseWatchId);
    }
}

HWND FolderListView::Header() const {
    return reinterpret_cast<HWND>(::SendMessageW(m_hwnd, LVM_GETHEADER, 0, 0));
}

void FolderListView::SetDpi(int dpi) {
    m_dpi = dpi;
    // The pictures are 16 pixels at 96 dpi; at 144 dpi size is 24, and the strip for the three of
    // them is 72 by 24.
    const int size = ::MulDiv(16, dpi, 96);
    UniqueImageList pictures(::ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 3, 0));
    UniqueMemoryDc dc;
    UniqueBitmap strip;
    {
        const WindowDc screen(nullptr);
        dc.Reset(::CreateCompatibleDC(screen.Get()));
        // Made compatible with the screen, not with the memory DC: a new memory DC holds a
        // monochrome bitmap, and the strip would come out monochrome too.
        strip.Reset(::CreateCompatibleBitmap(screen.Get(), size * 3, size));
    }
    // On failure the control keeps the pictures it had, though m_dpi has already changed for the
    // column widths.
    if (!pictures || !dc || !strip) {
        return;
    }
    // The mask colour: strip pixels of exactly this colour become transparent in the image list,
    // so a look must not be drawn with it.
    constexpr COLORREF kClear = RGB(0xFF, 0x00, 0xFF);
    {
        // The strip is let go of before the image list takes its pictures.
        const SelectedObject selected(dc.Get(), strip.Get());
        const RECT all{0, 0, size * 3, size};
        FillSolid(dc.Get(), all, kClear);
        for (const FolderLook look : {FolderLook::Plain, FolderLook::Veiled, FolderLook::Faded}) {
            // The look's value is its slot in the strip and later its image index, so RowPicture's
            // constants must follow the same order. With size 24, look 1 fills pixels 24 to 48.
            const int left = static_cast<int>(look) * size;
            DrawFolderIcon(dc.Get(), {left, 0, left + size, size}, look);
        }
    }
    ::ImageList_AddMasked(pictures.Get(), strip.Get(), kClear);
    // The list owns the one it shows; the one it gives back is ours to let go.
    UniqueImageList replaced(reinterpret_cast<HIMAGELIST>(::SendMessageW(
        m_hwnd, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(pictures.Release()))));
}

void FolderListView::SetRedraw(bool redraw) {
    // Set before SyncCount is called below, which does nothing while a batch is on. It is a flag
    // and not a count, shared with DeferRowRedraws, so batches do not nest: the first to end ends
    // both.
    m_batch = !redraw;
    ::SendMessageW(m_hwnd, WM_SETREDRAW, redraw, 0);
    if (redraw) {
        SyncCount();
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

void FolderListView::DeferRowRedraws(bool defer) {
    m_batch = defer;
    if (!defer) {
        SyncCount();  // rows may have gone meanwhile
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

// Ties the batch to a scope, so an early return or an exception still ends it. The list must
// outlive this object.
DeferredRowRedraws::DeferredRowRedraws(FolderListView& list) : m_list(list) {
    m_list.DeferRowRedraws(true);
}

DeferredRowRedraws::~DeferredRowRedraws() {
    m_list.DeferRowRedraws(false);
}

void FolderListView::SetColumnWidths(int folderWidth, int statusWidth, bool fitted) {
    // The wanted widths are kept apart from the applied ones, so that a column narrowed for a
    // scroll bar can grow back when the bar goes.
    m_folderWidth = folderWidth;
    m_statusWidth = statusWidth;
    m_fitted = fitted;
    FitColumns();
}

// Starts from the wanted width each time, never from the current one. A width is sent only where
// it differs from the control's, as this runs after every count change outside a batch.
void FolderListView::FitColumns() {
    int folderWidth = m_folderWidth;
    if (m_fitted && folderWidth >= 0) {
        RECT client{};
        ::GetClientRect(m_hwnd, &client);  // without the vertical scroll bar, when it shows
        folderWidth = FittedFolderColumn(folderWidth, std::max(0, m_statusWidth), client.right,
                                         ::MulDiv(48, m_dpi, 96));
    }
    // Widths of -1 and -2 would ask for automatic sizing; a negative width is not applied.
    if (folderWidth >= 0 && ::SendMessageW(m_hwnd, LVM_GETCOLUMNWIDTH, 0, 0) != folderWidth) {
        ::SendMessageW(m_hwnd, LVM_SETCOLUMNWIDTH, 0, folderWidth);
    }
    if (m_statusWidth >= 0 && ::SendMessageW(m_hwnd, LVM_GETCOLUMNWIDTH, 1, 0) != m_statusWidth) {
        ::SendMessageW(m_hwnd, LVM_SETCOLUMNWIDTH, 1, m_statusWidth);
    }
}

// Call after the model and the filter are up to date, since ShownCount reads both. LVSICF_NOSCROLL
// keeps the scroll position where it is.
void FolderListView::SyncCount() {
    if (!m_batch) {
        ::SendMessageW(m_hwnd, LVM_SETITEMCOUNT, ShownCount(), LVSICF_NOSCROLL);
        // Covers both directions: a count of 0 may mean the last row went, a count of 1 that the
        // first one came.
        if (ShownCount() <= 1) {
            ::InvalidateRect(m_hwnd, nullptr, TRUE);  // the empty list's hint comes or goes
        }
        FitColumns();  // the vertical scroll bar may have come or gone
    }
}

void FolderListView::RedrawRow(std::size_t index) {
    if (m_batch) {
        return;  // the whole list is repainted when the batch ends
    }
    // The index is a model row; one the filter leaves out has no place in the control and needs no
    // repaint.
    if (const long shown = m_filter.ShownPlaceOf(index); shown >= 0) {
        ::SendMessageW(m_hwnd, LVM_REDRAWITEMS, shown, shown);
    }
}

void FolderListView::Append(FolderEntry entry) {
    const std::size_t placed = m_rows.Append(std::move(entry));
    // The model chooses the place, which may be in the middle. With 5 rows before and the new one
    // placed at 2, 2 + 1 is not 6, so the rows behind it have moved.
    const bool atTheEnd = placed + 1 == m_rows.Count();
    if (m_change) {
        // Kept by id, because later changes in the same command can move the row to another
        // position.
        m_change->appended.insert(m_rows.IdAt(placed));
    }
    if (m_filter.Active()) {
        // The filter's places refer to model rows, so they are stale after an insertion. This has
        // to come before SyncCount reads ShownCount.
        m_filter.Apply(m_rows);
    }
    if (!atTheEnd) {
        ClearSelection();  // kept by position, which has just moved
    }
    SyncCount();
    if (!atTheEnd) {
        ::InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

void FolderListView::ClearSelection() {
    // State stays 0 while the mask names the selected bit, which clears that bit; item -1 stands
    // for all items. The focus is left where it is, unlike in ForgetShownPlaces.
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED;
    ::SendMessageW(m_hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(&none));
}

void FolderListView::ForgetShownPlaces() {
    // A tip showing over the list may be of a row that has gone or moved.
    ::SendMessageW(m_tooltip, TTM_POP, 0, 0);
    m_tipRow = -1;
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(m_hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(&none));
}

// Walks the control's selection from -1, feeding each hit back in as the next start. The results
// are model rows, listed in the order shown.
std::vector<std::size_t> FolderListView::SelectedRows() const {
    std::vector<std::size_t> selected;
    for (int row = -1;
         (row = static_cast<int>(::SendMessageW(m_hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                                LVNI_SELECTED))) >= 0;) {
        // A place beyond the shown rows has no model row behind it, so it is passed over before
        // RowAt is asked.
        if (static_cast<std::size_t>(row) < ShownCount()) {
            selected.push_back(RowAt(row));
        }
    }
    return selected;
}

long FolderListView::FocusedRow() const {
    const int focused = static_cast<int>(
        ::SendMessageW(m_hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    // Returns a model row, not a place, with -1 for no focus.
    return focused >= 0 && static_cast<std::size_t>(focused) < ShownCount()
               ? static_cast<long>(RowAt(focused))
               : -1;
}

// Only adds marks: rows selected before stay selected, so a caller that wants exactly these rows
// clears first. Rows out of view are skipped, and a negative focusedRow leaves the focus alone.
void FolderListView::SelectRows(const std::vector<std::size_t>& rows, long focusedRow) {
    const auto mark = [&](std::size_t row, UINT state) {
        if (const long shown = m_filter.ShownPlaceOf(row); shown >= 0) {
            LVITEMW item{};
            item.state = state;
            item.stateMask = state;
            ::SendMessageW(m_hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(shown),
                           reinterpret_cast<LPARAM>(&item));
        }
    };
    for (const std::size_t row : rows) {
        mark(row, LVIS_SELECTED);
    }
    if (focusedRow >= 0) {
        mark(static_cast<std::size_t>(focusedRow), LVIS_FOCUSED);
    }
}

void FolderListView::SetChecked(std::size_t index, bool checked) {
    m_rows.SetChecked(index, checked);
    RedrawRow(index);
}

void FolderListView::SetStatus(std::size_t index, const std::string& status) {
    // No re-sort here: the commands walk the rows by position while they change statuses.
    m_rows.SetStatus(index, status);
    RedrawRow(index);
}

// The rows must be in ascending order, as front() is taken for the lowest. Selection and focus are
// read before anything is removed, while the control's places still match the filter and the
// model.
void FolderListView::RemoveRows(const std::vector<std::size_t>& ascending) {
    if (ascending.empty()) {
        return;
    }
    // The control's selection is by position: it follows the rows that stay.
    const std::vector<std::size_t> selected = SelectedRows();
    const long focused = FocusedRow();
    if (m_change) {
        // Keeps the lowest position over several removals in one command: after 4 and 6, then 2,
        // it is 2. The ids below must be read before the model drops the rows.
        m_change->firstRemoved =
            std::min(m_change->firstRemoved.value_or(ascending.front()), ascending.front());
        for (const std::size_t row : ascending) {
            m_change->removed.insert(m_rows.IdAt(row));
        }
    }
    m_rows.RemoveRows(ascending);
    if (m_filter.Active()) {
        m_filter.Apply(m_rows);
    }
    ForgetShownPlaces();
    // Now, even while row repaints wait: the selection below is set by the new positions.
    ::SendMessageW(m_hwnd, LVM_SETITEMCOUNT, ShownCount(), LVSICF_NOSCROLL);
    // Does nothing in a batch, which is why the count was sent directly above. Outside one it also
    // refits the columns and repaints for the empty list's hint.
    SyncCount();
    std::vector<std::size_t> staying;
    for (const std::size_t row : selected) {
        // A removed row gives a negative place and drops out of the selection. With rows 1 and 3
        // removed, a selected row 4 is selected again at 2.
        if (const long place = FolderRowModel::PlaceAfterRemoval(row, ascending); place >= 0) {
            staying.push_back(static_cast<std::size_t>(place));
        }
    }
    SelectRows(staying, focused >= 0 ? FolderRowModel::PlaceAfterRemoval(
                                           static_cast<std::size_t>(focused), ascending)
                                     : -1);
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
}

void FolderListView::SetMissing(std::size_t index, bool missing) {
    m_rows.SetMissing(index, missing);
    RedrawRow(index);
}

std::optional<std::size_t> FolderListView::Selected() const {
    // Of several selected rows, the one with the focus: the one last clicked.
    auto index = ::SendMessageW(m_hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                LVNI_SELECTED | LVNI_FOCUSED);
    // The focus can rest on a row that is not selected, e.g. after Ctrl and an arrow key; then the
    // first selected row is taken.
    if (index < 0) {
        index = ::SendMessageW(m_hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    }
    if (index < 0 || static_cast<std::size_t>(index) >= ShownCount()) {
        return std::nullopt;
    }
    return RowAt(static_cast<int>(index));
}

Outcome FolderListView::ApplySort(const ListSortState& state) {
    m_rows.Sort(state);
    // The order matters: the filter holds model positions, which the sort has just changed, and
    // ShowSortArrow reads the sort state the model now has. The selection is dropped since its
    // places now show other rows.
    if (m_filter.Active()) {
        m_filter.Apply(m_rows);
    }
    ShowSortArrow();
    ClearSelection();
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
    return Outcome::Success();
}

void FolderListView::ShowSortArrow() const {
    const HWND header = reinterpret_cast<HWND>(::SendMessageW(m_hwnd, LVM_GETHEADER, 0, 0));
    for (int column = 0; column < ColumnCount(); ++column) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        ::SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
        // The format is read first and only the arrow bits are changed, so the header keeps its
        // alignment and other flags.
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        const ListSortState sort = m_rows.SortState();
        if (sort.sorted && sort.sortKey == column) {
            item.fmt |= sort.sortOrder == SortOrder::Descending ? HDF_SORTDOWN : HDF_SORTUP;
        }
        ::SendMessageW(header, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&item));
    }
}

bool FolderListView::AnyTicked() const {
    // Goes over all the model's rows, so a ticked row that the filter hides counts too.
    for (std::size_t i = 0; i < m_rows.Count(); ++i) {
        if (m_rows.Row(i).checked) {
            return true;
        }
    }
    return false;
}

void FolderListView::FocusFirstRowIfNone() {
    if (ShownCount() == 0 ||
        ::SendMessageW(m_hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) >= 0) {
        return;
    }
    LVITEMW item{};
    item.state = LVIS_FOCUSED;
    item.stateMask = LVIS_FOCUSED;
    ::SendMessageW(m_hwnd, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
}

void FolderListView::ToggleFocusedRow() {
    // With no focused row the message returns -1, which ToggleChecked turns away.
    ToggleChecked(static_cast<int>(
        ::SendMessageW(m_hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
}

void FolderListView::ToggleChecked(int shown) {
    if (shown < 0 || static_cast<std::size_t>(shown) >= ShownCount()) {
        return;
    }
    // The model decides which rows change, given the toggled row and the selection, and returns
    // those to repaint.
    for (const std::size_t row : m_rows.ToggleTick(RowAt(shown), SelectedRows())) {
        RedrawRow(row);
    }
}

bool FolderListView::HandleNotify(const NMHDR& header, LRESULT& result) {
    // A result of 0 is the default for each case; false tells the caller that the notification was
    // not handled here.
    result = 0;
    switch (header.code) {
        case LVN_GETDISPINFOW: {
            // The answer goes back in the structure itself, so the const of the parameter has to
            // be cast away.
            auto& item =
                const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)).item;
            if (item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= ShownCount()) {
                return true;
            }
            const FolderEntry& row = m_rows.Row(RowAt(item.iItem));
            if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
                std::wstring text = Widen(item.iSubItem == 0 ? row.path : row.status);
                // Shortened only on screen: whoever asks for the text outside a paint gets all.
                if (item.iSubItem == 0 && m_painting) {
                    text = ShortenedPath(item.iItem, text);
                }
                // Copies at most cchTextMax - 1 characters and always ends the text with a null,
                // so a longer path is cut to the control's buffer.
                lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
            }
            if ((item.mask & LVIF_IMAGE) && item.iSubItem == 0) {
                item.iImage = RowPicture(row);
            }
            if (item.mask & LVIF_STATE) {
                // Replaces only the state image bits and keeps the others. The control asks for
                // them because Create set them in the callback mask.
                item.state = (item.state & ~LVIS_STATEIMAGEMASK) |
                             INDEXTOSTATEIMAGEMASK(row.checked ? kChecked : kUnchecked);
                item.stateMask |= LVIS_STATEIMAGEMASK;
            }
            return true;
        }
        case NM_CLICK: {
            // A virtual list keeps no check box state of its own: a click on the box ticks it.
            const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
            LVHITTESTINFO hit{};
            hit.pt = click.ptAction;
            ::SendMessageW(m_hwnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            // Both tests are needed: LVHT_ONITEMSTATEICON has the same value as LVHT_ABOVE, so the
            // flag alone could also mean a point above the list.
            if (hit.iItem >= 0 && (hit.flags & LVHT_ONITEMSTATEICON)) {
                ToggleChecked(hit.iItem);
            }
            return true;
        }
        case LVN_KEYDOWN:
            return true;
        case LVN_ODFINDITEMW:
            // -1 means no row matches, so typing letters does not move the focus. The default 0
            // would name the first row as the match.
            result = -1;
            return true;
        case TTN_GETDISPINFOW: {
            // Requests from other tooltips are left to the caller.
            if (header.hwndFrom != m_tooltip) {
                return false;
            }
            auto& tip = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
            const int row = RowUnderPointer();
            m_tipRow = row;
            // Held in a member because the tooltip reads the text through a pointer after this
            // call has returned; a local string would be gone by then.
            m_tipText = row >= 0 && static_cast<std::size_t>(row) < ShownCount()
                            ? Widen(m_rows.Row(RowAt(row)).path)
                            : std::wstring();
            // A path shown whole needs no tip.
            if (!m_tipText.empty() && ShownWhole(row, m_tipText)) {
                m_tipText.clear();
            }
            tip.lpszText = m_tipText.data();  // an empty text shows no tip
            tip.hinst = nullptr;
            return true;
        }
        default:
            return false;
    }
}

void FolderListView::SetFilterText(const std::string& text) {
    // Read before SetText and Apply, while the filter still matches the places in the control.
    // These are model rows, which filtering does not renumber, so they can be selected again
    // below.
    const std::vector<std::size_t> selected = SelectedRows();
    const long focused = FocusedRow();
    // Nothing has been touched yet, so selection, focus and tip stay as they are.
    if (!m_filter.SetText(text)) {
        return;
    }
    m_filter.Apply(m_rows);
    ForgetShownPlaces();
    ::SendMessageW(m_hwnd, LVM_SETITEMCOUNT, ShownCount(), 0);
    SyncCount();
    // Comes after the count is set, because the places used are those of the new filter.
    SelectRows(selected, focused);
    if (focused >= 0) {
        if (const long shown = m_filter.ShownPlaceOf(static_cast<std::size_t>(focused));
            shown >= 0) {
            ::SendMessageW(m_hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(shown), FALSE);
        }
    }
    // Steps in where the filter took the focus or the whole selection out of view. With the focus
    // on row 4 and only rows 1 and 3 left, row 1 is selected and focused.
    KeepAPlace(0);
    ::InvalidateRect(m_hwnd, nullptr, TRUE);
}

FolderListView::TickedRows FolderListView::CountTicked() const {
    TickedRows count;
    for (std::size_t row = 0; row < m_rows.Count(); ++row) {
        if (m_rows.Row(row).checked) {
            ++count.ticked;
            // The comparison adds 1 when true: with rows 0, 3 and 5 ticked and only 3 in view,
            // ticked is 3 and outOfView is 2.
            count.outOfView += m_filter.ShownPlaceOf(row) < 0;
        }
    }
    return count;
}

void FolderListView::TickShown(bool ticked) {
    // Ticking neither reorders the rows nor applies the filter again, so the places stay valid
    // through the loop.
    for (std::size_t shown = 0; shown < ShownCount(); ++shown) {
        SetChecked(RowAt(static_cast<int>(shown)), ticked);
    }
}

std::optional<std::size_t> FolderListView::RowShownAt(int shown) const {
    // A hit test that misses gives -1, so out-of-range places are ordinary input here and yield no
    // row.
    if (shown < 0 || static_cast<std::size_t>(shown) >= ShownCount()) {
        return std::nullopt;
    }
    return RowAt(shown);
}

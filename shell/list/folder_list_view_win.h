#pragma once
// The folder list in a report-view list view: column "Folder" (the path), column "Status",
// and a check box on every row. The rows live in a FolderRowModel; the control only shows
// them (a virtual list), which keeps large lists small and quick to load, and keeps the
// selection.

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "commands/command_targets.h"
#include "shell/list/folder_row_model.h"
#include "shell/list/list_sort.h"
#include "shell/list/row_filter.h"
#include "vault/folder_rows.h"

// Said in an empty list, for the mouse and the keyboard alike.
inline constexpr wchar_t kEmptyListHint[] =
    L"Click Add, or press Alt+F and then A, to choose a folder to hide.\n"
    L"Tick it (click its box or press Space), then click Hide.";

class FolderListView;

// Row repaints deferred for as long as it lives (FolderListView::DeferRowRedraws).
class DeferredRowRedraws {
public:
    explicit DeferredRowRedraws(FolderListView& list);
    ~DeferredRowRedraws();
    DeferredRowRedraws(const DeferredRowRedraws&) = delete;
    DeferredRowRedraws& operator=(const DeferredRowRedraws&) = delete;

private:
    FolderListView& m_list;
};

class FolderListView final : public FolderRows, public SortableList {
public:
    FolderListView();
    ~FolderListView();
    bool Create(HWND parent, int controlId, HFONT font);
    HWND Handle() const { return m_hwnd; }
    HWND Header() const;
    // The height of one row, in pixels: as shown, or as a row would be in an empty list.
    int RowHeight() const;
    // The row pictures (folder, veiled folder, faded folder) drawn for `dpi`.
    void SetDpi(int dpi);

    // Defers repainting and row counting while many rows change, e.g. while the list loads.
    void SetRedraw(bool redraw);
    // While a command changes many rows: no repaint per row (each costs a trip to the system),
    // one for the whole list when it ends. The list still paints, e.g. behind a message box.
    void DeferRowRedraws(bool defer);
    // Pixels. With `fitted`, the folder column is narrowed while the two would need a
    // horizontal scroll bar, and follows the vertical one as rows come and go; without, the
    // widths stand as given (the user's own).
    void SetColumnWidths(int folderWidth, int statusWidth, bool fitted);
    // The list view's notifications to its parent, and its tooltip's; true when handled, with
    // the result.
    bool HandleNotify(const NMHDR& header, LRESULT& result);

    std::size_t Count() const override { return m_rows.Count(); }
    FolderEntry At(std::size_t index) const override { return m_rows.Row(index); }
    EntryId IdAt(std::size_t index) const override { return m_rows.IdAt(index); }
    void Append(FolderEntry entry) override;
    bool IsChecked(std::size_t index) const override { return m_rows.Row(index).checked; }
    void SetChecked(std::size_t index, bool checked) override;
    void SetStatus(std::size_t index, const std::string& status) override;
    // All in one: the selection moves with the rows that stay, and the list repaints once.
    void RemoveRows(const std::vector<std::size_t>& ascending) override;
    void SetMissing(std::size_t index, bool missing) override;
    const std::string& KeptTail() const override { return m_rows.KeptTail(); }
    void SetKeptTail(std::string tail) override { m_rows.SetKeptTail(std::move(tail)); }
    // The list's custom drawing: missing folders greyed. `atPrepaint` is what the caller wants
    // at the start of a paint besides the item notifications.
    LRESULT CustomDraw(NMLVCUSTOMDRAW& draw, LRESULT atPrepaint) const;
    std::optional<std::size_t> Selected() const override;
    // Space: ticks or unticks the row with the focus, as in any list of check boxes, and with
    // it the other selected rows. Its window takes the key before the list view, which would
    // otherwise make the focused row the only one selected.
    void ToggleFocusedRow();
    // What Delete and the row menu act on: the ticked rows, or with none ticked the highlighted
    // ones, so that what a command acts on is what the user sees. In list order.
    // What `input` acts on, by the one rule (ChooseRows); `sayHowToChoose` is set when the person
    // should be told how folders are chosen.
    // A command's changes to the rows begin and end: after it the keyboard keeps a place, the
    // rows it added (or put back) highlighted, or after rows were taken out the row now where the
    // first of them was.
    void BeginChange();
    void EndChange();
    std::vector<EntryId> ChooseEntries(TargetInput input, bool& sayHowToChoose) const;
    bool AnyTicked() const;
    // The first row takes the keyboard's focus rectangle (not the highlight) when no row has
    // it: with the focus in the list, the user sees where the arrows and Space start.
    void FocusFirstRowIfNone();
    // The sorted column's header carries the arrow of its order; the other none.
    void ShowSortArrow() const;

    // Shows only the rows whose path holds `text` (any case); an empty text shows all. The
    // rows stay what the commands see: ticked rows out of view are still ticked. The selected
    // rows that stay in view stay selected.
    void SetFilterText(const std::string& text);
    bool Filtering() const { return m_filter.Active(); }
    // Where a row shows in the control; -1 when the filter leaves it out.
    long ShownPlaceOf(std::size_t row) const { return m_filter.ShownPlaceOf(row); }
    // The row the control shows at `shown`, e.g. one a click hit.
    std::optional<std::size_t> RowShownAt(int shown) const;
    std::size_t ShownCount() const { return m_filter.ShownCount(m_rows.Count()); }
    // Ticked rows in all, and how many of them the filter leaves out of view.
    struct TickedRows {
        std::size_t ticked = 0;
        std::size_t outOfView = 0;
    };
    TickedRows CountTicked() const;
    // Ticks (or unticks) every row in view, and no other.
    void TickShown(bool ticked);

    std::size_t EntryCount() const override { return Count(); }
    int ColumnCount() const override { return 2; }
    ListSortState SortState() const override { return m_rows.SortState(); }
    Outcome ApplySort(const ListSortState& state) override;

private:
    static LRESULT CALLBACK MouseWatchProc(HWND hwnd,
                                           UINT message,
                                           WPARAM wParam,
                                           LPARAM lParam,
                                           UINT_PTR id,
                                           DWORD_PTR self);
    // A new row under the pointer takes its path's tip with it.
    static LRESULT WatchPointer(HWND hwnd,
                                UINT message,
                                WPARAM wParam,
                                LPARAM lParam,
                                UINT_PTR id,
                                DWORD_PTR self);
    void CreateTooltip(HWND parent);
    // The row under the mouse pointer, or -1.
    int RowUnderPointer() const;
    // The width a row's path has to show in: its label's, less the list's margins.
    std::optional<int> LabelTextWidth(int shown) const;
    // The folder column's text as painted: a path too long for the column loses its middle.
    std::wstring ShortenedPath(int row, const std::wstring& path) const;
    // Where nothing in view is highlighted and focused: the row shown at `place` (or the last).
    void KeepAPlace(std::size_t place);
    void EnsureShown(std::size_t row);
    // Whether `path` fits the label of the row the control shows at `shown` (outside a paint).
    bool ShownWhole(int shown, const std::wstring& path) const;
    void FitColumns();
    void SyncCount();
    // Drawn over an empty list, so that a new user sees where to start.
    void DrawEmptyHint(HDC dc) const;
    void RedrawRow(std::size_t index);
    // `shown` is a place in the control; the rows behind it are the model's.
    void ToggleChecked(int shown);
    std::size_t RowAt(int shown) const { return m_filter.RowAt(static_cast<std::size_t>(shown)); }
    // The rows behind the control's selection.
    std::vector<std::size_t> SelectedRows() const;
    // The control's selection and focus set to these rows where they are in view.
    void SelectRows(const std::vector<std::size_t>& rows, long focusedRow);
    long FocusedRow() const;
    void ClearSelection();
    // Before the shown rows change under the control: its tip, selection and focus are by
    // place, so they are dropped (and set again by the caller from the rows behind them).
    void ForgetShownPlaces();

    HWND m_hwnd = nullptr;
    HWND m_tooltip = nullptr;  // destroyed with the list, its owner
    int m_tipRow = -1;
    // What the command under way changed, for the place the keyboard keeps after it.
    struct Change {
        // Sets: a command may add or take out every row of a long list.
        std::unordered_set<EntryId> appended;
        std::unordered_set<EntryId> removed;
        std::optional<std::size_t> firstRemoved;
    };
    std::optional<Change> m_change;
    std::wstring m_tipText;
    mutable bool m_painting = false;  // between a paint's first and last custom-draw stage
    mutable int m_labelWidth = -1;    // the first column's text width in this paint, once known
    int m_dpi = 96;
    int m_folderWidth = -1;
    int m_statusWidth = -1;
    bool m_fitted = true;
    FolderRowModel m_rows;
    RowFilter m_filter;
    bool m_batch = false;
};

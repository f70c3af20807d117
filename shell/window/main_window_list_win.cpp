/*
 * Turns the folder list's notifications into actions and keeps the filter, the totals and the
 * column widths in step with the list. HandleListMessage passes notifications to OnNotify, which
 * offers the list's own to m_list before it acts on clicks. Two numberings meet here: a row's
 * index in the whole list, which At takes, and its place among the rows shown, which the control's
 * messages use; RowShownAt and ShownPlaceOf convert between them. A change of the filter's text
 * ends in RefreshTotals, so the counts follow it.
 */
#include "shell/window/main_window_win.h"

#include <windowsx.h>

#include "platform/twips.h"
#include "shell/window/main_menu_win.h"
#include "shell/window/status_totals.h"

namespace {

// The user's digit-group separator ("," in English).
std::wstring UserThousands() {
    // Zeroed first, so a failed call leaves an empty separator rather than stray characters.
    wchar_t thousands[8] = {};
    ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, thousands,
                      static_cast<int>(std::size(thousands)));
    return thousands;
}

}  // namespace

std::string MainWindow::ListTotals() const {
    std::size_t hidden = 0;
    for (std::size_t i = 0; i < m_list.Count(); ++i) {
        // The comparison adds 1 or 0. The loop runs over the whole list, so hidden folders that
        // the filter leaves out of view are counted too.
        hidden += m_list.At(i).status == kStatusHidden;
    }
    const std::string thousands = Narrow(UserThousands());
    if (m_list.Filtering()) {
        return FormatFilteredTotals(m_list.ShownCount(), m_list.Count(), hidden, thousands);
    }
    return FormatListTotals(m_list.Count(), hidden, thousands);
}

void MainWindow::RefreshTotals() {
    m_statusLine.RefreshTotals();
    if (m_filterBar.IsOpen()) {
        m_filterBar.ShowCount(
            FormatShownCount(m_list.ShownCount(), m_list.Count(), Narrow(UserThousands())));
    }
}

LRESULT MainWindow::OnNotify(const NMHDR& header) {
    LRESULT result = 0;
    // Tested before the sender's identifier, because a tooltip's notification does not carry the
    // list's.
    if (header.code == TTN_GETDISPINFOW) {
        return m_list.HandleNotify(header, result) ? result : 0;
    }
    // The header is a child window of the list with an identifier of its own, so the test on
    // IDC_LST_FOLDERS below would drop its notifications.
    if (header.hwndFrom == m_list.Header() &&
        (header.code == HDN_ENDTRACKW || header.code == HDN_DIVIDERDBLCLICKW)) {
        // The new width is set after this notification: read it once it is.
        ::PostMessageW(Handle(), kMsgColumnsDragged, 0, 0);
        return 0;
    }
    if (header.idFrom != IDC_LST_FOLDERS) {
        return 0;
    }
    if (m_list.HandleNotify(header, result)) {
        return result;
    }
    switch (header.code) {
        case LVN_COLUMNCLICK: {
            // iSubItem counts from 0 and SortByColumn from 1: a click on the Status header gives 1
            // here and sorts by column 2.
            const int column = reinterpret_cast<const NMLISTVIEW&>(header).iSubItem + 1;
            // The column is captured by value: the queue may run the job after this notification
            // has returned.
            Submit(ListInput::Sort, [this, column] { SortByColumn(column); });
            return 0;
        }
        case NM_CUSTOMDRAW: {
            // Custom drawing is answered by writing colours and fonts into the notification's own
            // structure, so the const has to come off.
            auto& draw =
                const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
            const bool tracing = m_startupTrace.WaitingForPaint();
            if (tracing && draw.nmcd.dwDrawStage == CDDS_POSTPAINT) {
                m_startupTrace.ListPainted();
            }
            return m_list.CustomDraw(draw, CDRF_DODEFAULT);
        }
        case NM_RCLICK: {
            POINT point{};
            ::GetCursorPos(&point);
            ShowRowMenu(point);
            return 0;
        }
        case NM_DBLCLK: {
            // The notification does not say which part of the row was hit, so its point is tested
            // again for the check box flag. A point on no row yields item -1.
            const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
            LVHITTESTINFO hit{};
            hit.pt = click.ptAction;
            ::SendMessageW(m_list.Handle(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            // A double click on the check box is two ticks, not an opening.
            if (const auto row = m_list.RowShownAt(hit.iItem);
                row && !(hit.flags & LVHT_ONITEMSTATEICON)) {
                OpenFolderAt(*row);
            }
            return 0;
        }
        default:
            return 0;
    }
}

void MainWindow::ShowRowMenu(POINT screenPoint) {
    const auto selected = m_list.Selected();
    if (!selected) {
        return;
    }
    const FolderEntry row = m_list.At(*selected);
    // The previous state goes in and the new one is kept, so each row menu builds on what the last
    // one left.
    m_repairMenu = RepairMenuFor(row.status, m_repairMenu);
    const UniqueMenu menu(
        CreateRowMenu(m_repairMenu, m_list.AnyTicked(), row.status == kStatusVisible));
    // TPM_RETURNCMD returns the chosen identifier instead of sending WM_COMMAND, so it is handed
    // to OnCommand below; 0 means the menu was dismissed.
    const UINT chosen = ::TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, screenPoint.x,
                                         screenPoint.y, 0, Handle(), nullptr);
    if (chosen) {
        OnCommand(static_cast<int>(chosen));
    }
}

void MainWindow::OpenFolderAt(std::size_t index) {
    const FolderEntry entry = m_list.At(index);
    // The status is tested first, so the disk is asked only about a folder listed as visible.
    if (entry.status != kStatusVisible || !m_disk.FolderExists(entry.path)) {
        ::MessageBeep(MB_OK);
        return;
    }
    ::ShellExecuteW(Handle(), L"open", Widen(entry.path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void MainWindow::KeepColumnWidths() {
    const int dpi = Dpi();
    // Widths are kept in twips, 1440 to the inch, so that they hold at any DPI: 200 pixels at 96
    // DPI are 3000 twips, which make 300 pixels at 144 DPI.
    const auto twips = [&](int column) {
        return PixelsToTwips(
            static_cast<int>(::SendMessageW(m_list.Handle(), LVM_GETCOLUMNWIDTH, column, 0)), dpi);
    };
    m_userColumns = ColumnWidths{twips(0), twips(1)};
    m_list.SetColumnWidths(TwipsToPixels(m_userColumns->folder, dpi),
                           TwipsToPixels(m_userColumns->status, dpi), false);
    m_settings.Write(kColumnWidthsKey, FormatColumnWidths(*m_userColumns));
}

void MainWindow::OpenFilter() {
    // Read before Open, which is also called on a row already open just to give its box the
    // keyboard; only a real opening needs a new layout.
    const bool wasOpen = m_filterBar.IsOpen();
    m_filterBar.Open();
    if (!wasOpen) {
        Layout();
        RefreshTotals();
    }
}

void MainWindow::CloseFilter() {
    // Closing comes first: OnFilterChanged then reads the emptied text and hands it to the list.
    m_filterBar.Close();  // its emptied box shows every row again
    OnFilterChanged();
    Layout();
    ::SetFocus(m_list.Handle());
    m_list.FocusFirstRowIfNone();
}

void MainWindow::OnFilterChanged() {
    m_list.SetFilterText(m_filterBar.Text());
    RefreshTotals();
}

// The list's notifications, its menu from the keyboard and its dragged columns.
bool MainWindow::HandleListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    switch (message) {
        case WM_NOTIFY:
            result = OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
            return true;
        // An x of -1 marks the keyboard. The mouse's right click is served by NM_RCLICK, so taking
        // it here too would open a second menu.
        case WM_CONTEXTMENU:
            // The keyboard's menu key or Shift+F10 on the list: the menu opens at the selection.
            if (reinterpret_cast<HWND>(wParam) == m_list.Handle() && GET_X_LPARAM(lParam) == -1) {
                ShowRowMenuAtSelection();
                return true;
            }
            return false;
        case kMsgColumnsDragged:
            KeepColumnWidths();
            return true;
    }
    return false;
}

void MainWindow::ShowRowMenuAtSelection() {
    RECT row{};
    if (const auto selected = m_list.Selected()) {
        // LVM_GETITEMRECT reads from the left field which part of the row to measure, then
        // overwrites it with the result.
        row.left = LVIR_LABEL;
        ::SendMessageW(m_list.Handle(), LVM_GETITEMRECT, m_list.ShownPlaceOf(*selected),
                       reinterpret_cast<LPARAM>(&row));
    }
    // The label's lower left corner. With nothing selected the rectangle stays zero, which does no
    // harm because ShowRowMenu returns without a selection.
    POINT point{row.left, row.bottom};
    ::ClientToScreen(m_list.Handle(), &point);
    ShowRowMenu(point);
}

void MainWindow::SortByColumn(int column) {
    (void)EnhListViewSortColumns(m_list, column, false, m_prompter);
}

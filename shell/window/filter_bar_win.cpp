/*
 * Runs the filter row as three sibling controls that are made, ordered, shown, hidden and placed
 * together. Create comes first, since the other methods work on the handles it stores. Open and
 * Close switch the row's visibility along with m_open, while Place only moves the controls and
 * leaves it to the caller to find room for the row.
 */
#include "shell/window/filter_bar_win.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/text_win.h"
#include "platform/window_win.h"
#include "present/skin_label_win.h"

namespace {

constexpr int kLabelWidthTwips = 720;
constexpr int kLabelGapTwips = 60;
constexpr int kCountWidthTwips = 2400;  // "10,000 of 10,000 folders" in the list's font
constexpr wchar_t kCue[] = L"Type part of a folder's path";

}  // namespace

bool FilterBar::Create(HWND window, int labelId, int boxId, int countId, HFONT font) {
    // The label comes first: a screen reader names the box after it.
    m_label = CreateSkinLabel(window, labelId, L"Filter:", {0, 0, 0, 0}, false, font);
    m_box = ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"",
                              WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 10, 10, window,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(boxId)),
                              ::GetModuleHandleW(nullptr), nullptr);
    if (!m_box) {
        return false;
    }
    // After the box: read after it, and never a stop for Tab.
    m_count = CreateSkinLabel(window, countId, L"", {0, 0, 0, 0}, false, font);
    // The box was made without a font, so it would draw in the old system font until this.
    SetFont(font);
    ::SendMessageW(m_box, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(kCue));
    return true;
}

void FilterBar::SetFont(HFONT font) {
    // Create fails only for a missing box, so the label or the count may still be null here.
    for (const HWND control : {m_label, m_box, m_count}) {
        if (control) {
            ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        }
    }
}

void FilterBar::PutBefore(HWND control) {
    // Repeated calls keep the order. From label, box, count, control, the label goes after the
    // count, the box after the label and the count after the box, which ends as it began. A window
    // cannot be placed after itself, hence the test for m_label.
    const HWND before = ::GetWindow(control, GW_HWNDPREV);
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(m_label, before && before != m_label ? before : HWND_TOP, 0, 0, 0, 0, flags);
    ::SetWindowPos(m_box, m_label, 0, 0, 0, 0, flags);
    ::SetWindowPos(m_count, m_box, 0, 0, 0, 0, flags);
}

void FilterBar::Open() {
    m_open = true;
    ::ShowWindow(m_label, SW_SHOWNA);
    ::ShowWindow(m_box, SW_SHOWNA);
    ::ShowWindow(m_count, SW_SHOWNA);
    ::SetFocus(m_box);
    ::SendMessageW(m_box, EM_SETSEL, 0, -1);
}

void FilterBar::Close() {
    // Cleared first, because emptying a single-line edit sends EN_CHANGE to the parent at once,
    // and a handler asking IsOpen must already see the row closed.
    m_open = false;
    ::SetWindowTextW(m_box, L"");
    ::ShowWindow(m_box, SW_HIDE);
    ::ShowWindow(m_label, SW_HIDE);
    ::ShowWindow(m_count, SW_HIDE);
}

void FilterBar::Place(int left, int top, int width, int dpi) {
    MoveInTwips(m_label, left, top + 45, kLabelWidthTwips, kHeightTwips - 45, dpi);
    const int boxLeft = left + kLabelWidthTwips + kLabelGapTwips;
    // The count keeps its width and the box takes what is left. With left 60 and width 9000 the
    // box starts at 840, the count at 6660, and the box is 5760 wide. With width 2000 the count is
    // held at 840, the box shrinks to 0 and the count gets 1220.
    const int countLeft = std::max(boxLeft, left + width - kCountWidthTwips);
    MoveInTwips(m_box, boxLeft, top, std::max(0, countLeft - kLabelGapTwips - boxLeft),
                kHeightTwips, dpi);
    MoveInTwips(m_count, countLeft, top + 45, left + width - countLeft, kHeightTwips - 45, dpi);
}

void FilterBar::ShowCount(const std::string& count) {
    ::SetWindowTextW(m_count, Widen(count).c_str());
}

std::string FilterBar::Text() const {
    const int length = ::GetWindowTextLengthW(m_box);
    // One more for the terminating null that GetWindowTextW writes; the resize then cuts the
    // string to the characters really copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(m_box, text.data(), length + 1)));
    return Narrow(text);
}

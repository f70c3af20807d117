/*
 * Divides a status bar into two parts, or three while progress shows, and keeps the totals in the
 * last one. RefreshTotals fetches the totals text through the callback given to Attach, and LayOut
 * measures that text to place the part edges. Showing or removing the progress part goes through
 * the same layout, so m_totalsText and m_progress are all it needs to rebuild the bar.
 */
#include "shell/window/status_bar_line_win.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/gdi_win.h"
#include "platform/text_win.h"
#include "platform/unique_resource_win.h"

namespace {

constexpr int kProgressCountWidth = 160;  // at 96 DPI: room for "10000 of 10000"
constexpr int kTotalsPadding = 12;        // either side of the totals, at 96 DPI

}  // namespace

void StatusBarLine::SetText(const std::string& text) {
    ::SendMessageW(m_statusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

void StatusBarLine::RefreshTotals() {
    if (!m_totals) {
        return;
    }
    std::wstring totals = Widen(m_totals());
    // Unchanged text is skipped only once the bar has at least two parts; before the first layout
    // even an equal text must go through LayOut.
    if (totals == m_totalsText && ::SendMessageW(m_statusBar, SB_GETPARTS, 0, 0) >= 2) {
        return;
    }
    // Stored before LayOut, which measures and draws from this member.
    m_totalsText = std::move(totals);
    LayOut();  // the totals' part as wide as they are
}

int StatusBarLine::TotalsWidth() const {
    const WindowDc bar(m_statusBar);
    // Text is measured in the font selected into the device context, so the bar's own font has to
    // be selected first. Declared after the context, it is also destroyed before it.
    const SelectedObject font(
        bar.Get(), reinterpret_cast<HFONT>(::SendMessageW(m_statusBar, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(bar.Get(), m_totalsText.c_str(), static_cast<int>(m_totalsText.size()),
                            &size);
    // The grip covers the right corner, so its width is added to keep the totals clear of it.
    const bool grip = (::GetWindowLongW(m_statusBar, GWL_STYLE) & SBARS_SIZEGRIP) != 0;
    return size.cx + 2 * ScaleToWindow(kTotalsPadding, m_statusBar) +
           (grip ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
}

void StatusBarLine::LayOut() {
    if (!m_statusBar) {
        return;
    }
    // A maximised window has no corner to drag: no grip.
    const LONG style = ::GetWindowLongW(m_statusBar, GWL_STYLE);
    const bool zoomed = ::IsZoomed(::GetParent(m_statusBar)) != FALSE;
    // True when the grip is there on a maximised window or absent on another, the two cases where
    // the style must flip.
    if (((style & SBARS_SIZEGRIP) != 0) == zoomed) {
        ::SetWindowLongW(m_statusBar, GWL_STYLE,
                         zoomed ? style & ~SBARS_SIZEGRIP : style | SBARS_SIZEGRIP);
    }
    RECT client{};
    ::GetClientRect(m_statusBar, &client);
    // The totals are right-aligned by their left edge: a bar 800 wide with totals of 200 gives
    // 600. A bar narrower than the totals gives 0.
    const int totalsLeft = std::max(0, static_cast<int>(client.right) - TotalsWidth());
    if (m_progress) {
        const int count = std::min(totalsLeft, ScaleToWindow(kProgressCountWidth, m_statusBar));
        // Each number is a part's right edge, and -1 runs to the end of the bar: {160, 600, -1} at
        // 96 DPI. Part 1 is then blanked, since it held the totals in the two-part layout.
        const int parts[3] = {count, totalsLeft, -1};
        ::SendMessageW(m_statusBar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
        ::SendMessageW(m_statusBar, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(L""));
        ::SendMessageW(m_statusBar, SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(m_totalsText.c_str()));
        return;
    }
    const int parts[2] = {totalsLeft, -1};
    ::SendMessageW(m_statusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
    ::SendMessageW(m_statusBar, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(m_totalsText.c_str()));
}

// The rectangle is read after LayOut, when part 1 is the progress part; with `shown` false it
// comes back empty.
RECT StatusBarLine::ShowProgressPart(bool shown) {
    m_progress = shown;
    LayOut();
    RECT part{};
    if (shown) {
        ::SendMessageW(m_statusBar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part));
    }
    return part;
}

#include "shell/window/batch_progress_win.h"

#include <commctrl.h>

#include <string>

#include "platform/gdi_win.h"

namespace {

constexpr int kCancelWidth = 80;

// The text of the status bar's first part.
std::wstring StatusText(HWND statusBar) {
    const auto length = LOWORD(::SendMessageW(statusBar, SB_GETTEXTLENGTHW, 0, 0));
    std::wstring text(length + 1u, L'\0');
    ::SendMessageW(statusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return text;
}

}  // namespace

void StatusBarProgress::Attach(StatusBarLine& line, HWND statusBar, HWND cancelButton, HWND list) {
    m_line = &line;
    m_statusBar = statusBar;
    m_cancel = cancelButton;
    m_list = list;
    m_bar = ::CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | PBS_SMOOTH, 0, 0, 10, 10,
                              m_statusBar, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

void StatusBarProgress::Begin() {
    m_cursorBefore = ::SetCursor(::LoadCursorW(nullptr, IDC_APPSTARTING));
    m_shown = false;
    m_started = Clock::now();
    m_lastShown = m_started - kProgressShownEvery;
}

void StatusBarProgress::End() {
    ::SetCursor(m_cursorBefore);
    if (!m_shown) {
        return;
    }
    ::ShowWindow(m_bar, SW_HIDE);
    ::ShowWindow(m_cancel, SW_HIDE);
    (void)m_line->ShowProgressPart(false);
    // A command that said nothing at its end (a Remove that emptied the list) leaves the text
    // that stood before it, not the last count.
    if (StatusText(m_statusBar) == m_lastCount) {
        ::SendMessageW(m_statusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(m_textBefore.c_str()));
    }
    m_shown = false;
}

void StatusBarProgress::Report(std::size_t done, std::size_t total) {
    const auto now = Clock::now();
    if (now - m_started >= kProgressShowsAfter && now - m_lastShown >= kProgressShownEvery) {
        m_lastShown = now;
        Show(done, total);
    }
}

void StatusBarProgress::LayOut() {
    const RECT part = m_line->ShowProgressPart(true);
    const int cancelWidth = ScaleToWindow(kCancelWidth, m_statusBar);
    ::SetWindowPos(m_bar, HWND_TOP, part.left + 2, part.top + 2,
                   part.right - part.left - cancelWidth - 8, part.bottom - part.top - 4,
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The button belongs to the main window (its click goes there), laid over the bar.
    RECT onScreen = part;
    ::MapWindowPoints(m_statusBar, ::GetParent(m_cancel), reinterpret_cast<POINT*>(&onScreen), 2);
    ::SetWindowPos(m_cancel, HWND_TOP, onScreen.right - cancelWidth - 2, onScreen.top + 1,
                   cancelWidth, onScreen.bottom - onScreen.top - 2,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void StatusBarProgress::Show(std::size_t done, std::size_t total) {
    if (!m_shown) {
        m_shown = true;
        m_textBefore = StatusText(m_statusBar);
    }
    // Laid out again whenever something undid it: a box shown during the command may have had
    // the status bar's parts or the bar itself changed under it.
    if (::SendMessageW(m_statusBar, SB_GETPARTS, 0, 0) != 3 || !::IsWindowVisible(m_bar) ||
        !::IsWindowVisible(m_cancel)) {
        LayOut();
    }
    ::SendMessageW(m_bar, PBM_SETRANGE32, 0, static_cast<LPARAM>(total));
    ::SendMessageW(m_bar, PBM_SETPOS, static_cast<WPARAM>(done), 0);
    m_lastCount = std::to_wstring(done) + L" of " + std::to_wstring(total);
    ::SendMessageW(m_statusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(m_lastCount.c_str()));
    m_line->RefreshTotals();  // the hidden folders counted as they go
    // The rows changed so far: one repaint for all of them, now and then.
    if (done == total || Clock::now() - m_lastListPaint >= kListPaintedEvery) {
        m_lastListPaint = Clock::now();
        ::InvalidateRect(m_list, nullptr, FALSE);
    }
}

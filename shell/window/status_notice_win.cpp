/*
 * Shows one tracking balloon at a time and removes it by timer. Show first clears the previous
 * balloon, then creates a tooltip window, registers the anchor as its tool, places it and starts
 * the owner's timer. Hide undoes both the timer and the window, and may be called repeatedly.
 */
#include "shell/window/status_notice_win.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr UINT kShownForMs = 20000;

}  // namespace

StatusNotice::~StatusNotice() {
    Hide();
}

void StatusNotice::Show(HWND owner,
                        HWND anchor,
                        UINT_PTR timerId,
                        const std::wstring& title,
                        const std::wstring& text,
                        int icon) {
    // Runs before the members are overwritten, because it needs the old owner and timer id to stop
    // the old timer.
    Hide();
    m_owner = owner;
    m_timer = timerId;
    m_text = text;
    m_title = title;
    m_tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_CLOSE, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                              ::GetModuleHandleW(nullptr), nullptr);
    if (!m_tip) {
        return;
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // Tracking with absolute coordinates means the balloon appears where it is told to in screen
    // pixels, not where the mouse is.
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(anchor);
    tool.lpszText = m_text.data();
    ::SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // A bar from x = 100 to 1100 gives a balloon at most 500 wide, pointing at x = 700; the width
    // limit never drops below 200.
    RECT work{};
    ::GetWindowRect(anchor, &work);
    ::SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, std::max<LONG>(200, (work.right - work.left) / 2));
    ::SendMessageW(m_tip, TTM_SETTITLEW, icon, reinterpret_cast<LPARAM>(m_title.c_str()));
    // The balloon's point on the status bar, right of where its words are.
    ::SendMessageW(m_tip, TTM_TRACKPOSITION, 0,
                   MAKELPARAM(work.left + (work.right - work.left) * 3 / 5, work.top + 4));
    ::SendMessageW(m_tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    ::SetTimer(owner, timerId, kShownForMs, nullptr);
}

void StatusNotice::Hide() {
    if (m_owner && m_timer) {
        ::KillTimer(m_owner, m_timer);
    }
    // The tooltip is owned by the main window and is destroyed with it, so the handle may already
    // be dead here.
    if (m_tip && ::IsWindow(m_tip)) {
        ::DestroyWindow(m_tip);
    }
    m_tip = nullptr;
}

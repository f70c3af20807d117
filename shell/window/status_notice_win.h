#pragma once
// Said without stopping anything: a balloon over the status bar, whose own words stay as they
// are (Explorer showing every hidden folder, what a hotkey's Hide All could not do). It goes
// after a while, on a click, or when the window closes; a new one takes the place of the last.

#include <windows.h>

#include <commctrl.h>

#include <string>

class StatusNotice {
public:
    ~StatusNotice();
    // Shows `text` under `title` above `anchor` (the status bar) of `owner`; `timerId` is the
    // owner's timer that takes it away.
    void Show(HWND owner,
              HWND anchor,
              UINT_PTR timerId,
              const std::wstring& title,
              const std::wstring& text,
              int icon = TTI_WARNING);
    void Hide();

private:
    HWND m_tip = nullptr;
    HWND m_owner = nullptr;
    UINT_PTR m_timer = 0;
    std::wstring m_text;
    std::wstring m_title;
};

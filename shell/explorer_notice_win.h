#pragma once
// Said once a run, without stopping anything: Explorer is set to show protected operating
// system files, so every hidden folder shows there. A balloon over the status bar, whose own
// words stay as they are; it goes after a while, on a click, or when the window closes.

#include <windows.h>

#include <string>

class ExplorerNotice {
public:
    ~ExplorerNotice();
    // Shows `text` under `title` above `anchor` (the status bar) of `owner`, unless it was
    // shown before in this run; `timerId` is the owner's timer that takes it away.
    void ShowOnce(HWND owner,
                  HWND anchor,
                  UINT_PTR timerId,
                  const std::wstring& title,
                  const std::wstring& text);
    void Hide();
    bool Shown() const { return m_shown; }

private:
    HWND m_tip = nullptr;
    HWND m_owner = nullptr;
    UINT_PTR m_timer = 0;
    bool m_shown = false;
    std::wstring m_text;
    std::wstring m_title;
};

#pragma once
// A window's thread as a batch session needs it: news of the steps comes as a posted message,
// and their outcomes are fetched on a timer while they run (a message per folder would cost the
// work a trip to the system each). The window's procedure passes both to the session's Pump.

#include <windows.h>

#include "commands/batch_session.h"

class WindowListThread final : public BatchSession::ListThread {
public:
    void Attach(HWND window, UINT message, UINT_PTR timerId) {
        m_window = window;
        m_message = message;
        m_timerId = timerId;
    }
    void Wake() override { ::PostMessageW(m_window, m_message, 0, 0); }
    void Tick(bool on) override {
        if (on) {
            ::SetTimer(m_window, m_timerId, kFetchEveryMs, nullptr);
        } else {
            ::KillTimer(m_window, m_timerId);
        }
    }

private:
    // How often the window's thread fetches the steps' outcomes while they run.
    static constexpr UINT kFetchEveryMs = 50;

    HWND m_window = nullptr;
    UINT m_message = 0;
    UINT_PTR m_timerId = 0;
};

#pragma once
// What tells the main window that the person has walked away or come back: the session locks
// or unlocks (WTS session notifications), the computer sleeps or wakes (WM_POWERBROADCAST), and
// the keyboard and mouse fall quiet for the minutes set, or are used again (GetLastInputInfo,
// looked at on a timer only as often as the answer could change).

#include <windows.h>

#include <chrono>
#include <optional>

#include "platform/unique_resource_win.h"
#include "protect/settings_store.h"
#include "protect/walk_away.h"

class WalkAwayWatch {
public:
    WalkAwayWatch() = default;
    ~WalkAwayWatch() { Stop(); }
    WalkAwayWatch(const WalkAwayWatch&) = delete;
    WalkAwayWatch& operator=(const WalkAwayWatch&) = delete;

    // `timerId`: the window's timer the watch may use. The settings are read at each look.
    void Start(HWND window, const SettingsStore& settings, UINT_PTR timerId);
    void Stop();
    // The event a message brings, if any. `ownMessage`: the message was the watch's own (its
    // timer), and nothing else need look at it.
    std::optional<LeaveEvent> EventOf(UINT message, WPARAM wParam, bool& ownMessage);

private:
    std::optional<LeaveEvent> LookAtInput();
    void ArmTimer(std::chrono::milliseconds wait);

    HWND m_window = nullptr;
    const SettingsStore* m_settings = nullptr;
    UINT_PTR m_timerId = 0;
    UniqueModule m_wtsApi;
    bool m_sessionNotices = false;
    IdleWatch m_idle;
    bool m_quietReported = false;  // until the keyboard or mouse is used again
    // A minute of the idle option. A test or a benchmark makes it shorter
    // (MURKWELL_IDLE_MINUTE_MS) so that it need not wait whole minutes.
    std::chrono::milliseconds m_minute{60'000};
};

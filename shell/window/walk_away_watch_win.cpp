/*
 * Turns window messages into leave and return events. Start registers for session notices and
 * takes the first look at the input; after that the window procedure passes messages to EventOf.
 * Lock and power messages map straight to events, while the watch's timer leads to LookAtInput,
 * which compares the last input time with the limit and arms the timer for the next look.
 * m_quietReported switches that look between waiting for quiet and waiting for input.
 */
#include "shell/window/walk_away_watch_win.h"

#include <wtsapi32.h>

#include <algorithm>
#include <cstdlib>

namespace {

using RegisterFunction = BOOL(WINAPI*)(HWND, DWORD);
using UnregisterFunction = BOOL(WINAPI*)(HWND);

// While the person uses the computer, or the option is off, a look this often is enough to
// notice the option turned on or a quiet spell begun.
constexpr std::chrono::milliseconds kLongestWait{60'000};
// After a quiet spell was reported: how soon the keyboard or mouse used again is noticed.
constexpr std::chrono::milliseconds kBackWait{3'000};

std::chrono::milliseconds MinuteFromEnvironment() {
    if (const char* text = std::getenv("MURKWELL_IDLE_MINUTE_MS")) {
        const long value = std::strtol(text, nullptr, 10);
        // Text that is not a number parses as 0 and falls outside the range, as "50" does, so both
        // give the full minute.
        if (value >= 100 && value <= 60'000) {
            return std::chrono::milliseconds(value);
        }
    }
    return std::chrono::milliseconds(60'000);
}

}  // namespace

void WalkAwayWatch::Start(HWND window, const SettingsStore& settings, UINT_PTR timerId) {
    m_window = window;
    m_settings = &settings;
    m_timerId = timerId;
    m_minute = MinuteFromEnvironment();
    // Loaded only now, after the window has shown: the start does not wait for it.
    m_wtsApi.Reset(::LoadLibraryExW(L"wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    // If the library or its function is unavailable, only the lock and unlock events are lost; the
    // input timer still runs.
    if (m_wtsApi) {
        const auto registerFor = reinterpret_cast<RegisterFunction>(reinterpret_cast<void*>(
            ::GetProcAddress(m_wtsApi.Get(), "WTSRegisterSessionNotification")));
        m_sessionNotices = registerFor && registerFor(window, NOTIFY_FOR_THIS_SESSION);
    }
    // The first look arms the timer that every later look depends on; it needs the members set
    // above.
    LookAtInput();
}

void WalkAwayWatch::Stop() {
    // A null window marks a watch that is not running, so the destructor can call Stop after an
    // explicit one.
    if (!m_window) {
        return;
    }
    ::KillTimer(m_window, m_timerId);
    if (m_sessionNotices) {
        // The module is still loaded here, as m_wtsApi holds it beyond this call.
        const auto unregister = reinterpret_cast<UnregisterFunction>(reinterpret_cast<void*>(
            ::GetProcAddress(m_wtsApi.Get(), "WTSUnRegisterSessionNotification")));
        if (unregister) {
            unregister(m_window);
        }
        m_sessionNotices = false;
    }
    m_window = nullptr;
}

std::optional<LeaveEvent> WalkAwayWatch::EventOf(UINT message, WPARAM wParam, bool& ownMessage) {
    ownMessage = false;
    switch (message) {
        case WM_WTSSESSION_CHANGE:
            if (wParam == WTS_SESSION_LOCK) {
                return LeaveEvent::Lock;
            }
            if (wParam == WTS_SESSION_UNLOCK) {
                return LeaveEvent::Unlock;
            }
            return std::nullopt;
        case WM_POWERBROADCAST:
            if (wParam == PBT_APMSUSPEND) {
                return LeaveEvent::Suspend;
            }
            // One wake can send both messages, the second when a user is present, so Resume may be
            // returned twice.
            if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) {
                return LeaveEvent::Resume;
            }
            return std::nullopt;
        case WM_TIMER:
            // A timer message already queued when Stop ran is ignored here, because m_window is
            // null by then.
            if (m_window && wParam == m_timerId) {
                ownMessage = true;
                return LookAtInput();
            }
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<LeaveEvent> WalkAwayWatch::LookAtInput() {
    LASTINPUTINFO input{sizeof(input), 0};
    if (!::GetLastInputInfo(&input)) {
        // Each way out of this method arms the timer, even after a failed query; otherwise the
        // watch would keep its previous pace.
        ArmTimer(kLongestWait);
        return std::nullopt;
    }
    std::optional<LeaveEvent> event;
    if (m_quietReported) {
        // An unchanged quiet spell ends the look early, so the settings are not read every three
        // seconds while the person is away.
        if (m_idle.Reported(input.dwTime)) {
            ArmTimer(kBackWait);  // still away: nothing else is read
            return std::nullopt;
        }
        m_quietReported = false;
        event = LeaveEvent::InputAgain;
    }
    const DWORD now = ::GetTickCount();
    const WalkAwaySwitches switches = ReadWalkAwaySwitches(*m_settings);
    if (!switches.whenIdle) {
        // With a shortened minute the option is looked at just as often, so turning it on is
        // noticed in proportion.
        ArmTimer(std::min(kLongestWait, m_minute));
        return event;
    }
    // Five idle minutes make 300,000 ms, or 500 ms when the minute is set to 100 ms.
    const std::chrono::milliseconds limit = m_minute * switches.idleMinutes;
    if (m_idle.Reached(input.dwTime, now, limit)) {
        m_quietReported = true;
        event = LeaveEvent::IdleReached;
    }
    const std::chrono::milliseconds next = IdleWatch::NextLook(input.dwTime, now, limit);
    // With four minutes still to go the wait is capped at one, so a changed limit is picked up
    // before the old one runs out.
    ArmTimer(m_quietReported ? kBackWait : std::min(next, kLongestWait));
    return event;
}

// Setting a timer with the same window and id replaces the running one, so there is one pending
// look at most.
void WalkAwayWatch::ArmTimer(std::chrono::milliseconds wait) {
    ::SetTimer(m_window, m_timerId, static_cast<UINT>(wait.count()), nullptr);
}

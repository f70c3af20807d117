#include "protect/walk_away.h"

#include <algorithm>

#include "platform/trimmed.h"
#include "protect/setting_rules.h"
#include "protect/settings_keys.h"

namespace {

bool IsOn(const SettingsStore& settings, std::string_view key) {
    return ReadsAsOne(settings.Read(key, settings::kOff));
}

}  // namespace

WalkAwaySwitches ReadWalkAwaySwitches(const SettingsStore& settings) {
    WalkAwaySwitches switches;
    switches.onLock = IsOn(settings, settings::kHideOnLock);
    switches.onSleep = IsOn(settings, settings::kHideOnSleep);
    switches.whenIdle = IsOn(settings, settings::kHideWhenIdle);
    switches.idleMinutes =
        ParseIdleMinutes(settings.Read(settings::kIdleMinutes, "")).value_or(kDefaultIdleMinutes);
    switches.onExit = IsOn(settings, settings::kHideOnExit);
    return switches;
}

std::optional<int> ParseIdleMinutes(std::string_view text) {
    const std::string_view number = Trimmed(text, " \t");
    if (number.empty() || number.size() > 3 ||
        number.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int minutes = 0;
    for (const char digit : number) {
        minutes = minutes * 10 + (digit - '0');
    }
    if (minutes < kLeastIdleMinutes || minutes > kMostIdleMinutes) {
        return std::nullopt;
    }
    return minutes;
}

std::string IdleMinutesRefusedText() {
    return "Please enter the number of minutes without keyboard or mouse as a whole number from " +
           std::to_string(kLeastIdleMinutes) + " to " + std::to_string(kMostIdleMinutes) + ".";
}

LeaveResponse DecideOnLeaving(LeaveEvent event,
                              const WalkAwaySwitches& switches,
                              QueueState queue,
                              bool /*stealth*/) {
    bool wanted = false;
    bool beforeReturning = false;
    bool personGone = true;  // closing the program, the person is there to answer
    switch (event) {
        case LeaveEvent::Lock:
            wanted = switches.onLock;
            break;
        case LeaveEvent::IdleReached:
            wanted = switches.whenIdle;
            break;
        case LeaveEvent::Suspend:
            wanted = switches.onSleep;
            beforeReturning = true;
            break;
        case LeaveEvent::SessionEnds:
            wanted = switches.onExit;
            beforeReturning = true;
            break;
        case LeaveEvent::Closing:
            wanted = switches.onExit;
            beforeReturning = true;
            personGone = false;
            break;
        case LeaveEvent::Unlock:
        case LeaveEvent::Resume:
        case LeaveEvent::InputAgain:
            break;  // coming back shows nothing by itself
    }
    if (!wanted) {
        return {};
    }
    const bool heldByCommand = queue == QueueState::CommandsCode;
    const bool answer = heldByCommand && personGone;
    if (!beforeReturning) {
        return {LeaveAction::HideAllAfterWhatRuns, answer};
    }
    switch (queue) {
        case QueueState::Idle:
            return {LeaveAction::HideAllNow, false};
        case QueueState::FolderWork:
            return {LeaveAction::StopThenHideAllNow, false};
        case QueueState::CommandsCode:
            break;
    }
    // Nothing may run inside a command's own code: the hide follows it.
    return {LeaveAction::HideAllAfterWhatRuns, answer};
}

bool IdleWatch::Reached(std::uint32_t lastInput,
                        std::uint32_t now,
                        std::chrono::milliseconds limit) {
    const std::uint32_t quiet = now - lastInput;  // the tick count's wrap cancels out
    if (quiet < limit.count() || m_reportedSpell == lastInput) {
        return false;
    }
    m_reportedSpell = lastInput;
    return true;
}

std::chrono::milliseconds IdleWatch::NextLook(std::uint32_t lastInput,
                                              std::uint32_t now,
                                              std::chrono::milliseconds limit) {
    const std::chrono::milliseconds quiet{now - lastInput};
    const auto wait = quiet < limit ? limit - quiet : limit;
    return std::max<std::chrono::milliseconds>(wait, std::chrono::seconds(1));
}

#pragma once
// Every setting's key and default. Check-box options hold "0" or "1".

#include <string_view>

namespace settings {

inline constexpr std::string_view kSection = "Settings";

inline constexpr std::string_view kStartup = "chkStartup";
inline constexpr std::string_view kStealth = "chkStealth";  // in the machine store
inline constexpr std::string_view kStealthMin = "chkStealthMin";
inline constexpr std::string_view kPassword = "chkPassword";
inline constexpr std::string_view kPassHotkey = "chkPassHotkey";
inline constexpr std::string_view kPassStealth = "chkPassStealth";
inline constexpr std::string_view kHotkeyHide = "chkHotkeyHide";
inline constexpr std::string_view kHotkeyShow = "chkHotkeyShow";
inline constexpr std::string_view kLegacyPassword = "crpw";  // the old, reversible form
inline constexpr std::string_view kPasswordHash = "pwhash";  // salted PBKDF2 hash
inline constexpr std::string_view kStealthWarning = "stealthWarning";
inline constexpr std::string_view kShowHelp = "showHelp";
inline constexpr std::string_view kTypedPassword = "txtPassword";
inline constexpr std::string_view kIgnorePermissionDenied = "IgnorePermissionDeniedError";
// The folders Hide no longer asks about for the place they are in (Always Hide).
inline constexpr std::string_view kHideWithoutAsking = "HideWithoutAsking";

// When I leave the computer: Hide All on each of these, all off until the user turns them on.
inline constexpr std::string_view kHideOnLock = "chkHideOnLock";
inline constexpr std::string_view kHideOnSleep = "chkHideOnSleep";
inline constexpr std::string_view kHideWhenIdle = "chkHideWhenIdle";
inline constexpr std::string_view kIdleMinutes = "txtIdleMinutes";  // 1 to 240
inline constexpr std::string_view kHideOnExit = "chkHideOnExit";

inline constexpr std::string_view kOff = "0";
inline constexpr std::string_view kOn = "1";

}  // namespace settings

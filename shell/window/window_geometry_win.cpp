/*
 * Carries the main window's placement between the live window and one settings string, with
 * WindowGeometry as the form in between. Restoring sets only the normal rectangle and hands the
 * maximised state back, so the caller has to apply it when it shows the window.
 */
#include "shell/window/window_geometry_win.h"

#include "platform/gdi_win.h"
#include "shell/window/window_geometry.h"

bool RestoreWindowGeometry(HWND window, const SettingsStore& settings) {
    const auto kept = ParseWindowGeometry(settings.Read(kWindowPlacementKey, ""));
    if (!kept) {
        return false;  // the design size, where the system puts new windows
    }
    const auto saved = GeometryAtDpi(*kept, WindowDpi(window));
    // Filled from the window first, so the fields not set below go back as they were.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    ::GetWindowPlacement(window, &placement);
    placement.rcNormalPosition = {saved.left, saved.top, saved.right, saved.bottom};
    placement.showCmd = SW_HIDE;  // shown when the load has finished, or not at all in stealth
    ::SetWindowPlacement(window, &placement);
    return saved.maximised;
}

void SaveWindowGeometry(HWND window, SettingsStore& settings) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    // On failure the setting kept earlier stays, instead of a zero rectangle that parsing would
    // refuse.
    if (!::GetWindowPlacement(window, &placement)) {
        return;
    }
    const RECT& normal = placement.rcNormalPosition;
    const bool maximised =
        placement.showCmd == SW_SHOWMAXIMIZED ||
        (placement.showCmd == SW_SHOWMINIMIZED && (placement.flags & WPF_RESTORETOMAXIMIZED));
    settings.Write(kWindowPlacementKey,
                   FormatWindowGeometry({normal.left, normal.top, normal.right, normal.bottom,
                                         maximised, WindowDpi(window)}));
}

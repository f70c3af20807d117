#include "present/help_launcher_win.h"

#include <shellapi.h>

#include <cstdlib>
#include <thread>

#include "platform/file_exists_win.h"
#include "platform/gdi_win.h"
#include "platform/program_folder_win.h"
#include "platform/unique_resource_win.h"
#include "present/help_placement.h"

namespace {

constexpr DWORD kLookEveryMs = 100;
constexpr int kLooksAtMost = 100;  // ten seconds: a viewer that has not shown by then is left
constexpr int kLeastWidth = 400;   // at 96 DPI: narrower, the viewer's pages do not read

struct ViewerSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindViewer(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<ViewerSearch*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && ::IsWindowVisible(window) && !::GetWindow(window, GW_OWNER)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

PixelRect AsPixelRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// A viewer that does not know the screen's DPI may take a move in its own units, not ours:
// read back, it is then off by the ratio of the two, and is moved once more by that ratio.
void MoveViewer(HWND viewer, const PixelRect& placed) {
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    ::SetWindowPos(viewer, nullptr, placed.left, placed.top, placed.Width(), placed.Height(),
                   flags);
    RECT landed{};
    ::GetWindowRect(viewer, &landed);
    const int width = landed.right - landed.left;
    if (width <= 0 || std::abs(width - placed.Width()) <= 2) {
        return;
    }
    const auto scaled = [&](int value) { return ::MulDiv(value, placed.Width(), width); };
    ::SetWindowPos(viewer, nullptr, scaled(placed.left), scaled(placed.top), scaled(placed.Width()),
                   scaled(placed.Height()), flags);
}

// Waits (on a thread of its own) for the viewer's window and for `owner` to show, then puts the
// viewer beside `owner`. Only this thread waits on the viewer, never the window's.
void PlaceViewerBeside(HWND owner, UniqueKernelHandle process) {
    ViewerSearch search{::GetProcessId(process.Get()), nullptr};
    for (int look = 0; look < kLooksAtMost; ++look) {
        if (::WaitForSingleObject(process.Get(), kLookEveryMs) == WAIT_OBJECT_0) {
            return;  // the viewer has gone
        }
        search.found = nullptr;
        ::EnumWindows(FindViewer, reinterpret_cast<LPARAM>(&search));
        if (search.found && ::IsWindow(owner) && ::IsWindowVisible(owner)) {
            break;
        }
    }
    if (!search.found || !::IsWindow(owner)) {
        return;
    }
    RECT ownerRect{};
    RECT viewerRect{};
    ::GetWindowRect(owner, &ownerRect);
    ::GetWindowRect(search.found, &viewerRect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const PixelRect placed =
        PlaceBeside(AsPixelRect(ownerRect), viewerRect.right - viewerRect.left,
                    viewerRect.bottom - viewerRect.top, AsPixelRect(monitor.rcWork),
                    ::MulDiv(kLeastWidth, WindowDpi(owner), 96));
    MoveViewer(search.found, placed);
}

}  // namespace

bool OpenHelpFile(HWND owner, const std::wstring& programFolder) {
    const std::wstring path = JoinPath(programFolder, L"Help.chm");
    if (!FileExists(path)) {
        return false;
    }
    // The shell's answer is not examined: it shows its own message when it cannot open it.
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof(execute);
    execute.fMask = SEE_MASK_NOCLOSEPROCESS;
    execute.hwnd = owner;
    execute.lpVerb = L"open";
    execute.lpFile = path.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (::ShellExecuteExW(&execute) && execute.hProcess) {
        std::thread(PlaceViewerBeside, owner, UniqueKernelHandle(execute.hProcess)).detach();
    }
    return true;
}

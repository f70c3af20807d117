#pragma once
// Folders dropped on the main window, from Explorer's drag and drop or an older program's
// WM_DROPFILES. They wait until the drop has ended (the source is still inside its drag loop
// until then), then the window adds them one by one as Add does.

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/window/folder_drop_target_win.h"

class DroppedFolders {
public:
    // `window` is told that folders wait with `waitingMessage`, posted.
    DroppedFolders(HWND window, UINT waitingMessage);
    ~DroppedFolders();
    DroppedFolders(const DroppedFolders&) = delete;
    DroppedFolders& operator=(const DroppedFolders&) = delete;

    // Takes the drop of an older program, and lets it go.
    void TakeDropFiles(HDROP drop);

    // The folders dropped since the last call, in the order dropped.
    std::vector<std::string> TakeWaiting() { return std::exchange(m_waiting, {}); }

private:
    void Take(const std::vector<std::wstring>& folders);

    HWND m_window;
    UINT m_waitingMessage;
    FolderDropTarget m_target{[this](const std::vector<std::wstring>& folders) { Take(folders); }};
    std::vector<std::string> m_waiting;
};

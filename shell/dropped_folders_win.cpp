/*
 * Queues dropped folders and posts a message, so that adding them happens later in AddWaiting, not
 * inside the drop.
 */
#include "shell/dropped_folders_win.h"

#include <utility>

#include "platform/text_win.h"
#include "commands/folder_commands.h"

DroppedFolders::DroppedFolders(HWND window, UINT waitingMessage)
    : m_window(window), m_waitingMessage(waitingMessage) {
    m_target.Register(window);
}

DroppedFolders::~DroppedFolders() {
    m_target.Revoke();
}

void DroppedFolders::TakeDropFiles(HDROP drop) {
    Take(FoldersInDrop(drop));
    ::DragFinish(drop);
}

void DroppedFolders::Take(const std::vector<std::wstring>& folders) {
    for (const auto& folder : folders) {
        m_waiting.push_back(Narrow(folder));
    }
    ::PostMessageW(m_window, m_waitingMessage, 0, 0);
}

void DroppedFolders::AddWaiting(FolderCommands* commands, bool windowReady) {
    if (m_adding) {
        return;  // dropped while Add's message waited: the loop below takes them in turn
    }
    if (!windowReady || !commands) {
        // Dropped for good, or they would be added along with a later drop.
        m_waiting.clear();
        return;
    }
    ::SetForegroundWindow(m_window);  // Add's messages come up over the window, not behind
    m_adding = true;
    try {
        while (!m_waiting.empty()) {
            // The batch is moved out first, so a drop that arrives during AddDropped grows the
            // emptied queue, not the list being read; the loop then takes it.
            const std::vector<std::string> folders = std::exchange(m_waiting, {});
            commands->AddDropped(folders);
        }
    } catch (...) {
        // Left set, the flag would make every later call return at once.
        m_adding = false;
        throw;
    }
    m_adding = false;
}

/*
 * Both drop routes meet in Take, which queues the folders and posts one message, so the window can
 * collect them later with TakeWaiting.
 */
#include "shell/window/dropped_folders_win.h"

#include <utility>

#include "platform/text_win.h"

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

// The message is posted even for a drop without folders, so TakeWaiting may return an empty list.
void DroppedFolders::Take(const std::vector<std::wstring>& folders) {
    for (const auto& folder : folders) {
        m_waiting.push_back(Narrow(folder));
    }
    ::PostMessageW(m_window, m_waitingMessage, 0, 0);
}

#pragma once
// The program's own folder work over a list of folders, with no window around it:
// HideFolder over each, then ShowFolder over each.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/win/bare_folder_loop.h"
#include "platform/message_box_win.h"
#include "vault/folder_disk_win.h"
#include "vault/folder_hider.h"

inline HideRevealTimes HiderLoop(const std::vector<std::string>& paths) {
    using Clock = std::chrono::steady_clock;
    Win32FolderDisk disk;
    MessageBoxPrompter prompter;
    HideRevealTimes times;
    auto start = Clock::now();
    for (const auto& path : paths) {
        if (!HideFolder(path, disk, prompter)) {
            std::fprintf(stderr, "HideFolder failed\n");
        }
    }
    times.hide = std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    for (const auto& path : paths) {
        if (!ShowFolder(path, disk, prompter)) {
            std::fprintf(stderr, "ShowFolder failed\n");
        }
    }
    times.reveal = std::chrono::duration<double>(Clock::now() - start).count();
    return times;
}

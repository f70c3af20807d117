/*
 * Times hiding and then revealing a list of folders by direct Win32 calls, as a plain loop and as
 * one that checks each step. Each loop hides the whole list before it reveals any of it, and times
 * the two halves apart. When the calls succeed, the folders end under their first names, so the
 * same list can be passed to either loop again. The hidden name is built anew in both halves, so
 * that cost is part of both times.
 */
#pragma once
// The floors any hide-all is measured against: MoveFileW + SetFileAttributesW and back, with
// nothing else around them; and the same with the checks a careful hide makes (that what it
// marks is a folder, and the rename undone when the marks cannot be set).

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

struct HideRevealTimes {
    double hide = 0;  // seconds
    double reveal = 0;
};

// The results of the calls aren't looked at: a folder that fails still counts in the time, and the
// loop goes on to the next.
inline HideRevealTimes BareHideRevealLoop(const std::vector<std::wstring>& folders) {
    using Clock = std::chrono::steady_clock;
    const DWORD hiddenAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                   FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE;
    HideRevealTimes times;
    auto start = Clock::now();
    for (const auto& folder : folders) {
        // The suffix goes on the folder's own name, so C:\\a becomes C:\\aHIDDEN123456: the parent
        // stays the same and the move is a plain rename.
        const std::wstring hidden = folder + L"HIDDEN123456";
        ::MoveFileW(folder.c_str(), hidden.c_str());
        ::SetFileAttributesW(hidden.c_str(), hiddenAttributes);
    }
    times.hide = std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    for (const auto& folder : folders) {
        // The marks are cleared under the hidden name, before the rename takes that path away.
        const std::wstring hidden = folder + L"HIDDEN123456";
        ::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::MoveFileW(hidden.c_str(), folder.c_str());
    }
    times.reveal = std::chrono::duration<double>(Clock::now() - start).count();
    return times;
}

inline HideRevealTimes CheckedHideRevealLoop(const std::vector<std::wstring>& folders) {
    using Clock = std::chrono::steady_clock;
    const DWORD hiddenAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                   FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE;
    const auto isFolder = [](const std::wstring& path) {
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them, so without the
        // first test a missing path would pass as a folder.
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    };
    HideRevealTimes times;
    auto start = Clock::now();
    for (const auto& folder : folders) {
        const std::wstring hidden = folder + L"HIDDEN123456";
        // Nothing has changed yet when the rename fails, so there is nothing to undo.
        if (!::MoveFileW(folder.c_str(), hidden.c_str())) {
            continue;
        }
        // Asked after the rename, so the check is on the very thing about to be marked. If either
        // test fails, the rename is taken back.
        if (!isFolder(hidden) || !::SetFileAttributesW(hidden.c_str(), hiddenAttributes)) {
            ::MoveFileW(hidden.c_str(), folder.c_str());
        }
    }
    times.hide = std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    for (const auto& folder : folders) {
        const std::wstring hidden = folder + L"HIDDEN123456";
        if (!isFolder(hidden) || !::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_NORMAL)) {
            continue;
        }
        // The marks are already off here, so a failed rename puts them back and the folder stays
        // hidden as it was.
        if (!::MoveFileW(hidden.c_str(), folder.c_str())) {
            ::SetFileAttributesW(hidden.c_str(), hiddenAttributes);
        }
    }
    times.reveal = std::chrono::duration<double>(Clock::now() - start).count();
    return times;
}

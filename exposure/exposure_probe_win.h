#pragma once
// What the system says of where a hidden folder can still be seen: the synced folders it knows,
// Explorer's view settings, the drive a folder is on and the Recent items' shortcuts. Read-only;
// each read that fails (a key missing, a file damaged, a drive not ready) is skipped, and the
// check goes on without it.

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exposure/exposure_check.h"

// The targets read from shortcuts and jump lists, kept between looks: a file that has not changed
// (same time of last write and size) is not read again.
struct ShortcutTargetCache {
    struct Read {
        FILETIME written{};
        ULONGLONG size = 0;
        std::string target;
    };
    struct ListRead {
        FILETIME written{};
        ULONGLONG size = 0;
        std::vector<std::string> targets;
    };
    std::map<std::wstring, Read> byFile;
    std::map<std::wstring, ListRead> byJumpList;
};

class ExposureProbe {
public:
    // The system's places: the registry key of the registered sync roots, Explorer's view
    // settings, and the user's Recent folder. Tests point them elsewhere.
    struct Places {
        HKEY syncRootsRoot = HKEY_LOCAL_MACHINE;
        std::wstring syncRootsKey =
            L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\SyncRootManager";
        HKEY explorerRoot = HKEY_CURRENT_USER;
        std::wstring explorerKey =
            L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
        std::wstring recentFolder;  // empty: the user's own (FOLDERID_Recent)
        // The jump lists lie in the Recent folder's "AutomaticDestinations".
        bool askTheSystem = true;  // the cloud files API, where the system has it
    };

    // `cache`, when given, outlives the probe and spares reading unchanged shortcuts again.
    explicit ExposureProbe(Places places, ShortcutTargetCache* cache = nullptr);
    ExposureProbe() : ExposureProbe(Places{}) {}
    ~ExposureProbe();
    ExposureProbe(const ExposureProbe&) = delete;
    ExposureProbe& operator=(const ExposureProbe&) = delete;

    ExplorerView Explorer() const;
    // Registered sync roots, the OneDrive folders the environment names and Dropbox's.
    const std::vector<SyncRoot>& SyncRoots();
    // Shortcuts in the Recent folder, each with the target read from it.
    const std::vector<RecentShortcut>& Recent();
    // The jump lists' entries, each by its jump-list file and the target read from it.
    const std::vector<RecentShortcut>& JumpListEntries();
    DriveFacts DriveOf(const std::string& path);

    // Every finding for the listed folder at `path`.
    std::vector<Exposure> Check(const std::string& path);

private:
    std::vector<SyncRoot> ReadSyncRoots() const;
    std::vector<RecentShortcut> ReadRecent();
    std::vector<RecentShortcut> ReadJumpLists();
    std::wstring RecentFolder() const;
    DriveFacts VolumeOf(const std::wstring& path);
    // The sync root the cloud files API puts `path` in, with its provider; none without it.
    std::vector<SyncRoot> AskTheSystem(const std::string& path);

    Places m_places;
    ShortcutTargetCache* m_cache = nullptr;
    bool m_syncRootsRead = false;
    std::vector<SyncRoot> m_syncRoots;
    bool m_recentRead = false;
    std::vector<RecentShortcut> m_recent;
    std::optional<RecentIndex> m_recentIndex;  // made once, at the first check
    bool m_jumpListsRead = false;
    std::vector<RecentShortcut> m_jumpListEntries;
    std::optional<RecentIndex> m_jumpListIndex;
    std::map<std::wstring, DriveFacts> m_drives;          // by volume
    std::map<std::wstring, DriveFacts> m_drivesByParent;  // by parent folder, in capitals
    HMODULE m_cloudFiles = nullptr;                       // cldapi.dll, when the system has it
    FARPROC m_syncRootInfo = nullptr;
};

// The bytes of a small text file (at most `limit`), or nothing when it cannot be read.
std::string ReadSmallFile(const std::wstring& path, std::size_t limit);

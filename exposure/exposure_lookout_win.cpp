#include "exposure/exposure_lookout_win.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/com_ptr_win.h"
#include "platform/text_win.h"
#include "platform/unique_resource_win.h"

namespace {

std::wstring RecentFolder(const ExposureProbe::Places& places) {
    if (!places.recentFolder.empty()) {
        return places.recentFolder;
    }
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Recent, 0, nullptr, &path)) && path) {
        folder = path;
    }
    ::CoTaskMemFree(path);
    return folder;
}

// A shortcut file right inside `folder`: the only kind of file the program ever recycles.
bool IsShortcutIn(const std::wstring& file, const std::wstring& folder) {
    const auto slash = file.find_last_of(L'\\');
    if (folder.empty() || slash == std::wstring::npos || file.size() < 4 ||
        ::CompareStringOrdinal(file.c_str() + file.size() - 4, 4, L".lnk", 4, TRUE) != CSTR_EQUAL) {
        return false;
    }
    const std::wstring parent = file.substr(0, slash);
    return ::CompareStringOrdinal(parent.c_str(), static_cast<int>(parent.size()), folder.c_str(),
                                  static_cast<int>(folder.size()), TRUE) == CSTR_EQUAL &&
           file.find(L"\\..") == std::wstring::npos;
}

}  // namespace

struct SystemExposureLookout::Look {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::vector<Exposure> found;
    ShortcutTargetCache cache;
};

namespace {

// Starts a look on a thread of its own: the Recent shortcuts and jump lists read into `cache`
// (those unchanged since it was filled are not read again), then `paths` looked at. Nothing
// when no thread can be had.
std::shared_ptr<SystemExposureLookout::Look> StartLook(const ExposureProbe::Places& places,
                                                       ShortcutTargetCache cache,
                                                       std::vector<std::string> paths) {
    auto look = std::make_shared<SystemExposureLookout::Look>();
    try {
        std::thread([look, places, cache = std::move(cache), paths = std::move(paths)]() mutable {
            std::vector<Exposure> found;
            try {
                const ComApartment com;
                ExposureProbe probe(places, &cache);
                probe.Recent();
                probe.JumpListEntries();
                for (const std::string& path : paths) {
                    for (Exposure& exposure : probe.Check(path)) {
                        found.push_back(std::move(exposure));
                    }
                }
            } catch (...) {
                // What was read stays; the rest is read by the next look.
            }
            const std::lock_guard lock(look->mutex);
            look->found = std::move(found);
            look->cache = std::move(cache);
            look->done = true;
            look->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    return look;
}

}  // namespace

bool SystemExposureLookout::TakeLook(const std::shared_ptr<Look>& look,
                                     std::chrono::steady_clock::time_point deadline,
                                     std::vector<Exposure>* found) {
    std::unique_lock lock(look->mutex);
    if (!look->ended.wait_until(lock, deadline, [&] { return look->done; })) {
        return false;
    }
    m_shortcuts = std::move(look->cache);
    if (found) {
        *found = std::move(look->found);
    }
    return true;
}

void SystemExposureLookout::WarmUp() {
    if (m_warmedUp) {
        return;
    }
    m_warmedUp = true;
    m_pending = StartLook(m_places, m_shortcuts, {});
}

bool SystemExposureLookout::WarmingUp() const {
    if (!m_pending) {
        return false;
    }
    const std::lock_guard lock(m_pending->mutex);
    return !m_pending->done;
}

std::vector<Exposure> SystemExposureLookout::Check(const std::vector<std::string>& paths) {
    const auto deadline = std::chrono::steady_clock::now() + kLookWaitsAtMost;
    m_warmedUp = true;  // a look of its own reads them all
    m_lastWhole = false;
    // A look still under way: its reading is taken when it ends, so nothing is read twice.
    if (m_pending) {
        if (!TakeLook(m_pending, deadline, nullptr)) {
            return {};
        }
        m_pending.reset();
    }
    std::shared_ptr<Look> look = StartLook(m_places, m_shortcuts, paths);
    std::vector<Exposure> found;
    if (!look) {
        return {};
    }
    if (!TakeLook(look, deadline, &found)) {
        m_pending = std::move(look);
        return {};
    }
    m_lastWhole = true;
    return found;
}

namespace {

// The long, full form of a path, for comparing it with what the system says a handle is.
std::wstring LongFullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH * 4] = {};
    const DWORD fullLength =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
    if (fullLength == 0 || fullLength >= std::size(full)) {
        return path;
    }
    wchar_t longer[MAX_PATH * 4] = {};
    const DWORD longLength =
        ::GetLongPathNameW(full, longer, static_cast<DWORD>(std::size(longer)));
    return longLength == 0 || longLength >= std::size(longer) ? full : longer;
}

std::wstring WithoutLongPathPrefix(std::wstring path) {
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        return L"\\" + path.substr(7);
    }
    if (path.rfind(L"\\\\?\\", 0) == 0) {
        return path.substr(4);
    }
    return path;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Whether `file`, opened as itself (a link is opened, not followed), is a plain file that is
// where its name says: a symbolic link in Recent to a file elsewhere is not.
bool IsPlainFileItself(const std::wstring& file) {
    const UniqueFile handle(::CreateFileW(
        file.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
        nullptr));
    if (!handle) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle.Get(), &information) ||
        (information.dwFileAttributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        return false;
    }
    wchar_t final[MAX_PATH * 4] = {};
    const DWORD length =
        ::GetFinalPathNameByHandleW(handle.Get(), final, static_cast<DWORD>(std::size(final)),
                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    return length > 0 && length < std::size(final) &&
           SamePath(WithoutLongPathPrefix(final), LongFullPath(file));
}

// The target the shortcut records now, read as the look read it; empty when it cannot be read.
std::string TargetNow(const std::wstring& file) {
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> persist;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  link.PutVoid())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, persist.PutVoid())) ||
        FAILED(persist->Load(file.c_str(), STGM_READ))) {
        return {};
    }
    wchar_t target[MAX_PATH * 2] = {};
    if (link->GetPath(target, static_cast<int>(std::size(target)), nullptr, 0) != S_OK) {
        return {};
    }
    return Narrow(target);
}

bool MoveToRecycleBin(const std::wstring& file) {
    std::wstring from = file;
    from.push_back(L'\0');  // the list of names ends with two NULs
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // Where a file cannot go to the Recycle Bin the system asks before it would delete it.
    operation.fFlags =
        FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_WANTNUKEWARNING | FOF_SILENT | FOF_NOERRORUI;
    return ::SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
}

}  // namespace

bool SystemExposureLookout::Recycle(const std::vector<std::string>& shortcuts,
                                    const std::vector<std::string>& folders) {
    const std::wstring folder = RecentFolder(m_places);
    bool allMoved = true;
    for (const std::string& shortcut : shortcuts) {
        const std::wstring file = Widen(shortcut);
        const auto slash = shortcut.find_last_of('\\');
        const std::string name = slash == std::string::npos ? shortcut : shortcut.substr(slash + 1);
        if (!IsShortcutIn(file, folder) || !IsShortcutFileName(name) || !IsPlainFileItself(file)) {
            allMoved = false;
            continue;
        }
        // Re-pointed since the look (Windows rewrites a shortcut of the same name when another
        // file of that name is opened): it no longer shows a hidden folder, and stays.
        const std::string target = TargetNow(file);
        const bool stillInto =
            !target.empty() && std::any_of(folders.begin(), folders.end(), [&](const auto& hidden) {
                return PathIsWithin(target, hidden);
            });
        if (!stillInto) {
            continue;
        }
        allMoved = MoveToRecycleBin(file) && allMoved;
    }
    return allMoved;
}

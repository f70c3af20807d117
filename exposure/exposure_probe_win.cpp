/*
 * Gathers what Windows can tell about a folder's visibility and drive, and judges one path against
 * it. Check asks the cloud files API first and falls back on sync roots collected from the
 * registry, the environment and Dropbox's info file; it then adds the drive's facts and the
 * targets of Recent shortcuts and jump lists. These lists are read on first use and kept for the
 * probe's life, so later changes show only in a new probe. The caller's shortcut cache carries
 * targets from one probe to the next. Reading shortcuts needs COM initialised on the calling
 * thread.
 */
#include "exposure/exposure_probe_win.h"

#include <shlobj.h>
#include <shlwapi.h>
#include <shobjidl.h>

#include "exposure/jump_list.h"
#include "platform/com_ptr_win.h"
#include "platform/registry_key_win.h"
#include "platform/text_win.h"
#include "platform/unique_resource_win.h"

namespace {

// In bytes. ReadSmallFile cuts a longer info.json off here rather than refusing it.
constexpr std::size_t kInfoFileLimit = 64 * 1024;
// Jump lists beyond this are skipped: a real one holds a few hundred entries at most.
constexpr ULONGLONG kJumpListLimit = 16 * 1024 * 1024;

// The cloud files API's provider record (cfapi.h, Windows 10 1709 and later).
struct SyncRootProviderInfo {
    // The API fills this record by layout, so order and widths must stay: 4 bytes, then two arrays
    // of 512 bytes, 1028 in all.
    DWORD providerStatus;
    wchar_t providerName[256];
    wchar_t providerVersion[256];
};
constexpr int kSyncRootInfoProvider = 2;  // CF_SYNC_ROOT_INFO_PROVIDER
using CfGetSyncRootInfoByPathFn = HRESULT(WINAPI*)(LPCWSTR, int, void*, DWORD, DWORD*);

// Gives an empty string for a variable that is unset, empty or too long. When the buffer is too
// small the call returns the size it needs, so a result of 520 or more means no usable text; 519
// characters is the longest value taken.
std::wstring Environment(const wchar_t* name) {
    wchar_t value[MAX_PATH * 2] = {};
    const DWORD length =
        ::GetEnvironmentVariableW(name, value, static_cast<DWORD>(std::size(value)));
    return length > 0 && length < std::size(value) ? std::wstring(value, length) : std::wstring();
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
    // The shell allocates this string and the caller frees it, whether or not the call succeeded.
    // CoTaskMemFree accepts null, so the free below needs no condition.
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &path)) && path) {
        folder = path;
    }
    ::CoTaskMemFree(path);
    return folder;
}

// A missing key or value, a value of another type and any number but 1 all give false; the type
// flag makes the call itself fail on anything but a DWORD.
bool DwordIsOne(HKEY root, const std::wstring& key, const wchar_t* name) {
    DWORD value = 0;
    DWORD size = sizeof(value);
    return ::RegGetValueW(root, key.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) ==
               ERROR_SUCCESS &&
           value == 1;
}

}  // namespace

std::string ReadSmallFile(const std::wstring& path, std::size_t limit) {
    // Sharing read, write and delete lets the file be opened while its own program has it open,
    // and does not stop that program from replacing it.
    const UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return {};
    }
    // The whole limit is allocated before reading, and it must fit a DWORD for the call below; the
    // callers here pass 16 MiB at most.
    std::string bytes(limit, '\0');
    DWORD read = 0;
    if (!::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(limit), &read, nullptr)) {
        return {};
    }
    bytes.resize(read);
    return bytes;
}

ExposureProbe::ExposureProbe(Places places, ShortcutTargetCache* cache)
    : m_places(std::move(places)), m_cache(cache) {
    if (m_places.askTheSystem) {
        // Loaded at run time because older systems lack the library, and from System32 only, so a
        // file of the same name elsewhere is not picked up. If either step fails, m_syncRootInfo
        // stays null and AskTheSystem gives no roots.
        m_cloudFiles = ::LoadLibraryExW(L"cldapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (m_cloudFiles) {
            m_syncRootInfo = ::GetProcAddress(m_cloudFiles, "CfGetSyncRootInfoByPath");
        }
    }
}

// m_syncRootInfo points into this library, so it has to stay loaded as long as the probe can be
// asked.
ExposureProbe::~ExposureProbe() {
    if (m_cloudFiles) {
        ::FreeLibrary(m_cloudFiles);
    }
}

ExplorerView ExposureProbe::Explorer() const {
    // Read anew at each call, unlike the lists below. Explorer stores 2 in "Hidden" when hidden
    // files are not shown, so the test has to be for 1, not for nonzero.
    return {DwordIsOne(m_places.explorerRoot, m_places.explorerKey, L"Hidden"),
            DwordIsOne(m_places.explorerRoot, m_places.explorerKey, L"ShowSuperHidden")};
}

const std::vector<SyncRoot>& ExposureProbe::SyncRoots() {
    // A flag, not an empty list, marks the read as done; otherwise a system without sync roots
    // would be searched again at each call.
    if (!m_syncRootsRead) {
        m_syncRoots = ReadSyncRoots();
        m_syncRootsRead = true;
    }
    return m_syncRoots;
}

namespace {

// A sync root is one key a provider and account, each holding a path a user: no system holds
// thousands; a key that answers more is not read further.
constexpr std::size_t kMostSyncRootKeys = 4096;

// The paths one provider's account key ("OneDrive!S-1-5-...!Personal") holds in its
// "UserSyncRoots", one value a user.
void ReadUserSyncRoots(HKEY manager, const std::wstring& account, std::vector<SyncRoot>& roots) {
    // The provider is the part before the first "!": "OneDrive!S-1-5-...!Personal" gives
    // "OneDrive". A name without "!" is taken whole.
    const std::string provider = Narrow(account.substr(0, account.find(L'!')));
    UniqueRegistryKey users;
    if (::RegOpenKeyExW(manager, (account + L"\\UserSyncRoots").c_str(), 0,
                        KEY_READ | KEY_WOW64_64KEY, users.Put()) != ERROR_SUCCESS) {
        return;
    }
    EnumerateIndices(kMostSyncRootKeys, [&](std::size_t index) {
        wchar_t valueName[256];
        // The call overwrites both lengths with what it wrote, so they are set again for each
        // index.
        DWORD nameLength = static_cast<DWORD>(std::size(valueName));
        wchar_t path[MAX_PATH * 2] = {};
        // Registry text may be stored without its terminator. Offering 1038 of the 1040 bytes
        // keeps the last, zeroed character out of the call's reach, so the path always ends.
        DWORD size = sizeof(path) - sizeof(wchar_t);
        DWORD type = 0;
        const EnumStep step = RegistryEnumStep(
            ::RegEnumValueW(users.Get(), static_cast<DWORD>(index), valueName, &nameLength, nullptr,
                            &type, reinterpret_cast<BYTE*>(path), &size));
        if (step == EnumStep::Item && (type == REG_SZ || type == REG_EXPAND_SZ) && path[0]) {
            roots.push_back({Narrow(path), provider});
        }
        return step;
    });
}

}  // namespace

std::vector<SyncRoot> ExposureProbe::ReadSyncRoots() const {
    // The sources are appended one after another without removing repeats: a OneDrive folder that
    // is both registered and named by a variable is listed twice.
    std::vector<SyncRoot> roots;
    // Registered roots: one key a provider and account ("OneDrive!S-1-5-...!Personal"), its
    // "UserSyncRoots" holding a path a user.
    UniqueRegistryKey manager;
    // The 64-bit view is asked for so that a 32-bit build is not redirected to its own copy of the
    // SOFTWARE key.
    if (::RegOpenKeyExW(m_places.syncRootsRoot, m_places.syncRootsKey.c_str(), 0,
                        KEY_READ | KEY_WOW64_64KEY, manager.Put()) == ERROR_SUCCESS) {
        // Key names have at most 255 characters, so this holds any of them with its terminator.
        wchar_t name[256];
        EnumerateIndices(kMostSyncRootKeys, [&](std::size_t index) {
            DWORD length = static_cast<DWORD>(std::size(name));
            const EnumStep step =
                RegistryEnumStep(::RegEnumKeyExW(manager.Get(), static_cast<DWORD>(index), name,
                                                 &length, nullptr, nullptr, nullptr, nullptr));
            if (step == EnumStep::Item) {
                ReadUserSyncRoots(manager.Get(), std::wstring(name, length), roots);
            }
            return step;
        });
    }
    for (const wchar_t* variable : {L"OneDrive", L"OneDriveConsumer", L"OneDriveCommercial"}) {
        if (const std::wstring path = Environment(variable); !path.empty()) {
            roots.push_back({Narrow(path), "OneDrive"});
        }
    }
    // Dropbox keeps info.json under one of these two folders, so both are tried; a missing file
    // reads as empty text.
    for (const wchar_t* base : {L"LOCALAPPDATA", L"APPDATA"}) {
        if (const std::wstring folder = Environment(base); !folder.empty()) {
            for (SyncRoot& root : DropboxRootsFromInfo(
                     ReadSmallFile(folder + L"\\Dropbox\\info.json", kInfoFileLimit))) {
                roots.push_back(std::move(root));
            }
        }
    }
    return roots;
}

const std::vector<RecentShortcut>& ExposureProbe::Recent() {
    if (!m_recentRead) {
        m_recent = ReadRecent();
        m_recentRead = true;
    }
    return m_recent;
}

// ReadRecent and ReadJumpLists both start here, so a folder set in Places moves the two together.
std::wstring ExposureProbe::RecentFolder() const {
    return m_places.recentFolder.empty() ? KnownFolder(FOLDERID_Recent) : m_places.recentFolder;
}

std::vector<RecentShortcut> ExposureProbe::ReadRecent() {
    std::vector<RecentShortcut> shortcuts;
    const std::wstring folder = RecentFolder();
    if (folder.empty()) {
        return shortcuts;
    }
    // Two interfaces of one object: `file` loads a shortcut into it and `link` reads the target
    // out. The object is reused, each Load replacing the one before.
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> file;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  link.PutVoid())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, file.PutVoid()))) {
        return shortcuts;
    }
    WIN32_FIND_DATAW found{};
    const UniqueFind search(::FindFirstFileW((folder + L"\\*.lnk").c_str(), &found));
    if (!search) {
        return shortcuts;
    }
    do {
        // The search also matches short 8.3 names, so "*.lnk" can bring in longer extensions; the
        // full name is therefore tested again. `continue` goes to the loop's condition, so the
        // search still moves on.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            !IsShortcutFileName(Narrow(found.cFileName))) {
            continue;
        }
        const std::wstring path = folder + L"\\" + found.cFileName;
        RecentShortcut shortcut{Narrow(path), {}};
        // The high half is widened before the shift: high 1 and low 0 make 4,294,967,296.
        const ULONGLONG size = (ULONGLONG{found.nFileSizeHigh} << 32) | found.nFileSizeLow;
        if (m_cache) {
            // Both size and time of last write must match; otherwise the file is loaded again and
            // its record replaced below.
            if (const auto known = m_cache->byFile.find(path);
                known != m_cache->byFile.end() && known->second.size == size &&
                ::CompareFileTime(&known->second.written, &found.ftLastWriteTime) == 0) {
                shortcut.target = known->second.target;
                shortcuts.push_back(std::move(shortcut));
                continue;
            }
        }
        // The target as the shortcut records it; never looked for on the disk (no Resolve).
        wchar_t target[MAX_PATH * 2] = {};
        // GetPath answers S_FALSE, which counts as success, when the link has no file path; hence
        // the exact test for S_OK. Such a shortcut is still listed and cached, with an empty
        // target.
        if (SUCCEEDED(file->Load(path.c_str(), STGM_READ)) &&
            link->GetPath(target, static_cast<int>(std::size(target)), nullptr, 0) == S_OK) {
            shortcut.target = Narrow(target);
        }
        if (m_cache) {
            m_cache->byFile[path] = {found.ftLastWriteTime, size, shortcut.target};
        }
        shortcuts.push_back(std::move(shortcut));
    } while (::FindNextFileW(search.Get(), &found));
    return shortcuts;
}

const std::vector<RecentShortcut>& ExposureProbe::JumpListEntries() {
    if (!m_jumpListsRead) {
        m_jumpListEntries = ReadJumpLists();
        m_jumpListsRead = true;
    }
    return m_jumpListEntries;
}

std::vector<RecentShortcut> ExposureProbe::ReadJumpLists() {
    std::vector<RecentShortcut> entries;
    const std::wstring recent = RecentFolder();
    if (recent.empty()) {
        return entries;
    }
    const std::wstring folder = recent + L"\\AutomaticDestinations";
    ComPtr<IShellLinkW> link;
    // The stream interface is used here, not the file one as in ReadRecent, because these
    // shortcuts lie inside another file and are loaded from memory.
    ComPtr<IPersistStream> persist;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  link.PutVoid())) ||
        FAILED(link->QueryInterface(IID_IPersistStream, persist.PutVoid()))) {
        return entries;
    }
    WIN32_FIND_DATAW found{};
    const UniqueFind search(
        ::FindFirstFileW((folder + L"\\*.automaticDestinations-ms").c_str(), &found));
    if (!search) {
        return entries;
    }
    do {
        const ULONGLONG size = (ULONGLONG{found.nFileSizeHigh} << 32) | found.nFileSizeLow;
        // Testing the size first bounds what ReadSmallFile allocates below, and makes narrowing it
        // to size_t harmless on 32-bit builds.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || size > kJumpListLimit) {
            continue;
        }
        const std::wstring path = folder + L"\\" + found.cFileName;
        const std::string file = Narrow(path);
        const ShortcutTargetCache::ListRead* cached = nullptr;
        if (m_cache) {
            if (const auto known = m_cache->byJumpList.find(path);
                known != m_cache->byJumpList.end() && known->second.size == size &&
                ::CompareFileTime(&known->second.written, &found.ftLastWriteTime) == 0) {
                cached = &known->second;
            }
        }
        std::vector<std::string> targets;
        if (cached) {
            // Copied, because the loop at the end moves the strings out of `targets` and the cache
            // must keep its own.
            targets = cached->targets;
        } else {
            // Each entry is a shortcut's bytes, read by the shell's own link object from memory;
            // an entry it cannot read is left out.
            for (const std::string& bytes :
                 JumpListLinks(ReadSmallFile(path, static_cast<std::size_t>(size)))) {
                // The new stream comes with one reference, which the ComPtr takes over; it is null
                // on failure, so it is tested before Load.
                const ComPtr<IStream> stream(::SHCreateMemStream(
                    reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
                wchar_t target[MAX_PATH * 2] = {};
                if (stream && SUCCEEDED(persist->Load(stream.Get())) &&
                    link->GetPath(target, static_cast<int>(std::size(target)), nullptr, 0) ==
                        S_OK &&
                    target[0]) {
                    targets.push_back(Narrow(target));
                }
            }
            if (m_cache) {
                m_cache->byJumpList[path] = {found.ftLastWriteTime, size, targets};
            }
        }
        for (std::string& target : targets) {
            // Each target becomes an entry of its own under the same file: a jump list with three
            // readable targets gives three entries.
            entries.push_back({file, std::move(target)});
        }
    } while (::FindNextFileW(search.Get(), &found));
    return entries;
}

// Asking for "D:\Work\a" stores the answer under "D:\WORK", and "D:\Work\b" is then answered from
// there.
DriveFacts ExposureProbe::DriveOf(const std::string& path) {
    // Folders beside each other lie on their parent's drive, unless one is a mount point (or a
    // link elsewhere): asking the system for each folder's volume walks its whole path.
    const std::wstring wide = Widen(path);
    const auto slash = wide.find_last_of(L"\\/");
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    std::wstring parent;
    // For a reparse point `parent` stays empty, so its drive is neither taken from its neighbours
    // nor recorded for them. A folder whose attributes cannot be read is treated as an ordinary
    // one.
    if (slash != std::wstring::npos && slash > 0 &&
        (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))) {
        parent = wide.substr(0, slash);
        ::CharUpperBuffW(parent.data(), static_cast<DWORD>(parent.size()));
        if (const auto known = m_drivesByParent.find(parent); known != m_drivesByParent.end()) {
            return known->second;
        }
    }
    const DriveFacts facts = VolumeOf(wide);
    if (!parent.empty()) {
        m_drivesByParent.emplace(std::move(parent), facts);
    }
    return facts;
}

DriveFacts ExposureProbe::VolumeOf(const std::wstring& path) {
    wchar_t volume[MAX_PATH] = {};
    if (!::GetVolumePathNameW(path.c_str(), volume, static_cast<DWORD>(std::size(volume)))) {
        return {};
    }
    // The second store, keyed by mount point such as "D:\", so folders with different parents on
    // one volume share a single query.
    if (const auto known = m_drives.find(volume); known != m_drives.end()) {
        return known->second;
    }
    DriveFacts facts;
    switch (::GetDriveTypeW(volume)) {
        case DRIVE_FIXED:
            facts.kind = DriveKind::Fixed;
            break;
        case DRIVE_REMOVABLE:
            facts.kind = DriveKind::Removable;
            break;
        case DRIVE_REMOTE:
            facts.kind = DriveKind::Network;
            break;
        // Optical drives, RAM disks and roots the system cannot determine all end here.
        default:
            facts.kind = DriveKind::Unknown;
            break;
    }
    wchar_t fileSystem[MAX_PATH] = {};
    // This can fail where the drive type is known, as with a card reader that has no card; the
    // kind is then kept without a file system name.
    if (::GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, nullptr, fileSystem,
                                static_cast<DWORD>(std::size(fileSystem)))) {
        facts.fileSystem = Narrow(fileSystem);
    }
    m_drives.emplace(volume, facts);
    return facts;
}

std::vector<SyncRoot> ExposureProbe::AskTheSystem(const std::string& path) {
    if (!m_syncRootInfo) {
        return {};
    }
    SyncRootProviderInfo info{};
    DWORD returned = 0;
    // FARPROC carries no usable signature, so the type cast to must match the API's parameters and
    // calling convention exactly.
    const auto getInfo =
        reinterpret_cast<CfGetSyncRootInfoByPathFn>(reinterpret_cast<void*>(m_syncRootInfo));
    // A path outside any sync root fails here too, which sends Check to the collected roots.
    if (FAILED(
            getInfo(Widen(path).c_str(), kSyncRootInfoProvider, &info, sizeof(info), &returned))) {
        return {};
    }
    // Ends the name even if it fills all 256 characters, since Narrow is given no length.
    info.providerName[std::size(info.providerName) - 1] = L'\0';
    // The record holds no root path, so the path asked about stands as the root itself.
    return {{path, Narrow(info.providerName)}};
}

std::vector<Exposure> ExposureProbe::Check(const std::string& path) {
    std::vector<SyncRoot> roots = AskTheSystem(path);
    if (roots.empty()) {
        roots = SyncRoots();
    }
    // The first check pays for reading the Recent folder and the jump lists; checks of further
    // folders reuse both indexes.
    if (!m_recentIndex) {
        m_recentIndex.emplace(Recent());
        m_jumpListIndex.emplace(JumpListEntries());
    }
    return ExposuresOf(path, roots, DriveOf(path), *m_recentIndex, *m_jumpListIndex);
}

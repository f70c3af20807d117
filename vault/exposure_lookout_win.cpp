#include "vault/exposure_lookout_win.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <chrono>
#include <system_error>

#include "platform/com_ptr_win.h"
#include "platform/text_win.h"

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

void SystemExposureLookout::WarmUp() {
    if (m_warmedUp) {
        return;
    }
    m_warmedUp = true;
    try {
        m_warming = std::async(std::launch::async, [places = m_places] {
            ShortcutTargetCache cache;
            try {
                const ComApartment com;
                ExposureProbe probe(places, &cache);
                probe.Recent();
                probe.JumpListEntries();
            } catch (...) {
                // What was read stays; the look reads the rest itself.
            }
            return cache;
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first look reads them itself.
    }
}

bool SystemExposureLookout::WarmingUp() const {
    return m_warming.valid() &&
           m_warming.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

std::vector<Exposure> SystemExposureLookout::Check(const std::vector<std::string>& paths) {
    if (m_warming.valid()) {
        m_shortcuts = m_warming.get();
    }
    m_warmedUp = true;  // a look of its own has read them all
    ExposureProbe probe(m_places, &m_shortcuts);
    std::vector<Exposure> found;
    for (const std::string& path : paths) {
        for (Exposure& exposure : probe.Check(path)) {
            found.push_back(std::move(exposure));
        }
    }
    return found;
}

bool SystemExposureLookout::Recycle(const std::vector<std::string>& shortcuts) {
    const std::wstring folder = RecentFolder(m_places);
    std::wstring list;  // names separated by NULs, the last followed by two
    for (const std::string& shortcut : shortcuts) {
        const std::wstring file = Widen(shortcut);
        if (!IsShortcutIn(file, folder)) {
            return false;
        }
        list += file;
        list.push_back(L'\0');
    }
    if (list.empty()) {
        return true;
    }
    list.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    // Where a file cannot go to the Recycle Bin the system asks before it would delete it.
    operation.fFlags =
        FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_WANTNUKEWARNING | FOF_SILENT | FOF_NOERRORUI;
    return ::SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
}

/*
 * Rewrites a full path that is, or lies in, one of the given system folders so that it goes
 * through Sysnative, and returns any other path as it came. It compares text alone, so parts such
 * as ".." must be resolved beforehand.
 */
#include "vault/redirected_path.h"

#include <algorithm>

#include "platform/case_fold.h"

namespace {

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// One UTF-16 unit at a time, as the file system compares names.
wchar_t Folded(wchar_t c) {
    return static_cast<wchar_t>(UpperCaseOf(static_cast<char32_t>(c)));
}

std::wstring_view WithoutClosingSeparators(std::wstring_view folder) {
    while (!folder.empty() && IsSeparator(folder.back())) {
        folder.remove_suffix(1);
    }
    return folder;
}

// Whether `path` is `folder` or lies in it; `folder` has no closing separator.
bool StartsWithFolder(std::wstring_view path, std::wstring_view folder) {
    if (folder.empty() || path.size() < folder.size()) {
        return false;
    }
    const bool same =
        std::equal(folder.begin(), folder.end(), path.begin(), [](wchar_t a, wchar_t b) {
            return Folded(a) == Folded(b) || (IsSeparator(a) && IsSeparator(b));
        });
    // The match must end where a name ends: after the 19 characters of "C:\Windows\System32" comes
    // a separator or nothing, so "C:\Windows\System32x" is left out.
    return same && (path.size() == folder.size() || IsSeparator(path[folder.size()]));
}

}  // namespace

std::wstring ThroughSysnative(std::wstring_view fullPath, const SystemFolderNames& names) {
    const std::wstring_view windowsFolder = WithoutClosingSeparators(names.windowsFolder);
    for (const std::wstring& named : names.systemFolders) {
        const std::wstring_view system = WithoutClosingSeparators(named);
        if (!windowsFolder.empty() && StartsWithFolder(fullPath, system)) {
            // The comparison went unit by unit, so the folder's length also cuts the path:
            // "c:\windows\system32\drivers" becomes "C:\Windows\Sysnative\drivers".
            return std::wstring(windowsFolder) + L"\\Sysnative" +
                   std::wstring(fullPath.substr(system.size()));
        }
    }
    return std::wstring(fullPath);
}

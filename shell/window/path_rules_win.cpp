/*
 * Turns a path into one canonical spelling in stages: full path, then long names, then no trailing
 * backslash. Each Windows call runs twice, first for the size and then for the text, and a failing
 * stage falls back on what is already known.
 */
#include "shell/window/path_rules_win.h"

#include <windows.h>

#include "platform/text_win.h"

std::string Win32PathRules::CanonicalPath(std::string_view path) const {
    const std::wstring wide = Widen(path);
    // The API reads only up to the first null, so a path holding one would be resolved as a
    // shorter path.
    if (wide.empty() || wide.find(L'\0') != std::wstring::npos) {
        return std::string(path);
    }
    std::wstring full(::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr), L'\0');
    if (full.empty()) {
        return std::string(path);
    }
    // The first call counts the terminator and this one does not, so the resize drops it: 5 then 4
    // for "C:\a".
    full.resize(
        ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    // Short (8.3) names become long ones; a path that does not exist keeps its full form.
    const DWORD longLength = ::GetLongPathNameW(full.c_str(), nullptr, 0);
    if (longLength > 0) {
        std::wstring longPath(longLength, L'\0');
        longPath.resize(
            ::GetLongPathNameW(full.c_str(), longPath.data(), static_cast<DWORD>(longPath.size())));
        if (!longPath.empty()) {
            full = std::move(longPath);
        }
    }
    // Three characters are kept so that "C:\" stays a root; "C:\" without its backslash means the
    // drive's current folder.
    while (full.size() > 3 && full.back() == L'\\') {
        full.pop_back();
    }
    return Narrow(full);
}

#pragma once
// Add's safety tests: which picked folders may join the list, and which are refused or warned
// about first.

#include <cstddef>
#include <string_view>

#include "platform/code_page.h"
#include "platform/path_rules.h"

enum class AddVerdict {
    Cancelled,           // the picker returned nothing
    ContainsProgram,     // the program folder's path contains the choice
    Drive,               // a drive root such as C:\ (three characters)
    Unstorable,          // the list file cannot carry the path's characters
    TooLong,             // the hidden name would exceed what the system can rename to
    NeedsSystemWarning,  // under \program files or \windows: allowed after a warning
    Allowed,
};

// The longest hidden path (suffix included, in UTF-16 units) a plain rename accepts.
inline constexpr std::size_t kMaxHiddenPathLength = 259;

// Add's safety tests, in their order; the first that applies decides. The program folder is
// recognised by its text as given, and, with `pathRules`, by its full long form in any case
// and any spelling, so that the folder holding the program and its list is never hidden.
AddVerdict JudgeFolderToAdd(std::string_view picked,
                            std::string_view programFolder,
                            const CodePage& codePage,
                            const PathRules* pathRules = nullptr);

// Whether the list file can carry this path in the system's code page.
bool ListFileCanStore(std::string_view path, const CodePage& codePage);

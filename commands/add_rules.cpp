/*
 * Judges a picked folder by running text tests on its path and returning at the first that
 * applies, so the order of the tests decides which verdict a folder with several problems gets.
 * The refusals come before the warning, so a system folder that is also unstorable or too long is
 * refused.
 */
#include "commands/add_rules.h"

#include "platform/case_fold.h"

#include <algorithm>

#include "vault/folder_hider.h"
#include "vault/list_file.h"

namespace {

// Counts lead bytes only, since continuation bytes (10xxxxxx) add nothing: a two-byte letter
// counts as one unit.
std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;  // four-byte sequences need a surrogate pair
        }
    }
    return units;
}

// As typed, and as full long paths: both with every letter folded as the file system does.
bool ContainsProgram(std::string_view picked,
                     std::string_view programFolder,
                     const PathRules* pathRules) {
    return ContainsIgnoringCase(programFolder, picked) ||
           (pathRules && ContainsIgnoringCase(pathRules->CanonicalPath(programFolder),
                                              pathRules->CanonicalPath(picked)));
}

}  // namespace

bool ListFileCanStore(std::string_view path, const CodePage& codePage) {
    const auto bytes = codePage.FromUtf8(path);
    return bytes && CanStoreInListFile(*bytes);
}

AddVerdict JudgeFolderToAdd(std::string_view picked,
                            std::string_view programFolder,
                            const CodePage& codePage,
                            const PathRules* pathRules) {
    if (picked.empty()) {
        return AddVerdict::Cancelled;
    }
    if (ContainsProgram(picked, programFolder, pathRules)) {
        return AddVerdict::ContainsProgram;
    }
    if (picked.size() == 3) {
        return AddVerdict::Drive;
    }
    if (!ListFileCanStore(picked, codePage)) {
        return AddVerdict::Unstorable;
    }
    // The suffix counts too, and a total of exactly 259 still passes.
    if (Utf16Length(picked) + kHiddenSuffix.size() > kMaxHiddenPathLength) {
        return AddVerdict::TooLong;
    }
    // Matches anywhere in the path, so D:\Old\Windows also gets the warning.
    if (ContainsIgnoringCase(picked, "\\program files") ||
        ContainsIgnoringCase(picked, "\\windows")) {
        return AddVerdict::NeedsSystemWarning;
    }
    return AddVerdict::Allowed;
}

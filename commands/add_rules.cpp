#include "commands/add_rules.h"

#include <algorithm>

#include "vault/folder_hider.h"
#include "vault/list_file.h"

namespace {

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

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

bool ContainsProgram(std::string_view picked,
                     std::string_view programFolder,
                     const PathRules* pathRules) {
    if (ContainsIgnoringCase(programFolder, picked)) {
        return true;
    }
    if (!pathRules) {
        return false;
    }
    // As typed, and as full long paths: both with every letter folded.
    const auto contains = [&](std::string_view text, std::string_view part) {
        return pathRules->FoldCase(text).find(pathRules->FoldCase(part)) != std::string::npos;
    };
    return contains(programFolder, picked) ||
           contains(pathRules->CanonicalPath(programFolder), pathRules->CanonicalPath(picked));
}

}  // namespace

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                   [](char a, char b) { return FoldAscii(a) == FoldAscii(b); });
    return found != text.end() || part.empty();
}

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
    if (Utf16Length(picked) + kHiddenSuffix.size() > kMaxHiddenPathLength) {
        return AddVerdict::TooLong;
    }
    if (ContainsIgnoringCase(picked, "\\program files") ||
        ContainsIgnoringCase(picked, "\\windows")) {
        return AddVerdict::NeedsSystemWarning;
    }
    return AddVerdict::Allowed;
}

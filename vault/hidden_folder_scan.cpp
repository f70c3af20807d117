/*
 * Works on path text for the search for hidden folders: it derives the path a folder had before
 * hiding, orders folders for revealing, matches paths against the list, and words the progress
 * line and the typed start folder. Nothing here reads the disk.
 */
#include "vault/hidden_folder_scan.h"

#include <algorithm>

#include "platform/case_fold.h"

namespace {

std::size_t Depth(std::string_view path) {
    return static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\'));
}

}  // namespace

std::string RealPathOf(std::string_view pathOnDisk) {
    std::string real;
    real.reserve(pathOnDisk.size());
    std::size_t start = 0;
    while (start <= pathOnDisk.size()) {
        // The last name has no backslash after it, so the end of the text stands in for one.
        // "C:\AHIDDEN123456\BHIDDEN123456" gives "C:\A\B"; a name that is nothing but the suffix
        // is kept.
        const std::size_t end = std::min(pathOnDisk.find('\\', start), pathOnDisk.size());
        std::string_view name = pathOnDisk.substr(start, end - start);
        if (CarriesHiddenSuffix(name)) {
            name.remove_suffix(kHiddenSuffix.size());
        }
        real += name;
        if (end == pathOnDisk.size()) {
            break;
        }
        real += '\\';
        start = end + 1;
    }
    return real;
}

std::vector<std::string> InRevealOrder(std::vector<std::string> realPaths) {
    // Stable, so folders of equal depth keep the order they came in. "C:\A" counts one backslash
    // and goes before "C:\A\B" with two.
    std::stable_sort(
        realPaths.begin(), realPaths.end(),
        [](const std::string& a, const std::string& b) { return Depth(a) < Depth(b); });
    return realPaths;
}

ListedFolders::ListedFolders(const FolderList& list) {
    m_keys.reserve(list.Count());
    for (std::size_t i = 0; i < list.Count(); ++i) {
        Insert(list.At(i).path);
    }
}

std::string ListedFolders::Key(std::string_view path) {
    // A drive root such as "C:\" has three characters and keeps its backslash; "D:\Data\" loses it
    // and matches "D:\Data".
    if (path.size() > 3 && path.back() == '\\') {
        path.remove_suffix(1);
    }
    return FoldCase(path);
}

bool ListedFolders::Holds(std::string_view realPath) const {
    return m_keys.contains(Key(realPath));
}

void ListedFolders::Insert(std::string_view realPath) {
    m_keys.insert(Key(realPath));
}

std::string ScanProgressText(ScanStage stage, const ScanTally& tally) {
    std::string text = stage == ScanStage::Running    ? "Scanning: "
                       : stage == ScanStage::Finished ? "Finished: "
                                                      : "Stopped: ";
    text += std::to_string(tally.scanned) + " folders scanned, " + std::to_string(tally.found) +
            " found";
    if (tally.alreadyListed > 0) {
        text += ", " + std::to_string(tally.alreadyListed) + " already in the list";
    }
    if (tally.unreadable > 0) {
        text += ", " + std::to_string(tally.unreadable) + " could not be read";
    }
    return text;
}

std::string_view CleanedLookIn(std::string_view typed) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!typed.empty() && isSpace(typed.front())) {
        typed.remove_prefix(1);
    }
    while (!typed.empty() && isSpace(typed.back())) {
        typed.remove_suffix(1);
    }
    // The size test keeps a lone quotation mark from counting as both ends. The result is a view
    // into the caller's text and must not outlive it.
    if (typed.size() >= 2 && typed.front() == '"' && typed.back() == '"') {
        typed = typed.substr(1, typed.size() - 2);
    }
    return typed;
}

/*
 * Finds the ways a hidden folder can still be noticed and puts them into words for the user; it
 * only reports and changes nothing on the disk. Shortcut and jump list targets are sorted once
 * into a RecentIndex, so that each folder can be looked up by binary search. ExposuresOf gathers
 * the findings of one folder from its sync root, its drive and two such indexes, and
 * CheckHiddenFolders joins the findings of a list of folders after the one about Explorer itself.
 * ReportFindings then turns them into text through FindingExplanation and FindingLine. Paths are
 * compared by their FoldedPath form on both sides.
 */
#include "exposure/exposure_check.h"

#include <algorithm>
#include <cstdint>

#include "platform/case_fold.h"
#include "platform/utf8.h"
#include "vault/folder_entry.h"

namespace {

// Takes off several closing separators, not just one: "C:\Docs\/" becomes "C:\Docs". The result is
// a view into the caller's characters and must not outlive them.
std::string_view WithoutClosingSeparators(std::string_view path) {
    // "C:\" keeps its separator: without it, it would name the current folder of drive C.
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) {
        path.remove_suffix(1);
    }
    return path;
}

}  // namespace

// The form in which two spellings of one path compare equal, whatever their slashes, letter case
// or closing separator. A drive root keeps its separator, so "C:/" ends as "C:\";
// RecentIndex::Into and PathIsWithin test for that last backslash.
std::string FoldedPath(std::string_view path) {
    std::string folded = FoldCase(WithoutClosingSeparators(path));
    std::replace(folded.begin(), folded.end(), '/', '\\');
    return folded;
}

namespace {

constexpr std::string_view kClearJumpListsAdvice =
    "To clear jump lists, turn off \"Show recently opened items in Start, Jump Lists and File "
    "Explorer\" in Settings (Personalization, Start), then on again if you like. Murkwell only "
    "reads them.";

std::string ProviderOr(const std::string& provider, std::string_view fallback) {
    return provider.empty() ? std::string(fallback) : provider;
}

// Whole names are compared in capitals, so "exFAT" matches, while "NTFS" or an empty name does
// not.
bool IsFatFamily(std::string_view fileSystem) {
    const std::string upper = FoldCase(fileSystem);
    return upper == "FAT" || upper == "FAT12" || upper == "FAT16" || upper == "FAT32" ||
           upper == "EXFAT";
}

// A JSON string's value from its opening quote at `at`; `at` is left after its closing quote.
// Nothing for a string that does not end or holds a broken escape.
std::optional<std::string> ReadJsonString(std::string_view json, std::size_t& at) {
    if (at >= json.size() || json[at] != '"') {
        return std::nullopt;
    }
    std::string value;
    // Reads four hex digits from the first digit's position, shifting each earlier digit up by
    // four bits: "00e9" gives 0xE9. Nothing when fewer than four characters are left or one is no
    // hex digit.
    const auto hex4 = [&](std::size_t from) -> std::optional<std::uint32_t> {
        if (from + 4 > json.size()) {
            return std::nullopt;
        }
        std::uint32_t code = 0;
        for (std::size_t i = from; i < from + 4; ++i) {
            const char c = json[i];
            code <<= 4;
            if (c >= '0' && c <= '9') {
                code |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                code |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                code |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return std::nullopt;
            }
        }
        return code;
    };
    for (std::size_t i = at + 1; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            // `at` moves only here, on success; after a failure it still stands where the caller
            // put it, which DropboxRootsFromInfo relies on to go on scanning.
            at = i + 1;
            return value;
        }
        if (c != '\\') {
            value.push_back(c);
            continue;
        }
        if (++i >= json.size()) {
            return std::nullopt;
        }
        switch (json[i]) {
            case '"':
            case '\\':
            case '/':
                value.push_back(json[i]);
                break;
            case 'b':
                value.push_back('\b');
                break;
            case 'f':
                value.push_back('\f');
                break;
            case 'n':
                value.push_back('\n');
                break;
            case 'r':
                value.push_back('\r');
                break;
            case 't':
                value.push_back('\t');
                break;
            case 'u': {
                auto code = hex4(i + 1);
                if (!code) {
                    return std::nullopt;
                }
                // This leaves `i` on the last hex digit; the loop's own step then moves past it.
                i += 4;
                if (*code >= 0xD800 && *code < 0xDC00 && i + 6 < json.size() &&
                    json[i + 1] == '\\' && json[i + 2] == 'u') {
                    if (const auto low = hex4(i + 3); low && *low >= 0xDC00 && *low < 0xE000) {
                        code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
                        i += 6;
                    }
                }
                AppendUtf8(value, *code);
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

// Holds pairs of folded target and shortcut file, sorted by target; the binary searches in Into
// need that order. A shortcut without a target points into no folder and is left out.
RecentIndex::RecentIndex(const std::vector<RecentShortcut>& recent) {
    m_byTarget.reserve(recent.size());
    for (const RecentShortcut& shortcut : recent) {
        if (!shortcut.target.empty()) {
            m_byTarget.emplace_back(FoldedPath(shortcut.target), shortcut.file);
        }
    }
    std::sort(m_byTarget.begin(), m_byTarget.end());
}

std::vector<std::string> RecentIndex::Into(std::string_view folder) const {
    const std::string key = FoldedPath(folder);
    std::vector<std::string> files;
    if (key.empty()) {
        return files;
    }
    // The folder itself, then everything under it: one run of the sorted targets each.
    const auto byTarget = [](const std::pair<std::string, std::string>& entry,
                             const std::string& target) { return entry.first < target; };
    // The folder and its contents need separate searches because they need not be neighbours: a
    // blank or "-" sorts before the backslash, so "C:\A-B" stands between "C:\A" and "C:\A\X". A
    // drive root such as "C:\" skips this search, since the one below already finds it and would
    // name its shortcuts twice.
    if (key.back() != '\\') {
        for (auto at = std::lower_bound(m_byTarget.begin(), m_byTarget.end(), key, byTarget);
             at != m_byTarget.end() && at->first == key; ++at) {
            files.push_back(at->second);
        }
    }
    // The closing backslash keeps "C:\AB" from counting as inside "C:\A". Targets that share this
    // prefix stand together in the sorted list, so the walk can stop at the first that lacks it.
    const std::string under = key.back() == '\\' ? key : key + '\\';
    for (auto at = std::lower_bound(m_byTarget.begin(), m_byTarget.end(), under, byTarget);
         at != m_byTarget.end() && at->first.compare(0, under.size(), under) == 0; ++at) {
        files.push_back(at->second);
    }
    return files;
}

// Also true when both are the same folder. An empty root holds nothing.
bool PathIsWithin(std::string_view path, std::string_view root) {
    const std::string folded = FoldedPath(path);
    const std::string under = FoldedPath(root);
    if (under.empty() || folded.size() < under.size() ||
        folded.compare(0, under.size(), under) != 0) {
        return false;
    }
    // A shared beginning is not enough: "C:\Sync2" starts with "C:\Sync", but the next character
    // is "2" and not a backslash. A drive root already ends in its backslash, so there the next
    // character may be anything. The size test comes first and keeps the index inside the string.
    return folded.size() == under.size() || folded[under.size()] == '\\' || under.back() == '\\';
}

// Roots that hold the same path lie inside one another, so the longest is the innermost: with
// "C:\Sync" and "C:\Sync\Team", a path under Team gets the second. Lengths are taken without
// closing separators, which would otherwise make one spelling of a root look deeper than another.
// Of equal roots the first in the list stays.
std::optional<SyncRoot> SyncRootHolding(std::string_view path, const std::vector<SyncRoot>& roots) {
    const SyncRoot* innermost = nullptr;
    for (const SyncRoot& root : roots) {
        if (PathIsWithin(path, root.path) &&
            (!innermost || WithoutClosingSeparators(root.path).size() >
                               WithoutClosingSeparators(innermost->path).size())) {
            innermost = &root;
        }
    }
    if (!innermost) {
        return std::nullopt;
    }
    return *innermost;
}

// Both settings must be on; with just one of them, no finding about Explorer is made.
bool ExplorerShowsHiddenFolders(const ExplorerView& view) {
    return view.showHidden && view.showProtected;
}

// Gives at most one finding of each sort, in a fixed order: sync folder, drive, recent items, jump
// lists. The path is not checked for being hidden; that is up to the caller.
std::vector<Exposure> ExposuresOf(std::string_view path,
                                  const std::vector<SyncRoot>& syncRoots,
                                  const DriveFacts& drive,
                                  const RecentIndex& recent,
                                  const RecentIndex& jumpLists) {
    std::vector<Exposure> found;
    const std::string folder(path);
    if (const auto root = SyncRootHolding(path, syncRoots)) {
        found.push_back({ExposureKind::SyncedFolder, folder, root->provider, {}, {}});
    }
    // A drive gives one finding at most, and the network comes first: a FAT share is reported as a
    // network drive. A drive of another kind that holds a FAT file system is reported as
    // removable, even if it is built in.
    if (drive.kind == DriveKind::Network) {
        found.push_back({ExposureKind::NetworkDrive, folder, {}, {}, {}});
    } else if (drive.kind == DriveKind::Removable || IsFatFamily(drive.fileSystem)) {
        found.push_back({ExposureKind::RemovableDrive, folder, {}, {}, {}});
    }
    if (std::vector<std::string> into = recent.Into(path); !into.empty()) {
        found.push_back({ExposureKind::RecentItems, folder, {}, std::move(into), {}});
    }
    // One jump list often names many files in the same folder: each list is named once.
    if (std::vector<std::string> lists = jumpLists.Into(path); !lists.empty()) {
        // Sorting first is needed because std::unique drops only equal neighbours.
        std::sort(lists.begin(), lists.end());
        lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
        found.push_back({ExposureKind::JumpListItems, folder, {}, {}, std::move(lists)});
    }
    return found;
}

// One finding as a single sentence without a line break; FindingExplanation puts the advice under
// it.
std::string FindingLine(const Exposure& exposure) {
    switch (exposure.kind) {
        case ExposureKind::ExplorerShowsProtected:
            return "Explorer shows protected operating system files: every hidden folder shows "
                   "there, greyed, under its hidden name.";
        case ExposureKind::SyncedFolder: {
            // Without a provider name the sentence still reads well: "your cloud folder" and "the
            // service's web site".
            const std::string provider = ProviderOr(exposure.provider, "cloud");
            return exposure.folder + " is in your " + provider +
                   " folder: hiding it renames it on all your devices and on the " +
                   ProviderOr(exposure.provider, "service's") +
                   " web site, where it stays visible.";
        }
        case ExposureKind::RemovableDrive:
            return exposure.folder +
                   " is on a removable drive: another computer, or another operating system, "
                   "shows hidden folders.";
        case ExposureKind::NetworkDrive:
            return exposure.folder +
                   " is on a network drive: other computers show hidden folders, and the share "
                   "may not keep the hidden mark at all.";
        case ExposureKind::RecentItems: {
            const std::size_t count = exposure.shortcuts.size();
            return exposure.folder + ": " + std::to_string(count) +
                   (count == 1 ? " recent item points" : " recent items point") +
                   " into it, named after the files opened from it.";
        }
        case ExposureKind::JumpListItems: {
            const std::size_t count = exposure.jumpLists.size();
            return exposure.folder + ": " + std::to_string(count) +
                   (count == 1 ? " program's jump list names" : " programs' jump lists name") +
                   " files opened from it, with their old paths.";
        }
    }
    // Reached only by a kind that has no case above; it gives an empty line.
    return {};
}

std::string FindingExplanation(const Exposure& exposure) {
    std::string fix;
    switch (exposure.kind) {
        case ExposureKind::ExplorerShowsProtected:
            fix =
                "To change it, open Folder Options in Explorer, and on the View tab tick "
                "\"Hide protected operating system files\".";
            break;
        case ExposureKind::SyncedFolder:
            // The check is about folders already hidden: the way out goes through Show.
            fix = "Show it, move it out of the " + ProviderOr(exposure.provider, "synced") +
                  " folder, then hide it again.";
            break;
        case ExposureKind::RemovableDrive:
        case ExposureKind::NetworkDrive:
            fix = "Keep the folder on a drive of this computer if others must not see it.";
            break;
        case ExposureKind::RecentItems:
            fix =
                "Remove the shortcuts (they go to the Recycle Bin), and clear Quick Access "
                "history in Explorer's Folder Options.";
            break;
        case ExposureKind::JumpListItems:
            fix = std::string(kClearJumpListsAdvice);
            break;
    }
    return FindingLine(exposure) + "\r\n" + fix;
}

// Scans for strings instead of parsing the JSON's structure, so nesting does not matter: {"a":
// {"path": "C:\\Box"}} gives the root C:\Box. Strings are read whole, so a quote escaped inside
// one is not taken for the start of another.
std::vector<SyncRoot> DropboxRootsFromInfo(std::string_view json) {
    // Every "path" key with a text value, whichever account it belongs to; nothing else is
    // taken from the file.
    std::vector<SyncRoot> roots;
    std::size_t at = 0;
    while (at < json.size()) {
        if (json[at] != '"') {
            ++at;
            continue;
        }
        const auto key = ReadJsonString(json, at);
        if (!key) {
            // After a broken string it is unclear where the next one starts, so the scan ends and
            // keeps the roots found so far.
            break;
        }
        std::size_t next = at;
        while (next < json.size() && (json[next] == ' ' || json[next] == '\t' ||
                                      json[next] == '\r' || json[next] == '\n')) {
            ++next;
        }
        // A string is a key only when a colon follows, so the text "path" as a value is passed
        // over. `at` already stands after the string, so the loop moves on.
        if (*key != "path" || next >= json.size() || json[next] != ':') {
            continue;
        }
        ++next;
        while (next < json.size() && (json[next] == ' ' || json[next] == '\t' ||
                                      json[next] == '\r' || json[next] == '\n')) {
            ++next;
        }
        // The value is read from here. If it is not a string, such as null or an object, `at`
        // stays on it and the scan goes on through it. A path that is not a full one is dropped,
        // as it could not be compared with a folder's path.
        at = next;
        if (const auto value = ReadJsonString(json, at); value && IsFullPath(*value)) {
            roots.push_back({*value, "Dropbox"});
        }
    }
    return roots;
}

// The finding about Explorer concerns no single folder, so it comes once, first and with an empty
// folder name, even when `hidden` is empty. The others follow in the order of `hidden`, as
// `findingsOf` gives them.
std::vector<Exposure> CheckHiddenFolders(
    const std::vector<std::string>& hidden,
    const ExplorerView& view,
    const std::function<std::vector<Exposure>(const std::string& path)>& findingsOf) {
    std::vector<Exposure> found;
    if (ExplorerShowsHiddenFolders(view)) {
        found.push_back({ExposureKind::ExplorerShowsProtected, {}, {}, {}, {}});
    }
    for (const std::string& path : hidden) {
        for (Exposure& exposure : findingsOf(path)) {
            found.push_back(std::move(exposure));
        }
    }
    return found;
}

// An unreadable list outweighs the count: zero findings then must not pass for a good result.
int CheckExitCode(bool listRead, std::size_t findings) {
    if (!listRead) {
        return kCheckListUnreadable;
    }
    return findings == 0 ? kCheckNothingFound : kCheckFoundSome;
}

// Only the first eight findings are explained, to keep the text short, but shortcuts are gathered
// from all of them. Ten findings give eight explanations and "...and 2 more".
PrivacyReport ReportFindings(const std::vector<Exposure>& findings) {
    constexpr std::size_t kMostShown = 8;
    PrivacyReport report;
    if (findings.empty()) {
        report.text = std::string(kNothingFoundLine);
        return report;
    }
    for (std::size_t i = 0; i < findings.size(); ++i) {
        if (i < kMostShown) {
            report.text += (i > 0 ? "\r\n\r\n" : "") + FindingExplanation(findings[i]);
        }
        report.shortcuts.insert(report.shortcuts.end(), findings[i].shortcuts.begin(),
                                findings[i].shortcuts.end());
    }
    if (findings.size() > kMostShown) {
        report.text += "\r\n\r\n...and " + std::to_string(findings.size() - kMostShown) +
                       " more: Murkwell.exe /check lists them all.";
    }
    // When a folder and one inside it are both hidden, a shortcut into the inner one turns up in
    // the findings of both; it is kept once, so that counts of the result are right.
    std::sort(report.shortcuts.begin(), report.shortcuts.end());
    report.shortcuts.erase(std::unique(report.shortcuts.begin(), report.shortcuts.end()),
                           report.shortcuts.end());
    return report;
}

std::string RecycleFoundShortcutsQuestion(std::size_t shortcuts) {
    const bool one = shortcuts == 1;
    return "Move the " + std::to_string(shortcuts) +
           (one ? " recent-item shortcut" : " recent-item shortcuts") +
           " to the Recycle Bin now? " +
           (one ? "The file it points to is not touched."
                : "The files they point to are not touched.");
}

// The extension must follow at least one character: "a.LNK" passes, ".lnk" alone does not. Only
// the letters A to Z are lowered, by hand, so the answer does not depend on the locale.
bool IsShortcutFileName(std::string_view name) {
    constexpr std::string_view kExtension = ".lnk";
    if (name.size() <= kExtension.size()) {
        return false;
    }
    const std::string_view end = name.substr(name.size() - kExtension.size());
    for (std::size_t i = 0; i < kExtension.size(); ++i) {
        const char c =
            end[i] >= 'A' && end[i] <= 'Z' ? static_cast<char>(end[i] - 'A' + 'a') : end[i];
        if (c != kExtension[i]) {
            return false;
        }
    }
    return true;
}

#pragma once
// Where a hidden folder can still be seen. Hiding renames a folder and sets hidden + system,
// which keeps it out of Explorer's usual view; it does not keep it from a synced cloud folder's
// other devices and web site, from another computer reading a removable or network drive, from
// Explorer set to show protected system files, nor from the shortcuts that Recent items keep to
// files opened from it. What the system says is gathered by the Windows side; this part decides.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A folder a cloud service keeps in step with its servers, and the service's name when known
// ("OneDrive", "Dropbox"...). Paths are UTF-8.
struct SyncRoot {
    std::string path;
    std::string provider;
};

enum class DriveKind { Fixed, Removable, Network, Unknown };

// What the system says of the drive a folder is on.
struct DriveFacts {
    DriveKind kind = DriveKind::Unknown;
    std::string fileSystem;  // "NTFS", "FAT32", "exFAT"...; empty when it could not be read
};

// Explorer's view settings (HKCU\...\Explorer\Advanced).
struct ExplorerView {
    bool showHidden = false;     // "Hidden" = 1
    bool showProtected = false;  // "ShowSuperHidden" = 1
};

// A shortcut among the Recent items, by the file it is and the target it points to. A jump
// list's entries are told the same way, each by the jump-list file that holds it.
struct RecentShortcut {
    std::string file;    // the .lnk file itself (or the jump-list file)
    std::string target;  // where it points, as read from it; empty when it could not be read
};

enum class ExposureKind {
    ExplorerShowsProtected,  // every hidden folder shows, greyed, under its hidden name
    SyncedFolder,            // renamed on every synced device and on the service's web site
    RemovableDrive,          // another computer or system shows hidden folders
    NetworkDrive,            // ... and a share may not keep the attributes at all
    RecentItems,             // shortcuts to files in it, named after them, with their old paths
    JumpListItems,           // programs' jump lists name files in it (read, never changed)
};

struct Exposure {
    ExposureKind kind;
    std::string folder;                  // the listed folder it is about; empty for the setting
    std::string provider;                // SyncedFolder: the service's name, when known
    std::vector<std::string> shortcuts;  // RecentItems: the .lnk files that point into it
    std::vector<std::string> jumpLists;  // JumpListItems: the jump-list files that name it
};

// A path as names compare on the disk: ASCII letters in capitals, "\" for "/", no closing
// separator (but a drive's root keeps its own). Two paths name one folder when these are equal.
std::string FoldedPath(std::string_view path);

// Whether `path` is `root` or lies inside it, as the disk compares names: letter case does not
// matter, "\" and "/" are one, a closing separator is no part of a name. "C:\Photos 2" does not
// lie in "C:\Photos".
bool PathIsWithin(std::string_view path, std::string_view root);

// The sync root `path` lies in (the innermost, when they nest); none when it lies in none.
std::optional<SyncRoot> SyncRootHolding(std::string_view path, const std::vector<SyncRoot>& roots);

// Whether a file's name (as its folder lists it) is a shortcut's: it ends with ".lnk" exactly,
// in any case. A listing for "*.lnk" also gives "notes.lnkx" and "a.lnk " through their short
// names; those are not shortcuts to read or to move.
bool IsShortcutFileName(std::string_view name);

// Whether Explorer shows hidden folders that also carry the system mark: both settings on.
bool ExplorerShowsHiddenFolders(const ExplorerView& view);

// The Recent shortcuts sorted by target, so that those pointing into a folder are found without
// looking at every one for every folder. Shortcuts whose target could not be read are left
// out: never acted on.
class RecentIndex {
public:
    explicit RecentIndex(const std::vector<RecentShortcut>& recent);
    // The shortcut files pointing at `folder` or into it, in the order of their targets.
    std::vector<std::string> Into(std::string_view folder) const;

private:
    std::vector<std::pair<std::string, std::string>> m_byTarget;  // folded target, file
};

// What makes the folder at `path` (as listed, not its hidden name) visible somewhere, by the
// facts given: the Recent folder's shortcuts and the jump lists' entries.
std::vector<Exposure> ExposuresOf(std::string_view path,
                                  const std::vector<SyncRoot>& syncRoots,
                                  const DriveFacts& drive,
                                  const RecentIndex& recent,
                                  const RecentIndex& jumpLists);
inline std::vector<Exposure> ExposuresOf(std::string_view path,
                                         const std::vector<SyncRoot>& syncRoots,
                                         const DriveFacts& drive,
                                         const std::vector<RecentShortcut>& recent,
                                         const std::vector<RecentShortcut>& jumpLists = {}) {
    return ExposuresOf(path, syncRoots, drive, RecentIndex(recent), RecentIndex(jumpLists));
}

// What a finding means and what the user can do, in the program's words: one line for a
// console, and the explanation with its fix for the window.
std::string FindingLine(const Exposure& exposure);
std::string FindingExplanation(const Exposure& exposure);

// The sync roots Dropbox names in its info.json ({"personal": {"path": ...}, "business": ...}):
// read as untrusted text; anything unexpected gives no root, never a failure.
std::vector<SyncRoot> DropboxRootsFromInfo(std::string_view json);

// The whole check over the listed hidden folders: Explorer's setting first (one finding for
// all), then each folder's findings as `findingsOf` gives them.
std::vector<Exposure> CheckHiddenFolders(
    const std::vector<std::string>& hidden,
    const ExplorerView& view,
    const std::function<std::vector<Exposure>(const std::string& path)>& findingsOf);

// Exit codes of /check.
inline constexpr int kCheckNothingFound = 0;
inline constexpr int kCheckFoundSome = 1;
inline constexpr int kCheckListUnreadable = 2;
int CheckExitCode(bool listRead, std::size_t findings);
// The console's line when nothing was found.
inline constexpr std::string_view kNothingFoundLine =
    "Nothing found: no hidden folder is in sight anywhere Murkwell knows to look.";

// What Privacy Check says when no folder in the list is hidden: it did not look, and "nothing
// found" would read as a check that passed.
inline constexpr std::string_view kNothingToCheckText =
    "Nothing to check: no folder in the list is hidden. Privacy Check looks at where hidden "
    "folders can still be seen; it has something to look at once a folder is hidden.";

// What Privacy Check shows: each finding with its fix (the first few, then how many more), and
// the Recent shortcuts it can move to the Recycle Bin itself.
struct PrivacyReport {
    std::string text;
    std::vector<std::string> shortcuts;
};
PrivacyReport ReportFindings(const std::vector<Exposure>& findings);
std::string RecycleFoundShortcutsQuestion(std::size_t shortcuts);

/*
 * Words the questions and notices shown around hiding folders, and keeps the "|"-separated text of
 * folders not to be asked about. That text is split in one place, and folders are compared by
 * FoldedPath, so letter case, slash direction and a closing separator make no difference. The
 * functions that add or remove folders return new text and leave the stored one alone; saving the
 * result is up to the caller.
 */
#include "exposure/exposure_lookout.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::size_t kMostNamed = 10;
constexpr char kHelpTopic[] = "\"Where a hidden folder can still be seen\"";

// `also` goes between the noun and the verb, so it brings its own leading space or is empty: 2
// with " also" starts "2 programs' jump lists also name files".
std::string JumpListsSentence(std::size_t jumpLists, std::string_view also) {
    const bool one = jumpLists == 1;
    return std::to_string(jumpLists) + (one ? " program's jump list" : " programs' jump lists") +
           std::string(also) + (one ? " names" : " name") +
           " files in the folders just hidden, with their old paths: the Start menu and the "
           "taskbar show them. Murkwell does not change jump lists; the help's topic " +
           kHelpTopic + " says how to clear them.";
}

// The folders of the stored list, as they stand between its bars; empty pieces left out.
std::vector<std::string_view> NotAskedAboutFolders(std::string_view stored) {
    // The pieces are views into the caller's text, which must outlive them and stay unchanged
    // while they are used.
    std::vector<std::string_view> folders;
    while (!stored.empty()) {
        const auto end = stored.find('|');
        // With no bar left, `end` is npos and substr takes all the rest, so a last folder without
        // its closing bar still counts.
        if (const std::string_view listed = stored.substr(0, end); !listed.empty()) {
            folders.push_back(listed);
        }
        // The npos case needs its own branch: npos + 1 wraps to 0, nothing would be removed and
        // the loop would not end.
        stored.remove_prefix(end == std::string_view::npos ? stored.size() : end + 1);
    }
    return folders;
}

}  // namespace

NotAskedAbout::NotAskedAbout(std::string_view stored) {
    const std::vector<std::string_view> folders = NotAskedAboutFolders(stored);
    m_folders.reserve(folders.size());
    for (const std::string_view folder : folders) {
        m_folders.insert(FoldedPath(folder));
    }
}

bool NotAskedAbout::Holds(std::string_view folder) const {
    return m_folders.contains(FoldedPath(folder));
}

bool IsAboutThePlace(const Exposure& exposure) {
    return exposure.kind == ExposureKind::SyncedFolder ||
           exposure.kind == ExposureKind::RemovableDrive ||
           exposure.kind == ExposureKind::NetworkDrive;
}

std::string HideAnywayQuestion(const std::vector<Exposure>& placeFindings) {
    std::string text;
    for (std::size_t i = 0; i < placeFindings.size() && i < kMostNamed; ++i) {
        text += FindingLine(placeFindings[i]) + "\r\n\r\n";
    }
    if (placeFindings.size() > kMostNamed) {
        text += "...and " + std::to_string(placeFindings.size() - kMostNamed) + " more.\r\n\r\n";
    }
    return text + "The help's topic " + kHelpTopic +
           " says more. Hide the ticked folders all the same?\r\n\r\nAlways Hide also stops "
           "this question for these folders.";
}

bool IsNotAskedAbout(std::string_view stored, std::string_view folder) {
    return NotAskedAbout(stored).Holds(folder);
}

std::string WithNotAskedAbout(std::string_view stored, const std::vector<std::string>& folders) {
    std::string updated(stored);
    // Without a closing bar the first folder added would run into the last one stored, "C:\A" and
    // "C:\B" becoming "C:\AC:\B".
    if (!updated.empty() && updated.back() != '|') {
        updated.push_back('|');
    }
    std::unordered_set<std::string> listed;
    // Folded copies go into the set before `updated` grows below, since appending may move the
    // text these views point into.
    for (const std::string_view folder : NotAskedAboutFolders(updated)) {
        listed.insert(FoldedPath(folder));
    }
    for (const std::string& folder : folders) {
        // A path holding a bar would be read back as two folders, so it is left out. The insert
        // comes last and fails for a folder already stored or given twice, which keeps the first
        // spelling.
        if (!folder.empty() && folder.find('|') == std::string::npos &&
            listed.insert(FoldedPath(folder)).second) {
            updated += folder + '|';
        }
    }
    return updated;
}

std::string WithoutNotAskedAbout(std::string_view stored, const std::vector<std::string>& folders) {
    std::unordered_set<std::string> gone;
    for (const std::string& folder : folders) {
        gone.insert(FoldedPath(folder));
    }
    std::string kept;
    for (const std::string_view listed : NotAskedAboutFolders(stored)) {
        if (!gone.contains(FoldedPath(listed))) {
            // What stays keeps its stored spelling and gets a closing bar, even if it had none;
            // empty pieces vanish, and the result is empty when no folder is left.
            kept.append(listed).push_back('|');
        }
    }
    return kept;
}

std::string RecycleShortcutsQuestion(std::size_t shortcuts, std::size_t jumpLists) {
    const bool one = shortcuts == 1;
    return std::to_string(shortcuts) +
           (one ? " recent item still points" : " recent items still point") +
           " into the folders just hidden, named after the files opened from them: Quick Access, "
           "the Start menu and programs' jump lists show " +
           (one ? "it" : "them") + "." +
           (jumpLists > 0 ? "\r\n\r\n" + JumpListsSentence(jumpLists, " also") : "") +
           "\r\n\r\nMove " + (one ? "this shortcut" : "these shortcuts") +
           " to the Recycle Bin? The files they point to are not touched.";
}

std::string JumpListsStillNameText(std::size_t jumpLists) {
    return JumpListsSentence(jumpLists, "");
}

std::string ShortcutsNotRecycledText() {
    return "Some of the shortcuts could not be moved to the Recycle Bin; they are where they "
           "were. Privacy Check in the File menu lists them.";
}

std::string NotAllLookedAtText() {
    return "Not every place where a hidden folder can still be seen was looked at: the look took "
           "too long (a slow drive, or many shortcuts or jump lists to read). File > Privacy "
           "Check looks again.";
}

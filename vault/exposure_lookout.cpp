/*
 * Builds the texts shown around a hide and edits the stored list of folders the user is not asked
 * about. That list is one string of paths, each ended by '|'; the functions that search or change
 * it take the string and give back an answer or a new string, keeping nothing themselves. Two
 * paths count as the same folder when PathIsWithin holds both ways.
 */
#include "vault/exposure_lookout.h"

#include <algorithm>
#include <string_view>

namespace {

// Bounds the length of the question: of 12 findings the first ten are spelled out and "...and 2
// more." follows.
constexpr std::size_t kMostNamed = 10;
constexpr char kHelpTopic[] = "\"Where a hidden folder can still be seen\"";

}  // namespace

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
    while (!stored.empty()) {
        const auto end = stored.find('|');
        const std::string_view listed = stored.substr(0, end);
        // One direction alone would let a listed C:\A also silence the question for C:\A\B.
        if (!listed.empty() && PathIsWithin(folder, listed) && PathIsWithin(listed, folder)) {
            return true;
        }
        // The last path may lack its '|'; npos + 1 would wrap to 0, remove nothing and loop
        // forever.
        stored.remove_prefix(end == std::string_view::npos ? stored.size() : end + 1);
    }
    return false;
}

std::string WithNotAskedAbout(std::string_view stored, const std::vector<std::string>& folders) {
    std::string updated(stored);
    // Without a closing '|' the last stored path would run into the first one added.
    if (!updated.empty() && updated.back() != '|') {
        updated.push_back('|');
    }
    for (const std::string& folder : folders) {
        // A path holding '|' would read back as two, so it is left out. Checking against
        // `updated`, not `stored`, also keeps a folder given twice from being added twice.
        if (!folder.empty() && folder.find('|') == std::string::npos &&
            !IsNotAskedAbout(updated, folder)) {
            updated += folder + '|';
        }
    }
    return updated;
}

namespace {

// `also` goes between subject and verb, so it must bring its own leading space or be empty.
std::string JumpListsSentence(std::size_t jumpLists, std::string_view also) {
    const bool one = jumpLists == 1;
    return std::to_string(jumpLists) + (one ? " program's jump list" : " programs' jump lists") +
           std::string(also) + (one ? " names" : " name") +
           " files in the folders just hidden, with their old paths: the Start menu and the "
           "taskbar show them. Murkwell does not change jump lists; the help's topic " +
           kHelpTopic + " says how to clear them.";
}

}  // namespace

std::string WithoutNotAskedAbout(std::string_view stored, const std::vector<std::string>& folders) {
    std::string kept;
    while (!stored.empty()) {
        const auto end = stored.find('|');
        const std::string_view listed = stored.substr(0, end);
        stored.remove_prefix(end == std::string_view::npos ? stored.size() : end + 1);
        const bool removed = std::any_of(folders.begin(), folders.end(), [&](const auto& folder) {
            return PathIsWithin(folder, listed) && PathIsWithin(listed, folder);
        });
        // Removing C:\A from "C:\A|C:\B" gives "C:\B|": empty pieces are dropped and each kept
        // path gets its '|'.
        if (!listed.empty() && !removed) {
            kept.append(listed).push_back('|');
        }
    }
    return kept;
}

// With `jumpLists` at 0 the paragraph about them is left out whole.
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

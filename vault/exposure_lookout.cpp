#include "vault/exposure_lookout.h"

namespace {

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
           " says more. Hide the ticked folders all the same?";
}

std::string RecycleShortcutsQuestion(std::size_t shortcuts) {
    const bool one = shortcuts == 1;
    return std::to_string(shortcuts) +
           (one ? " recent item still points" : " recent items still point") +
           " into the folders just hidden, named after the files opened from them: Quick Access, "
           "the Start menu and programs' jump lists show " +
           (one ? "it" : "them") + ".\r\n\r\nMove " + (one ? "this shortcut" : "these shortcuts") +
           " to the Recycle Bin? The files they point to are not touched.";
}

std::string ShortcutsNotRecycledText() {
    return "Some of the shortcuts could not be moved to the Recycle Bin; they are where they "
           "were. Privacy Check in the File menu lists them.";
}

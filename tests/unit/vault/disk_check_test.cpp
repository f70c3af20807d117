/*
 * Checks how a stored status word is judged against what the disk shows for a folder's listed and
 * hidden names. Each case pairs a word with three presence flags, and the verdict carries the word
 * to go on with and two flags of its own.
 */
#include "vault/disk_check.h"

#include <gtest/gtest.h>

TEST(DiskCheck, WordFollowsTheOneNameTheDiskShows) {
    struct Case {
        std::string_view status;
        FolderPresence presence;
        DiskVerdict expected;
    };
    const FolderPresence listedOnly{true, false, false};
    const FolderPresence hiddenOnly{false, true, true};
    const FolderPresence nameOnly{false, true, false};  // renamed, attributes never set
    const FolderPresence both{true, true, true};
    const FolderPresence bothNameOnly{true, true, false};
    const FolderPresence neither{false, false, false};
    // A known word changes only when exactly one name is there: the listed one gives Visible, the
    // hidden one Hidden. The verdict's first flag is set when neither name exists, the second when
    // the hidden name stands alone without its attributes and the word is a known one.
    const Case cases[] = {
        {"Visible", listedOnly, {"Visible", false, false}},
        {"Visible", hiddenOnly, {"Hidden", false, false}},
        {"Visible", nameOnly, {"Hidden", false, true}},
        {"Visible", both, {"Visible", false, false}},
        {"Visible", bothNameOnly, {"Visible", false, false}},
        {"Visible", neither, {"Visible", true, false}},
        {"Hidden", listedOnly, {"Visible", false, false}},
        {"Hidden", hiddenOnly, {"Hidden", false, false}},
        {"Hidden", nameOnly, {"Hidden", false, true}},
        {"Hidden", both, {"Hidden", false, false}},
        {"Hidden", bothNameOnly, {"Hidden", false, false}},  // which one is the listed folder?
        {"Hidden", neither, {"Hidden", true, false}},
        // Words the program does not write are left to the user's repair.
        {"visible", hiddenOnly, {"visible", false, false}},
        {"hidden", nameOnly, {"hidden", false, false}},
        {"", listedOnly, {"", false, false}},
        {"Gone", neither, {"Gone", true, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JudgeAgainstDisk(c.status, c.presence), c.expected)
            << c.status << " listed=" << c.presence.listed << " hidden=" << c.presence.hidden
            << " marked=" << c.presence.hiddenMarked;
    }
}

#pragma once
// What Hide looks at before and after it hides: where each folder can still be seen, and the one
// fix the program may make itself (the Recent folder's shortcuts, to the Recycle Bin). Without a
// lookout (scripts, the console runs) Hide asks nothing of the kind; what it asks the person is
// PlaceQuestions' part.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "exposure/exposure_check.h"

class ExposureLookout {
public:
    virtual ~ExposureLookout() = default;
    // What makes the folders at `paths` visible somewhere, all of them, in one look.
    virtual std::vector<Exposure> Check(const std::vector<std::string>& paths) = 0;
    // Whether the last Check looked everywhere: a look at what other programs keep (shortcuts,
    // jump lists, drives) that takes too long is not waited for, and gives what it knows.
    virtual bool LastLookWhole() const { return true; }
    // Moves these shortcut files to the Recycle Bin, each that still points into one of
    // `folders` when it is moved; one that cannot move never stops the others. False when one
    // could not be moved.
    virtual bool Recycle(const std::vector<std::string>& shortcuts,
                         const std::vector<std::string>& folders) = 0;
};

// The stored folders not asked about: full paths, each ending with "|" (no path holds one). The
// stored text is read once, whatever its size, and each folder then looked up.
class NotAskedAbout {
public:
    explicit NotAskedAbout(std::string_view stored);
    bool Holds(std::string_view folder) const;

private:
    std::unordered_set<std::string> m_folders;  // FoldedPath of each
};
bool IsNotAskedAbout(std::string_view stored, std::string_view folder);
std::string WithNotAskedAbout(std::string_view stored, const std::vector<std::string>& folders);
// The stored list without `folders`: a folder taken out of the list is asked about again once
// it is back.
std::string WithoutNotAskedAbout(std::string_view stored, const std::vector<std::string>& folders);

// Findings about the place a folder is in (synced, removable, network) that Hide asks about.
bool IsAboutThePlace(const Exposure& exposure);

// The question before Hide: the folders and the reasons, then whether to hide all the same.
// Its buttons, in order, for a prompter that can name them.
inline constexpr const char* kHideAnywayButtons[] = {"&Hide", "&Always Hide", "Cancel"};
std::string HideAnywayQuestion(const std::vector<Exposure>& placeFindings);
// The offer after Hide: the shortcuts still pointing into the folders just hidden, and how many
// programs' jump lists name them too (those are only told of).
std::string RecycleShortcutsQuestion(std::size_t shortcuts, std::size_t jumpLists = 0);
// Said after Hide when only jump lists still name the folders just hidden.
std::string JumpListsStillNameText(std::size_t jumpLists);
// Said when the shortcuts could not all be moved.
std::string ShortcutsNotRecycledText();
// Said after Hide, and in Privacy Check, when the look did not finish in time.
std::string NotAllLookedAtText();

#pragma once
// What Hide asks before and after it hides: where each folder can still be seen, and the one
// fix the program may make itself (the Recent folder's shortcuts, to the Recycle Bin). Without a
// lookout (scripts, the console runs) Hide asks nothing of the kind.

#include <cstddef>
#include <string>
#include <vector>

#include "vault/exposure_check.h"

class ExposureLookout {
public:
    virtual ~ExposureLookout() = default;
    // Whether a question may be shown now: not while the program hides itself.
    virtual bool MayAsk() const = 0;
    // What makes the folders at `paths` visible somewhere, all of them, in one look.
    virtual std::vector<Exposure> Check(const std::vector<std::string>& paths) = 0;
    // Moves these shortcut files to the Recycle Bin; false when one could not be moved.
    virtual bool Recycle(const std::vector<std::string>& shortcuts) = 0;
};

// Findings about the place a folder is in (synced, removable, network) that Hide asks about.
bool IsAboutThePlace(const Exposure& exposure);

// The question before Hide: the folders and the reasons, then whether to hide all the same.
std::string HideAnywayQuestion(const std::vector<Exposure>& placeFindings);
// The offer after Hide: the shortcuts still pointing into the folders just hidden.
std::string RecycleShortcutsQuestion(std::size_t shortcuts);
// Said when the shortcuts could not all be moved.
std::string ShortcutsNotRecycledText();

#pragma once
// Walking what another program may change meanwhile (registry keys and values, a folder's
// files), one index at a time. Such a walk ends on anything it does not expect, and after a
// number of items no sound source reaches: a key deleted under it answers every index with the
// same error, and a loop that waited for "no more items" would turn billions of times.

#include <cstddef>

enum class EnumStep {
    Item,     // the index named an item
    Skipped,  // the item was there but could not be taken (its name or data too long)
    End,      // no more items, or anything else: the walk ends
};

// Calls `step(0)`, `step(1)`, ... until one says End or `limit` indices have been asked. The
// result is how many were asked.
template <typename Step>
std::size_t EnumerateIndices(std::size_t limit, Step&& step) {
    std::size_t asked = 0;
    while (asked < limit) {
        const EnumStep said = step(asked);
        ++asked;
        if (said == EnumStep::End) {
            break;
        }
    }
    return asked;
}

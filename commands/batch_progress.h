#pragma once
// Hears how a command over many folders goes, and may stop it. A stopped command keeps what it
// has done, saves, and reports what it did.

#include <cstddef>

class BatchProgress {
public:
    virtual ~BatchProgress() = default;
    // `done` of `total` folders have been handled; false asks the command to stop there.
    virtual bool Advance(std::size_t done, std::size_t total) = 0;
};

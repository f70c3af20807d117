#pragma once
// The folder dialog Add opens.

#include <string>

class FolderPicker {
public:
    virtual ~FolderPicker() = default;
    // The chosen folder's full path, or empty text when cancelled.
    virtual std::string PickFolder() = 0;
};

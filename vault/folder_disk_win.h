/*
 * Carries out the FolderDisk operations through Win32 file calls; the class holds no state, so
 * every call looks at the disk afresh.
 */
#pragma once
// Hiding and revealing on the real disk.

#include "vault/folder_disk.h"

class Win32FolderDisk final : public FolderDisk {
public:
    Outcome RenameFolder(const std::string& from, const std::string& to) override;
    Outcome SetFolderAttributes(const std::string& path, FolderAttributes attributes) override;
    bool FolderExists(const std::string& path) override;
    std::optional<bool> FolderMarkedHidden(const std::string& path) override;
};

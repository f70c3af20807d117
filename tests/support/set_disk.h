#pragma once
// A disk of folder names in memory, for the commands' tests.

#include <set>
#include <string>

#include "vault/folder_disk.h"

// Folders that exist; the ones in `busy` refuse to be renamed, as when another program has
// them open. A folder carries the hidden attributes unless it is in `unmarked` (a folder put
// in `folders` by a test is taken to have what its name says); the attributes go with a
// rename.
class SetDisk final : public FolderDisk {
public:
    std::set<std::string> folders;
    std::set<std::string> busy;
    std::set<std::string> unmarked;
    int calls = 0;

    Outcome RenameFolder(const std::string& from, const std::string& to) override {
        ++calls;
        if (busy.contains(from)) {
            return Outcome::Failure({75, "Path/File access error"});
        }
        if (!folders.contains(from)) {
            return Outcome::Failure({53, "File not found"});
        }
        if (folders.contains(to)) {
            return Outcome::Failure({58, "File already exists"});
        }
        folders.erase(from);
        folders.insert(to);
        if (unmarked.erase(from)) {
            unmarked.insert(to);
        }
        return Outcome::Success();
    }
    Outcome SetFolderAttributes(const std::string& path, FolderAttributes attributes) override {
        if (!folders.contains(path)) {
            return Outcome::Failure({76, "Path not found"});
        }
        if (attributes == FolderAttributes::AllSet) {
            unmarked.erase(path);
        } else {
            unmarked.insert(path);
        }
        return Outcome::Success();
    }
    bool FolderExists(const std::string& path) override { return folders.contains(path); }
    std::optional<bool> FolderMarkedHidden(const std::string& path) override {
        if (!folders.contains(path)) {
            return std::nullopt;
        }
        return !unmarked.contains(path);
    }
};

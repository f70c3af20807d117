#pragma once
// The folder list as the list file routines see it. The main window's list view is the real
// one while the program runs; MemoryFolderRows serves where no window exists.

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vault/folder_entry.h"

class FolderList {
public:
    virtual ~FolderList() = default;
    virtual std::size_t Count() const = 0;
    virtual FolderEntry At(std::size_t index) const = 0;  // 0-based, in the list's current order
    virtual EntryId IdAt(std::size_t index) const = 0;
    // An entry whose id is 0 is given a new one; one that has an id keeps it.
    virtual void Append(FolderEntry entry) = 0;
    // Raw list file lines after the last entry that hold no entry, kept for the next save.
    virtual const std::string& KeptTail() const = 0;
    virtual void SetKeptTail(std::string tail) = 0;
};

// Where the entry `id` is now: at `hint` when it is still there (the usual case), else wherever
// it went; nothing when it has left the list.
std::optional<std::size_t> FindEntry(const FolderList& list, EntryId id, std::size_t hint);

// Where each entry of a list is, by its id: for finding many entries at once.
class EntryPlaces {
public:
    explicit EntryPlaces(const FolderList& list);
    std::optional<std::size_t> Find(EntryId id) const;

private:
    std::unordered_map<EntryId, std::size_t> m_places;
};

// Gives ids to entries as rows take them in.
class EntryIds {
public:
    // `entry` keeps its id, or is given the next one.
    void Give(FolderEntry& entry) {
        if (entry.id == 0) {
            entry.id = ++m_last;
        } else if (entry.id > m_last) {
            m_last = entry.id;
        }
    }

private:
    EntryId m_last = 0;
};

/*
 * Entries stay in the order they were given or appended, and each passes through the one id
 * source, m_ids, on its way in, whether it comes from the constructor or from Append.
 */
#pragma once
// A folder list in memory for the list file's tests and benchmarks.

#include <string>
#include <utility>
#include <vector>

#include "vault/folder_list.h"

class VectorFolderList final : public FolderList {
public:
    VectorFolderList() = default;
    explicit VectorFolderList(std::vector<FolderEntry> entries) : m_entries(std::move(entries)) {
        for (FolderEntry& entry : m_entries) {
            m_ids.Give(entry);
        }
    }

    std::size_t Count() const override { return m_entries.size(); }
    // Returns a copy; an index past the end throws std::out_of_range.
    FolderEntry At(std::size_t index) const override { return m_entries.at(index); }
    EntryId IdAt(std::size_t index) const override { return m_entries.at(index).id; }
    void Append(FolderEntry entry) override {
        // Must come before the move, which leaves `entry` without its contents.
        m_ids.Give(entry);
        m_entries.push_back(std::move(entry));
    }
    const std::string& KeptTail() const override { return m_keptTail; }
    void SetKeptTail(std::string tail) override { m_keptTail = std::move(tail); }

    // A reference to the live vector: a later Append can invalidate iterators and element
    // references taken from it.
    const std::vector<FolderEntry>& Entries() const { return m_entries; }

private:
    std::vector<FolderEntry> m_entries;
    std::string m_keptTail;
    EntryIds m_ids;
};

/*
 * Holds the rows in a plain vector that callers may also fill directly; ids are given at
 * construction, on appending, or late, when a row's id is asked for. A position is a vector index,
 * so removing a row shifts those after it, and reading or setting a row out of range throws
 * std::out_of_range.
 */
#pragma once
// Folder rows kept in memory, for work on the list without a window.

#include <optional>
#include <string>
#include <vector>

#include "vault/folder_rows.h"

class MemoryFolderRows final : public FolderRows {
public:
    // Open to callers, who may fill it directly: such an entry is given its id when first asked.
    mutable std::vector<FolderEntry> entries;
    std::optional<std::size_t> selected;
    std::string keptTail;

    MemoryFolderRows() = default;
    explicit MemoryFolderRows(std::vector<FolderEntry> initial) : entries(std::move(initial)) {
        for (FolderEntry& entry : entries) {
            m_ids.Give(entry);
        }
    }

    std::size_t Count() const override { return entries.size(); }
    // A copy of the row as it stands: one put straight into `entries` may have no id yet, until
    // IdAt is called for it.
    FolderEntry At(std::size_t index) const override { return entries.at(index); }
    EntryId IdAt(std::size_t index) const override {
        FolderEntry& entry = entries.at(index);
        m_ids.Give(entry);
        return entry.id;
    }
    void Append(FolderEntry entry) override {
        m_ids.Give(entry);
        entries.push_back(std::move(entry));
    }
    bool IsChecked(std::size_t index) const override { return entries.at(index).checked; }
    void SetChecked(std::size_t index, bool checked) override {
        entries.at(index).checked = checked;
    }
    void SetStatus(std::size_t index, const std::string& status) override {
        entries.at(index).status = status;
    }
    void RemoveRows(const std::vector<std::size_t>& ascending) override {
        RemoveRowsKeepingLines(entries, keptTail, ascending);
    }
    void SetMissing(std::size_t index, bool missing) override {
        entries.at(index).missing = missing;
    }
    const std::string& KeptTail() const override { return keptTail; }
    void SetKeptTail(std::string tail) override { keptTail = std::move(tail); }
    std::optional<std::size_t> Selected() const override { return selected; }

private:
    // Mutable, like `entries`, because IdAt is const and yet may have to give a row its id.
    mutable EntryIds m_ids;
};

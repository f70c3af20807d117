/*
 * Recognises full paths, takes rows out of the folder list without losing the raw file lines kept
 * before them, and finds entries by id. Both removal routines hand those lines to the next row
 * that stays, or to the tail when none follows. Positions shift with a removal, so a position
 * found earlier is only a hint and the id decides.
 */
#include "vault/folder_entry.h"

#include "vault/folder_list.h"

namespace {

bool IsSlash(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

bool IsFullPath(std::string_view path) {
    const bool driveLetter =
        path.size() >= 3 &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
        path[1] == ':' && IsSlash(path[2]);
    const bool network =
        path.size() >= 3 && IsSlash(path[0]) && IsSlash(path[1]) && !IsSlash(path[2]);
    return driveLetter || network;
}

void RemoveKeepingLines(std::vector<FolderEntry>& rows, std::string& keptTail, std::size_t index) {
    const auto removed = rows.begin() + static_cast<std::ptrdiff_t>(index);
    if (removed->origin && !removed->origin->keptBefore.empty()) {
        const std::string& kept = removed->origin->keptBefore;
        if (index + 1 < rows.size()) {
            FolderEntry& next = rows[index + 1];
            // The origin is shared and const, so the lines go into a fresh copy and other holders
            // of the old one see no change. They go in front: removing a row with "x" before a row
            // with "y" leaves "xy".
            auto origin = next.origin ? std::make_shared<EntryOrigin>(*next.origin)
                                      : std::make_shared<EntryOrigin>();
            origin->keptBefore.insert(0, kept);
            next.origin = std::move(origin);
        } else {
            keptTail.insert(0, kept);
        }
    }
    rows.erase(removed);
}

void RemoveRowsKeepingLines(std::vector<FolderEntry>& rows,
                            std::string& keptTail,
                            const std::vector<std::size_t>& ascending) {
    std::size_t kept = 0;
    std::string passed;  // the lines of the removed entries since the last one kept
    auto next = ascending.begin();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Works only with ascending positions, each given once: with {1, 1, 3} the second 1 is
        // never met again, so row 3 would stay.
        if (next != ascending.end() && *next == i) {
            ++next;
            if (rows[i].origin) {
                passed += rows[i].origin->keptBefore;
            }
            continue;
        }
        if (!passed.empty()) {
            auto origin = rows[i].origin ? std::make_shared<EntryOrigin>(*rows[i].origin)
                                         : std::make_shared<EntryOrigin>();
            origin->keptBefore.insert(0, passed);
            rows[i].origin = std::move(origin);
            passed.clear();
        }
        if (kept != i) {
            rows[kept] = std::move(rows[i]);
        }
        ++kept;
    }
    keptTail.insert(0, passed);
    rows.resize(kept);
}

std::optional<std::size_t> FindEntry(const FolderList& list, EntryId id, std::size_t hint) {
    if (hint < list.Count() && list.IdAt(hint) == id) {
        return hint;
    }
    for (std::size_t i = 0; i < list.Count(); ++i) {
        if (list.IdAt(i) == id) {
            return i;
        }
    }
    return std::nullopt;
}

// A snapshot of the positions: once rows are added, removed or sorted it must be built anew.
EntryPlaces::EntryPlaces(const FolderList& list) {
    m_places.reserve(list.Count());
    for (std::size_t i = 0; i < list.Count(); ++i) {
        m_places.emplace(list.IdAt(i), i);
    }
}

std::optional<std::size_t> EntryPlaces::Find(EntryId id) const {
    const auto found = m_places.find(id);
    if (found == m_places.end()) {
        return std::nullopt;
    }
    return found->second;
}

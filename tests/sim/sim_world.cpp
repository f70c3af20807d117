/*
 * Each change to a folder or a file asks the shared DiskClock for leave through Begin, checks its
 * own conditions, alters its map and then reports through End. A change refused at any stage
 * returns early without End, so it takes no operation number and leaves the maps as they were.
 * Reads and lookups bypass the clock, so a test can still inspect the state after the kill.
 */
#include "tests/sim/sim_world.h"

// False with `fault` still None means the process is dead, which FaultOutcome turns into the
// device error.
bool DiskClock::Begin(OpKind kind, const std::string& path, Fault& fault) {
    fault = Fault::None;
    if (dead) {
        return false;
    }
    if (faults) {
        // End has not counted this operation yet, so + 1 gives its 1-based number; a refused one
        // is asked about again under the same number.
        fault = faults(kind, path, operations + 1);
    }
    return fault == Fault::None;
}

void DiskClock::End(OpKind kind, const std::string& path) {
    ++operations;
    if (heard) {
        heard(kind, path);
    }
    // The operation that reaches the limit has already happened and been heard: with killAfter 3
    // the third takes effect and the fourth is refused.
    if (killAfter != 0 && operations >= killAfter) {
        dead = true;
    }
}

namespace {

Outcome FaultOutcome(Fault fault) {
    switch (fault) {
        case Fault::InUse:
            return Outcome::Failure({75, "Path/File access error"});
        case Fault::AccessDenied:
            return Outcome::Failure({70, "Permission denied"});
        case Fault::DiskFull:
            return Outcome::Failure({61, "Disk full"});
        case Fault::None:
            break;
    }
    // Killed: what the program sees no longer matters.
    return Outcome::Failure({57, "Device I/O error"});
}

}  // namespace

// Test setup rather than a disk operation: it skips the clock and overwrites a folder already at
// `path`. Identities start at 1.
int SimDisk::MakeFolder(const std::string& path, bool ours) {
    SimFolder folder;
    folder.identity = ++m_lastIdentity;
    folder.ours = ours;
    folders[path] = folder;
    return folder.identity;
}

Outcome SimDisk::RenameFolder(const std::string& from, const std::string& to) {
    Fault fault = Fault::None;
    if (!m_clock.Begin(OpKind::Rename, from, fault)) {
        return FaultOutcome(fault);
    }
    if (busy.contains(from)) {
        return Outcome::Failure({75, "Path/File access error"});
    }
    const auto found = folders.find(from);
    if (found == folders.end()) {
        return Outcome::Failure({53, "File not found"});
    }
    if (folders.contains(to)) {
        return Outcome::Failure({58, "File already exists"});
    }
    // Copied first, because erasing the entry invalidates `found`; the copy carries identity and
    // mark to the new name.
    const SimFolder folder = found->second;
    folders.erase(found);
    folders[to] = folder;
    m_clock.End(OpKind::Rename, from);
    return Outcome::Success();
}

Outcome SimDisk::SetFolderAttributes(const std::string& path, FolderAttributes attributes) {
    Fault fault = Fault::None;
    if (!m_clock.Begin(OpKind::Attributes, path, fault)) {
        return FaultOutcome(fault);
    }
    const auto found = folders.find(path);
    if (found == folders.end()) {
        return Outcome::Failure({76, "Path not found"});
    }
    found->second.marked = attributes == FolderAttributes::AllSet;
    m_clock.End(OpKind::Attributes, path);
    return Outcome::Success();
}

std::optional<bool> SimDisk::FolderMarkedHidden(const std::string& path) {
    const auto found = folders.find(path);
    if (found == folders.end()) {
        return std::nullopt;
    }
    return found->second.marked;
}

Outcome SimStorage::ReadContent(std::string_view name,
                                std::string& bytes,
                                std::size_t maxBytes) const {
    const auto found = files.find(name);
    if (found == files.end()) {
        return Outcome::Failure({kFileNotFoundError, "File not found"});
    }
    if (found->second.size() > maxBytes) {
        return Outcome::Failure({kFileTooLargeError, "File too large"});
    }
    bytes = found->second;
    return Outcome::Success();
}

Outcome SimStorage::ReplaceContent(std::string_view name, std::string_view bytes) {
    Fault fault = Fault::None;
    const std::string path(name);
    if (!m_clock.Begin(OpKind::WriteFile, path, fault)) {
        // Whatever fault was chosen, a write reports a full disk; only the kill keeps its own
        // error.
        return FaultOutcome(fault == Fault::None ? Fault::None : Fault::DiskFull);
    }
    // Called before the map changes, so the listener can still find the old bytes in `files`.
    if (replacing) {
        replacing(name, bytes);
    }
    files[path] = std::string(bytes);
    m_clock.End(OpKind::WriteFile, path);
    return Outcome::Success();
}

// The state steps by an odd constant modulo 2^64, so it passes through every 64-bit value before
// repeating; the shifts and multiplications only scramble the result and leave the state alone.
std::uint64_t SimRandom::Next() {
    // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

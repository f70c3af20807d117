#pragma once
// What outlives a run of the program in the simulation: the folders on disk and the program
// folder's files. Every change either makes (a rename, an attribute change, a file replaced) is
// one disk operation, counted across both, so that a fault or a kill can be put at any one of
// them. Once killed, nothing more reaches the disk or the files: the process may go on a
// moment, as a killed one would not, but what it does is lost.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "vault/folder_disk.h"
#include "vault/list_storage.h"

enum class OpKind { Rename, Attributes, WriteFile };

// What the next disk operation meets.
enum class Fault { None, InUse, AccessDenied, DiskFull };

struct SimFolder {
    int identity = 0;     // stays with the folder through renames
    bool ours = true;     // false: made by someone else (a twin under the hidden name)
    bool marked = false;  // hidden and system set
};

class SimDisk;

// Counts the operations and decides their faults and the kill.
class DiskClock {
public:
    long operations = 0;
    bool dead = false;
    // The operation after which the process dies (1-based); none when 0.
    long killAfter = 0;
    // Asked before each operation; None lets it happen.
    std::function<Fault(OpKind kind, const std::string& path, long operation)> faults;
    // Told after each operation that happened.
    std::function<void(OpKind kind, const std::string& path)> heard;

    // Before an operation: false when it must not happen (dead, or a fault); `fault` says which.
    bool Begin(OpKind kind, const std::string& path, Fault& fault);
    // After an operation that happened.
    void End(OpKind kind, const std::string& path);
};

class SimDisk final : public FolderDisk {
public:
    explicit SimDisk(DiskClock& clock) : m_clock(clock) {}

    std::map<std::string, SimFolder> folders;
    std::set<std::string> busy;  // open in another program: no rename

    Outcome RenameFolder(const std::string& from, const std::string& to) override;
    Outcome SetFolderAttributes(const std::string& path, FolderAttributes attributes) override;
    bool FolderExists(const std::string& path) override { return folders.contains(path); }
    std::optional<bool> FolderMarkedHidden(const std::string& path) override;

    int MakeFolder(const std::string& path, bool ours);

private:
    DiskClock& m_clock;
    int m_lastIdentity = 0;
};

class SimStorage final : public ListStorage {
public:
    explicit SimStorage(DiskClock& clock) : m_clock(clock) {}

    std::map<std::string, std::string, std::less<>> files;
    // Hears each file as it is about to be replaced, with its new bytes.
    std::function<void(std::string_view name, std::string_view bytes)> replacing;

    Outcome ReadContent(std::string_view name,
                        std::string& bytes,
                        std::size_t maxBytes) const override;
    Outcome ReplaceContent(std::string_view name, std::string_view bytes) override;
    std::string PathOf(std::string_view name) const override {
        return "C:\\Program\\" + std::string(name);
    }

private:
    DiskClock& m_clock;
};

// A small, fast generator whose sequence is the same on every machine.
class SimRandom {
public:
    explicit SimRandom(std::uint64_t seed) : m_state(seed ^ 0x9E3779B97F4A7C15ull) {}
    std::uint64_t Next();
    // 0 .. n - 1 (n > 0).
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    bool Chance(int percent) { return Below(100) < static_cast<std::size_t>(percent); }

private:
    std::uint64_t m_state;
};

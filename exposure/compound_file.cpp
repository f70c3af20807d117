#include "exposure/compound_file.h"

#include "platform/utf8.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderFatSectors = 109;  // the allocation table sectors the header lists
constexpr std::size_t kEntrySize = 128;
constexpr std::uint32_t kLastRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;

std::uint16_t Read16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t Read32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(Read16(bytes, at)) |
           static_cast<std::uint32_t>(Read16(bytes, at + 2)) << 16;
}

std::uint64_t Read64(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint64_t>(Read32(bytes, at)) |
           static_cast<std::uint64_t>(Read32(bytes, at + 4)) << 32;
}

// A directory entry's name: UTF-16 (little-endian) up to its stated length, as UTF-8. Unpaired
// surrogates become U+FFFD.
std::string EntryName(std::string_view entry) {
    const std::size_t length = std::min<std::size_t>(Read16(entry, 0x40), 64) / 2;
    std::string name;
    for (std::size_t i = 0; i < length; ++i) {
        std::uint32_t code = Read16(entry, i * 2);
        if (code == 0) {
            break;
        }
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < length) {
            const std::uint32_t low = Read16(entry, (i + 1) * 2);
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        AppendUtf8(name, code);
    }
    return name;
}

// How many times over the reader may go through the file's sectors in all: once for the
// streams, once more for the directory and the tables a sound file also chains through them.
constexpr std::size_t kReadsPerSector = 2;

class CompoundReader {
public:
    explicit CompoundReader(std::string_view file) : m_file(file) {}

    std::optional<std::vector<CompoundStream>> Streams(CompoundReadWork& work) {
        if (!ReadHeader() || !ReadFat()) {
            return std::nullopt;
        }
        m_sectors.budget = kReadsPerSector * SectorCount() + 1;
        m_sectors.mark.assign(std::min(m_fat.size(), SectorCount()), 0);
        const auto directory = Chain(m_firstDirectorySector, m_sectors);
        work = {m_sectors.used, m_miniSectors.used};
        if (!directory || directory->size() < kEntrySize) {
            return std::nullopt;
        }
        const std::string_view root(directory->data(), kEntrySize);
        if (static_cast<std::uint8_t>(root[0x42]) != kRootEntry) {
            return std::nullopt;
        }
        ReadMiniStream(root);

        std::vector<CompoundStream> streams;
        std::size_t total = 0;
        for (std::size_t at = kEntrySize; at + kEntrySize <= directory->size(); at += kEntrySize) {
            const std::string_view entry(directory->data() + at, kEntrySize);
            if (static_cast<std::uint8_t>(entry[0x42]) != kStreamEntry) {
                continue;
            }
            const std::uint64_t size = StreamSize(entry);
            if (size > kCompoundStreamsLimit - total) {
                break;
            }
            auto bytes = StreamBytes(Read32(entry, 0x74), static_cast<std::size_t>(size));
            work = {m_sectors.used, m_miniSectors.used};
            if (m_sectors.spent || m_miniSectors.spent) {
                break;  // chains made to go round the same sectors: the file is not sound
            }
            if (!bytes) {
                continue;
            }
            total += bytes->size();
            streams.push_back({EntryName(entry), std::move(*bytes)});
        }
        return streams;
    }

private:
    bool ReadHeader() {
        if (m_file.size() < kHeaderSize || m_file.substr(0, kSignature.size()) != kSignature ||
            Read16(m_file, 0x1C) != 0xFFFE) {
            return false;
        }
        m_major = Read16(m_file, 0x1A);
        const std::uint16_t sectorShift = Read16(m_file, 0x1E);
        const std::uint16_t miniShift = Read16(m_file, 0x20);
        if (!((m_major == 3 && sectorShift == 9) || (m_major == 4 && sectorShift == 12)) ||
            miniShift != 6) {
            return false;
        }
        m_sectorSize = std::size_t{1} << sectorShift;
        m_miniSectorSize = std::size_t{1} << miniShift;
        m_firstDirectorySector = Read32(m_file, 0x30);
        m_miniCutoff = Read32(m_file, 0x38);
        m_firstMiniFatSector = Read32(m_file, 0x3C);
        return true;
    }

    // The allocation table, gathered from the sectors the header lists and then from the chain
    // of further lists (each sector's last number names the next).
    bool ReadFat() {
        const std::uint32_t fatSectors = Read32(m_file, 0x2C);
        const std::size_t perSector = m_sectorSize / 4;
        // More table sectors than the file has sectors cannot be.
        if (fatSectors > SectorCount()) {
            return false;
        }
        std::vector<std::uint32_t> tableSectors;
        for (std::size_t i = 0; i < kHeaderFatSectors && tableSectors.size() < fatSectors; ++i) {
            tableSectors.push_back(Read32(m_file, 0x4C + i * 4));
        }
        std::uint32_t next = Read32(m_file, 0x44);
        for (std::size_t visited = 0; tableSectors.size() < fatSectors; ++visited) {
            const std::string_view list = Sector(next);
            if (list.empty() || visited > SectorCount()) {
                return false;
            }
            for (std::size_t i = 0; i + 1 < perSector && tableSectors.size() < fatSectors; ++i) {
                tableSectors.push_back(Read32(list, i * 4));
            }
            next = Read32(list, (perSector - 1) * 4);
        }
        m_fat.reserve(tableSectors.size() * perSector);
        for (const std::uint32_t sector : tableSectors) {
            const std::string_view table = Sector(sector);
            if (table.empty()) {
                return false;
            }
            for (std::size_t i = 0; i < perSector; ++i) {
                m_fat.push_back(Read32(table, i * 4));
            }
        }
        return !m_fat.empty();
    }

    // The mini stream (the root entry's stream) and its allocation table, where small streams
    // live; a file without them simply has no small streams to give.
    void ReadMiniStream(std::string_view root) {
        const std::uint64_t size = StreamSize(root);
        if (size == 0 || size > m_file.size()) {
            return;
        }
        auto miniStream = Chain(Read32(root, 0x74), m_sectors, static_cast<std::size_t>(size));
        const auto miniFat = Chain(m_firstMiniFatSector, m_sectors);
        if (!miniStream || !miniFat || miniStream->size() < size) {
            return;
        }
        miniStream->resize(static_cast<std::size_t>(size));
        m_miniStream = std::move(*miniStream);
        for (std::size_t at = 0; at + 4 <= miniFat->size(); at += 4) {
            m_miniFat.push_back(Read32(*miniFat, at));
        }
        const std::size_t miniUnits = m_miniStream.size() / m_miniSectorSize;
        m_miniSectors.budget = kReadsPerSector * miniUnits + 1;
        m_miniSectors.mark.assign(std::min(m_miniFat.size(), miniUnits), 0);
    }

    std::uint64_t StreamSize(std::string_view entry) const {
        // Version 3 files may leave rubbish in the size's upper half.
        return m_major == 3 ? Read32(entry, 0x78) : Read64(entry, 0x78);
    }

    std::optional<std::string> StreamBytes(std::uint32_t start, std::size_t size) {
        if (size == 0) {
            return std::string();
        }
        std::optional<std::string> bytes =
            size < m_miniCutoff ? Chain(start, m_miniSectors, size) : Chain(start, m_sectors, size);
        if (!bytes || bytes->size() < size) {
            return std::nullopt;
        }
        bytes->resize(size);
        return bytes;
    }

    // The file's sectors, or the mini stream's: their allocation table, the mark of the chain
    // that last went through each (a chain that meets its own mark has come back on itself),
    // and how many may still be read in all.
    struct Space {
        bool mini = false;
        std::size_t budget = 0;
        std::size_t used = 0;
        bool spent = false;
        std::vector<std::uint32_t> mark;
    };

    static Space MiniSpace() {
        Space space;
        space.mini = true;
        return space;
    }

    std::string_view Unit(const Space& space, std::uint32_t number) const {
        if (!space.mini) {
            return Sector(number);
        }
        const std::size_t at = std::size_t{number} * m_miniSectorSize;
        return at + m_miniSectorSize <= m_miniStream.size()
                   ? std::string_view(m_miniStream).substr(at, m_miniSectorSize)
                   : std::string_view();
    }

    // The bytes of the chain from `start` in `space`, one unit at a time, until the chain ends
    // or `enough` bytes are read. Nothing when a unit cannot be read, the chain comes back on
    // itself, or the reading of the whole file has gone through its budget: each unit is looked
    // at once per chain, and the whole file's chains go through its units at most twice.
    std::optional<std::string> Chain(std::uint32_t start,
                                     Space& space,
                                     std::size_t enough = SIZE_MAX) {
        const std::vector<std::uint32_t>& table = space.mini ? m_miniFat : m_fat;
        const std::size_t unitSize = space.mini ? m_miniSectorSize : m_sectorSize;
        const std::uint32_t chain = ++m_chains;
        std::string bytes;
        std::uint32_t at = start;
        while (at != kEndOfChain && bytes.size() < enough) {
            if (at > kLastRegularSector || at >= table.size() || at >= space.mark.size() ||
                space.mark[at] == chain) {
                return std::nullopt;
            }
            if (space.used >= space.budget) {
                space.spent = true;
                return std::nullopt;
            }
            ++space.used;
            space.mark[at] = chain;
            const std::string_view piece = Unit(space, at);
            if (piece.size() != unitSize) {
                return std::nullopt;
            }
            bytes.append(piece);
            at = table[at];
        }
        return bytes;
    }

    std::size_t SectorCount() const { return (m_file.size() - kHeaderSize) / m_sectorSize + 1; }

    // Sector `number`, whole; empty when it lies (even partly) past the end of the file.
    std::string_view Sector(std::uint32_t number) const {
        if (number > kLastRegularSector) {
            return {};
        }
        const std::uint64_t at = (std::uint64_t{number} + 1) * m_sectorSize;
        if (at + m_sectorSize > m_file.size()) {
            return {};
        }
        return m_file.substr(static_cast<std::size_t>(at), m_sectorSize);
    }

    std::string_view m_file;
    std::uint16_t m_major = 0;
    std::size_t m_sectorSize = 0;
    std::size_t m_miniSectorSize = 0;
    std::uint32_t m_firstDirectorySector = kEndOfChain;
    std::uint32_t m_firstMiniFatSector = kEndOfChain;
    std::uint32_t m_miniCutoff = 4096;
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    std::string m_miniStream;
    Space m_sectors;
    Space m_miniSectors = MiniSpace();
    std::uint32_t m_chains = 0;
};

}  // namespace

std::optional<std::vector<CompoundStream>> ReadCompoundStreams(std::string_view file,
                                                               CompoundReadWork* work) {
    CompoundReadWork counted;
    auto streams = CompoundReader(file).Streams(counted);
    if (work) {
        *work = counted;
    }
    return streams;
}

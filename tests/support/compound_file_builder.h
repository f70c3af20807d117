/*
 * BuildCompoundFile works in two passes. The first packs small streams into one mini stream and
 * counts the sectors of the rest, which fixes the size of every part; the second lays the parts
 * out in a zero-filled string and writes header, directory, data and tables in place. The sector
 * order is allocation table, its overflow list, directory, mini table, mini stream, large streams,
 * and the offset helpers of BuiltCompoundFile depend on it. Chains are gathered in memory and
 * written last, once every large stream has its place.
 */
#pragma once
// Writes small compound files (version 3, 512-byte sectors) for the reader's tests: streams under
// 4096 bytes go to the mini stream, larger ones to sectors of their own, and enough allocation
// table sectors for the whole file, listed beyond the header's 109 when there are more. Where
// each part lies is returned, so tests can damage exactly one thing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exposure/compound_file.h"

struct BuiltCompoundFile {
    std::string bytes;
    std::vector<std::size_t> entryAt;    // each stream's directory entry, in the order given
    std::vector<std::uint32_t> startOf;  // each stream's first (mini) sector
    std::uint32_t firstDirectorySector = 0;
    std::uint32_t firstMiniFatSector = 0;
    std::uint32_t fatSectors = 0;

    // The header fills the first 512 bytes, so sector 0 starts at 512 and sector 3 at 2048.
    static std::size_t SectorAt(std::uint32_t sector) { return (std::size_t{sector} + 1) * 512; }
    // Where the allocation table says what follows `sector` (the table's sectors come first).
    static std::size_t FatEntryAt(std::uint32_t sector) { return 512 + std::size_t{sector} * 4; }
    // Where the mini allocation table says what follows mini sector `mini` (its sectors follow
    // one another).
    std::size_t MiniFatEntryAt(std::uint32_t mini) const {
        return SectorAt(firstMiniFatSector) + std::size_t{mini} * 4;
    }
    // The header's 512 bytes are counted too: a file with four sectors after it gives 5.
    std::size_t Sectors() const { return (bytes.size() - 512) / 512 + 1; }
};

// Low byte first, as the format stores its numbers. It overwrites bytes that must already exist
// and never grows the string.
inline void Put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

inline void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

inline BuiltCompoundFile BuildCompoundFile(const std::vector<CompoundStream>& streams) {
    constexpr std::size_t kSector = 512;
    constexpr std::size_t kMini = 64;
    constexpr std::uint32_t kEnd = 0xFFFFFFFE;
    constexpr std::uint32_t kFree = 0xFFFFFFFF;
    // Rounds up: 0 bytes need 0 units, 512 bytes one sector, 513 bytes two.
    const auto sectorsFor = [](std::size_t bytes, std::size_t unit) {
        return static_cast<std::uint32_t>((bytes + unit - 1) / unit);
    };

    BuiltCompoundFile built;
    std::string miniStream;
    std::vector<std::uint32_t> miniFat;
    std::uint32_t bigSectors = 0;
    for (const CompoundStream& stream : streams) {
        if (stream.bytes.empty()) {
            // An empty stream owns no sector, so its start is the end-of-chain mark.
            built.startOf.push_back(kEnd);
        } else if (stream.bytes.size() < 4096) {
            // The mini stream is padded to whole 64-byte units after each stream, so its size
            // gives the next free mini sector. A first stream of 100 bytes takes mini sectors 0
            // and 1, with table entries 1 and end, and the next stream starts at 2.
            const std::uint32_t first = sectorsFor(miniStream.size(), kMini);
            const std::uint32_t count = sectorsFor(stream.bytes.size(), kMini);
            for (std::uint32_t i = 0; i < count; ++i) {
                miniFat.push_back(i + 1 < count ? first + i + 1 : kEnd);
            }
            miniStream += stream.bytes;
            miniStream.resize(std::size_t{first + count} * kMini, '\0');
            built.startOf.push_back(first);
        } else {
            // Sector numbers are unknown until the tables are sized; the directory loop below
            // replaces this with the real one.
            built.startOf.push_back(bigSectors);  // relative for now
            bigSectors += sectorsFor(stream.bytes.size(), kSector);
        }
    }
    // An entry takes 128 bytes, four to a sector; the + 1 is the root, so even a file without
    // streams has a directory sector.
    const std::uint32_t directorySectors = sectorsFor((streams.size() + 1) * 128, kSector);
    const std::uint32_t miniFatSectors = sectorsFor(miniFat.size() * 4, kSector);
    const std::uint32_t miniStreamSectors = sectorsFor(miniStream.size(), kSector);
    const std::uint32_t dataSectors =
        directorySectors + miniFatSectors + miniStreamSectors + bigSectors;
    // The allocation table must also describe its own sectors and those of the overflow list, so
    // its size is found by trying. Each table sector holds 128 entries: 127 data sectors fit with
    // one (127 + 1 = 128), while 128 need two.
    std::uint32_t fat = 1;
    std::uint32_t difat = 0;
    for (;; ++fat) {
        // The header lists 109 table sectors and each overflow sector 127 more: 110 to 236 table
        // sectors need one, 237 need two.
        difat = fat > 109 ? (fat - 109 + 126) / 127 : 0;
        if (dataSectors + fat + difat <= fat * 128) {
            break;
        }
    }
    const std::uint32_t total = fat + difat + dataSectors;
    const std::uint32_t firstDifat = fat;
    const std::uint32_t firstDirectory = firstDifat + difat;
    const std::uint32_t firstMiniFat = firstDirectory + directorySectors;
    const std::uint32_t firstMiniStream = firstMiniFat + miniFatSectors;
    const std::uint32_t firstBig = firstMiniStream + miniStreamSectors;
    built.firstDirectorySector = firstDirectory;
    built.firstMiniFatSector = firstMiniFat;
    built.fatSectors = fat;

    std::string& file = built.bytes;
    file.assign((std::size_t{total} + 1) * kSector, '\0');
    // Entries past the file's last sector stay free; the table is always whole sectors long.
    std::vector<std::uint32_t> table(std::size_t{fat} * 128, kFree);
    for (std::uint32_t i = 0; i < fat; ++i) {
        // Table and overflow sectors carry their own marks (0xFFFFFFFD and 0xFFFFFFFC) instead of
        // a chain, which tells them from data and from free sectors.
        table[i] = 0xFFFFFFFD;
    }
    for (std::uint32_t i = 0; i < difat; ++i) {
        table[firstDifat + i] = 0xFFFFFFFC;
    }
    // Links `count` neighbouring sectors and ends the chain; a count of 0 writes nothing, so
    // absent parts need no special case.
    const auto chain = [&](std::uint32_t first, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) {
            table[first + i] = i + 1 < count ? first + i + 1 : kEnd;
        }
    };
    chain(firstDirectory, directorySectors);
    chain(firstMiniFat, miniFatSectors);
    chain(firstMiniStream, miniStreamSectors);

    // Header.
    file.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    Put16(file, 0x18, 0x3E);
    Put16(file, 0x1A, 3);
    Put16(file, 0x1C, 0xFFFE);
    // Sector sizes are stored as powers of two: 9 for 512 bytes and, below, 6 for the 64-byte mini
    // sectors.
    Put16(file, 0x1E, 9);
    Put16(file, 0x20, 6);
    Put32(file, 0x2C, fat);
    Put32(file, 0x30, firstDirectory);
    // The size from which a stream gets sectors of its own; it has to agree with the 4096 tested
    // when streams are placed.
    Put32(file, 0x38, 4096);
    Put32(file, 0x3C, miniFatSectors ? firstMiniFat : kEnd);
    Put32(file, 0x40, miniFatSectors);
    Put32(file, 0x44, difat ? firstDifat : kEnd);
    Put32(file, 0x48, difat);
    for (std::uint32_t i = 0; i < 109; ++i) {
        Put32(file, 0x4C + i * 4, i < fat ? i : kFree);
    }
    for (std::uint32_t d = 0; d < difat; ++d) {
        const std::size_t at = BuiltCompoundFile::SectorAt(firstDifat + d);
        for (std::uint32_t i = 0; i < 127; ++i) {
            // Continues where the header stopped: overflow sector 0 lists from 109, sector 1 from
            // 236. The 128th slot links to the next overflow sector.
            const std::uint32_t listed = 109 + d * 127 + i;
            Put32(file, at + i * 4, listed < fat ? listed : kFree);
        }
        Put32(file, at + 127 * 4, d + 1 < difat ? firstDifat + d + 1 : kEnd);
    }

    // Directory: the root, then one entry a stream, each the right sibling of the one before.
    const auto entry = [&](std::size_t index) {
        return BuiltCompoundFile::SectorAt(firstDirectory + static_cast<std::uint32_t>(index / 4)) +
               (index % 4) * 128;
    };
    // Unused slots are included, since a link left at zero would point to entry 0, the root.
    for (std::size_t index = 0; index < std::size_t{directorySectors} * 4; ++index) {
        Put32(file, entry(index) + 0x44, kFree);
        Put32(file, entry(index) + 0x48, kFree);
        Put32(file, entry(index) + 0x4C, kFree);
    }
    // Writes the name as 16-bit units, at most 31, so that the zero after it stays within the
    // 64-byte field. The length is in bytes and counts that zero: "Root Entry" has 10 units and
    // gives 22.
    const auto name = [&](std::size_t at, const std::string& utf8) {
        std::size_t units = 0;
        for (std::size_t i = 0; i < utf8.size() && units < 31;) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            std::uint32_t code = c;
            std::size_t length = 1;
            if (c >= 0xE0 && i + 2 < utf8.size()) {
                code = (c & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F);
                length = 3;
            } else if (c >= 0xC0 && i + 1 < utf8.size()) {
                code = (c & 0x1F) << 6 | (utf8[i + 1] & 0x3F);
                length = 2;
            }
            Put16(file, at + units * 2, static_cast<std::uint16_t>(code));
            ++units;
            i += length;
        }
        Put16(file, at + 0x40, static_cast<std::uint16_t>((units + 1) * 2));
    };
    name(entry(0), "Root Entry");
    file[entry(0) + 0x42] = 5;
    file[entry(0) + 0x43] = 1;
    Put32(file, entry(0) + 0x4C, streams.empty() ? kFree : 1);
    // The root's start and size describe the mini stream, which is how a reader finds the data of
    // small streams.
    Put32(file, entry(0) + 0x74, miniStream.empty() ? kEnd : firstMiniStream);
    Put32(file, entry(0) + 0x78, static_cast<std::uint32_t>(miniStream.size()));
    std::uint32_t big = firstBig;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const std::size_t at = entry(i + 1);
        built.entryAt.push_back(at);
        name(at, streams[i].name);
        file[at + 0x42] = 2;
        file[at + 0x43] = 1;
        Put32(file, at + 0x48, i + 1 < streams.size() ? static_cast<std::uint32_t>(i + 2) : kFree);
        const std::size_t size = streams[i].bytes.size();
        if (size >= 4096) {
            // Streams are taken in the same order and rounded the same way as in the first pass,
            // so they fill exactly the `bigSectors` reserved.
            const std::uint32_t count = sectorsFor(size, kSector);
            chain(big, count);
            file.replace(BuiltCompoundFile::SectorAt(big), size, streams[i].bytes);
            built.startOf[i] = big;
            big += count;
        }
        // For a small stream this is a mini sector number, for a large one a file sector; the size
        // beside it tells a reader which.
        Put32(file, at + 0x74, built.startOf[i]);
        Put32(file, at + 0x78, static_cast<std::uint32_t>(size));
    }

    for (std::size_t i = 0; i < miniFat.size(); ++i) {
        Put32(file, BuiltCompoundFile::SectorAt(firstMiniFat) + i * 4, miniFat[i]);
    }
    // The rest of the last mini table sector must read as free, as zero would be a link to mini
    // sector 0.
    for (std::size_t i = miniFat.size(); i < std::size_t{miniFatSectors} * 128; ++i) {
        Put32(file, BuiltCompoundFile::SectorAt(firstMiniFat) + i * 4, kFree);
    }
    if (!miniStream.empty()) {
        file.replace(BuiltCompoundFile::SectorAt(firstMiniStream), miniStream.size(), miniStream);
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The table's sectors are listed in order, so entry i lies at 512 + i * 4.
        Put32(file, BuiltCompoundFile::FatEntryAt(static_cast<std::uint32_t>(i)), table[i]);
    }
    return built;
}

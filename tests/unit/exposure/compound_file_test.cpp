/*
 * Compound files are built in memory, some are then patched at known offsets, and the streams
 * ReadCompoundStreams returns are compared with those put in. Besides the bytes, the builder gives
 * the places of the directory, the entries and each stream's first sector. The patches rely on
 * these, so a patch has to follow the build and go into that same copy. The tests go from whole
 * files to damaged ones to chains that share sectors, and the last one takes shortcuts out of such
 * a file through JumpListLinks.
 */
#include "exposure/compound_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "exposure/jump_list.h"
#include "tests/support/compound_file_builder.h"

namespace {

// Gives the same bytes for the same size and seed. The i * 7 part repeats every 256 bytes, so i /
// 251 is added to tell neighbouring sectors apart: byte 0 is the seed, byte 512 is the seed plus
// 2. A reader that mixed up two adjacent sectors would fail the comparison.
std::string Bytes(std::size_t size, char seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
    }
    return bytes;
}

std::vector<std::string> NamesOf(const std::vector<CompoundStream>& streams) {
    std::vector<std::string> names;
    for (const CompoundStream& stream : streams) {
        names.push_back(stream.name);
    }
    return names;
}

TEST(CompoundFile, EveryStreamWrittenIsReadBackWhole) {
    struct Case {
        const char* what;
        std::vector<CompoundStream> streams;
    };
    // Sizes run from 0 to 7,363 bytes and pass the mini stream's limit between stream 110 (4,070)
    // and stream 111 (4,107), so both kinds of storage alternate with one directory. With the root
    // that is 201 entries, four to a 512-byte sector, or at least 51 directory sectors.
    std::vector<CompoundStream> many;
    for (int i = 0; i < 200; ++i) {
        many.push_back({std::to_string(i), Bytes(static_cast<std::size_t>(i * 37), 'm')});
    }
    const Case cases[] = {
        {"no stream", {}},
        {"one small stream", {{"1", Bytes(100, 'a')}}},
        {"an empty stream", {{"DestList", ""}, {"1", Bytes(64, 'b')}}},
        {"either side of the mini stream's limit",
         {{"small", Bytes(4095, 'c')}, {"large", Bytes(4096, 'd')}, {"odd", Bytes(5000, 'e')}}},
        {"names beyond ASCII", {{"Ünïcode ☂", Bytes(10, 'f')}}},
        {"a directory of many sectors", many},
        {"more table sectors than the header lists", {{"huge", Bytes(7'400'000, 'g')}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BuiltCompoundFile built = BuildCompoundFile(c.streams);
        const auto read = ReadCompoundStreams(built.bytes);
        ASSERT_TRUE(read.has_value());
        // Stops the test before the loop below could index past the streams that were read.
        ASSERT_EQ(read->size(), c.streams.size());
        for (std::size_t i = 0; i < c.streams.size(); ++i) {
            EXPECT_EQ((*read)[i].name, c.streams[i].name);
            // Compared inside EXPECT_TRUE so that a failure prints the stream's name and not
            // millions of bytes.
            EXPECT_TRUE((*read)[i].bytes == c.streams[i].bytes) << c.streams[i].name;
        }
    }
    // Keeps the last row meaningful: 7,400,000 bytes fill 14,454 sectors, and at 128 entries to a
    // table sector that takes at least 113 of them, past the 109 the header can list. A smaller
    // stream would pass without testing that path.
    EXPECT_GT(BuildCompoundFile({{"huge", Bytes(7'400'000, 'g')}}).fatSectors, 109u);
}

// Damage to the header, the sector table or the directory gives no value at all, because nothing
// can be located without them. Damage to one stream's chain, start or length drops that stream and
// keeps the other. For example, 6,000 bytes take 12 sectors, or 6,144 bytes, so a claimed length
// of 9,000 cannot be met and only "small" is left.
TEST(CompoundFile, DamageLeavesOutWhatItTouchesAndNothingElse) {
    // Stream 0 is small (in the mini stream), stream 1 large (sectors of its own).
    const std::vector<CompoundStream> streams = {{"small", Bytes(300, 's')},
                                                 {"large", Bytes(6000, 'l')}};
    struct Case {
        const char* what;
        std::function<void(BuiltCompoundFile&)> damage;
        std::optional<std::vector<std::string>> read;  // names still read; none: nothing at all
    };
    const Case cases[] = {
        {"not a compound file", [](BuiltCompoundFile& f) { f.bytes[0] = 'M'; }, std::nullopt},
        {"shorter than a header", [](BuiltCompoundFile& f) { f.bytes.resize(511); }, std::nullopt},
        {"a sector size no version has", [](BuiltCompoundFile& f) { Put16(f.bytes, 0x1E, 30); },
         std::nullopt},
        {"a table sector past the end",
         [](BuiltCompoundFile& f) { Put32(f.bytes, 0x4C, 0x00FFFFFF); }, std::nullopt},
        {"more table sectors than the file has",
         [](BuiltCompoundFile& f) { Put32(f.bytes, 0x2C, 0x7FFFFFFF); }, std::nullopt},
        {"the directory past the end",
         [](BuiltCompoundFile& f) { Put32(f.bytes, 0x30, 0xFFFFFFF0); }, std::nullopt},
        {"a directory whose chain loops",
         [](BuiltCompoundFile& f) {
             // A table entry holds the number of the next sector. Here the directory's first
             // sector names itself, so the chain has no end and the reader has to notice.
             Put32(f.bytes, BuiltCompoundFile::FatEntryAt(f.firstDirectorySector),
                   f.firstDirectorySector);
         },
         std::nullopt},
        {"no root entry first",
         [](BuiltCompoundFile& f) {
             // Turns the type of the first entry, which must be the root, into that of an ordinary
             // stream.
             f.bytes[BuiltCompoundFile::SectorAt(f.firstDirectorySector) + 0x42] = 2;
         },
         std::nullopt},
        {"the file cut inside the large stream",
         [](BuiltCompoundFile& f) { f.bytes.resize(f.bytes.size() - 1000); },
         std::vector<std::string>{"small"}},
        {"a large stream whose chain loops",
         [](BuiltCompoundFile& f) {
             // The fourth sector leads back to the first, so the chain offers only 4 * 512 = 2,048
             // different bytes for a stream of 6,000.
             Put32(f.bytes, BuiltCompoundFile::FatEntryAt(f.startOf[1] + 3), f.startOf[1]);
         },
         std::vector<std::string>{"small"}},
        {"a large stream said to be longer than its chain",
         [](BuiltCompoundFile& f) { Put32(f.bytes, f.entryAt[1] + 0x78, 9000); },
         std::vector<std::string>{"small"}},
        {"a small stream starting past the mini stream",
         [](BuiltCompoundFile& f) { Put32(f.bytes, f.entryAt[0] + 0x74, 5000); },
         std::vector<std::string>{"large"}},
        {"the mini stream itself past the end",
         [](BuiltCompoundFile& f) {
             // The root entry's start sector is where the mini stream begins, so this loses every
             // small stream while the large one, in sectors of its own, is still read.
             Put32(f.bytes, BuiltCompoundFile::SectorAt(f.firstDirectorySector) + 0x74, 0x00FFFFFF);
         },
         std::vector<std::string>{"large"}},
        {"a stream entry with a special sector number",
         [](BuiltCompoundFile& f) { Put32(f.bytes, f.entryAt[1] + 0x74, 0xFFFFFFFD); },
         std::vector<std::string>{"small"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built again for each case, because the damage is done in place.
        BuiltCompoundFile built = BuildCompoundFile(streams);
        c.damage(built);
        const auto read = ReadCompoundStreams(built.bytes);
        ASSERT_EQ(read.has_value(), c.read.has_value());
        if (!read) {
            continue;
        }
        EXPECT_EQ(NamesOf(*read), *c.read);
        for (const CompoundStream& stream : *read) {
            // A stream that is returned must be whole: a shortened one would fail here even though
            // its name matches.
            EXPECT_TRUE(stream.bytes == (stream.name == "small" ? streams[0] : streams[1]).bytes);
        }
    }
}

// Files made so that chains share sectors, loop late or end early, entry after entry: the
// reader's work, counted in sectors and mini sectors taken, stays within twice the file's, and
// what it holds within twice the file's size.
TEST(CompoundFile, ChainsMadeToGoRoundTheSameSectorsCostNoMoreThanTheFile) {
    // One claim is 131,072 sectors, against the 2,048 the chain really has.
    constexpr std::uint32_t kClaimed = 64u << 20;
    struct Case {
        const char* what;
        std::function<BuiltCompoundFile()> make;
    };
    // One large stream (1 MiB, 2,048 sectors) and `entries` more made to start on its chain and
    // claim 64 MB; the chain's end made to loop back to its start, or left to end early.
    const auto sharedLarge = [](int entries, bool loop) {
        std::vector<CompoundStream> streams = {{"large", Bytes(1 << 20, 'x')}};
        for (int i = 0; i < entries; ++i) {
            streams.push_back({std::to_string(i), Bytes(1, 'y')});
        }
        BuiltCompoundFile built = BuildCompoundFile(streams);
        // Starts at 1: stream 0 keeps its true start and length, so one honest stream remains to
        // be read.
        for (std::size_t i = 1; i < streams.size(); ++i) {
            Put32(built.bytes, built.entryAt[i] + 0x74, built.startOf[0]);
            // The length also decides where the start is looked up. At its built size of one byte
            // the entry would be read from the mini stream; the large claim makes its start an
            // ordinary sector number.
            Put32(built.bytes, built.entryAt[i] + 0x78, kClaimed);
        }
        if (loop) {
            Put32(built.bytes, BuiltCompoundFile::FatEntryAt(built.startOf[0] + 2047),
                  built.startOf[0]);
        }
        return built;
    };
    const Case cases[] = {
        {"4,000 entries on one chain that loops back at its end",
         [&] { return sharedLarge(4000, true); }},
        {"4,000 entries on one chain shorter than they claim",
         [&] { return sharedLarge(4000, false); }},
        {"4,000 small entries on one mini chain that loops back at its end",
         [] {
             std::vector<CompoundStream> streams = {{"small", Bytes(4000, 's')}};
             for (int i = 0; i < 4000; ++i) {
                 streams.push_back({std::to_string(i), Bytes(1, 'y')});
             }
             BuiltCompoundFile built = BuildCompoundFile(streams);
             for (std::size_t i = 1; i < streams.size(); ++i) {
                 Put32(built.bytes, built.entryAt[i] + 0x74, built.startOf[0]);
                 // 4,095 is the largest length that stays in the mini stream. It needs 64 mini
                 // sectors, one more than the 63 that 4,000 bytes fill, so each entry runs through
                 // the whole chain and on into the link back.
                 Put32(built.bytes, built.entryAt[i] + 0x78, 4095);
             }
             Put32(built.bytes, built.MiniFatEntryAt(built.startOf[0] + 62), built.startOf[0]);
             return built;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BuiltCompoundFile built = c.make();
        CompoundReadWork work;
        const auto read = ReadCompoundStreams(built.bytes, &work);
        ASSERT_TRUE(read.has_value());
        EXPECT_LE(work.sectors, 2 * built.Sectors() + 1);
        // Mini sectors are 64 bytes, so the file's size over 64 is more than it can hold. The
        // limit grows with the file, not with the number of entries.
        EXPECT_LE(work.miniSectors, 2 * (built.bytes.size() / 64) + 1);
        std::size_t held = 0;
        for (const CompoundStream& stream : *read) {
            held += stream.bytes.size();
        }
        // Copying the 1 MiB chain once for each of 4,000 entries would hold nearly 4 GiB.
        EXPECT_LE(held, 2 * built.bytes.size());
        EXPECT_FALSE(read->empty());  // what came before the sharing is still read
    }
}

TEST(JumpList, GivesTheShortcutsAndNotTheListsBookkeeping) {
    // The length 20 has to be given: without it the string would end at the first zero byte, after
    // one character.
    const std::string header(
        "\x4C\x00\x00\x00\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 20);
    const std::string first = header + std::string(200, '\x01');
    const std::string second = header + std::string(5000, '\x02');  // outside the mini stream
    // DestList holds a shortcut-like start too: it is the list's own, never a shortcut.
    const BuiltCompoundFile file = BuildCompoundFile({{"DestList", first},
                                                      {"1", first},
                                                      {"2", "not a shortcut at all"},
                                                      {"3", header},  // header cut short
                                                      {"a", second}});
    const std::vector<std::string> links = JumpListLinks(file.bytes);
    // Two of the five streams count. DestList has the same bytes as "1" and is left out by its
    // name; "3" has the right start but nothing after it.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_TRUE(links[0] == first);
    EXPECT_TRUE(links[1] == second);

    EXPECT_TRUE(JumpListLinks("").empty());
    // A bare shortcut is not a compound file, so it gives no links, though IsShellLink accepts the
    // same bytes.
    EXPECT_TRUE(JumpListLinks(first).empty());
    EXPECT_TRUE(IsShellLink(first));
    EXPECT_FALSE(IsShellLink(header));
}

}  // namespace

#pragma once
// The streams of a compound file (the structured storage format of OLE: a small file system of
// fixed-size sectors, chained by an allocation table, with a directory of named streams). Read
// only, from bytes that may be damaged or made to harm: every sector number, chain and size is
// checked against the file before it is followed, a chain that loops ends as soon as it comes
// back, what the streams add up to is bounded, and so is the reading of the whole file. A stream
// that cannot be read whole is left out; a file whose header, allocation table or directory cannot
// be read gives nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CompoundStream {
    std::string name;   // UTF-8, as the directory spells it
    std::string bytes;  // the whole stream
};

// Most bytes all streams together may come to, so a file whose streams share sectors cannot
// make the reader hold far more than it is.
inline constexpr std::size_t kCompoundStreamsLimit = 64 * 1024 * 1024;

// The reader's work, counted: the sectors and mini sectors it took from the file. A sound file
// has each belong to one chain; the reader goes through no sector more than twice in all, so
// its work grows with the file's size, however the file is made.
struct CompoundReadWork {
    std::size_t sectors = 0;
    std::size_t miniSectors = 0;
};

// Every stream in the file, in the directory's order, whatever storage holds it; nothing when the
// bytes are not a compound file that can be read. A file whose chains would take the reader
// through its sectors more than twice gives the streams read until then.
std::optional<std::vector<CompoundStream>> ReadCompoundStreams(std::string_view file,
                                                               CompoundReadWork* work = nullptr);

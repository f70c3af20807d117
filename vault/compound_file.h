#pragma once
// The streams of a compound file (the structured storage format of OLE: a small file system of
// fixed-size sectors, chained by an allocation table, with a directory of named streams). Read
// only, from bytes that may be damaged or made to harm: every sector number, chain and size is
// checked against the file before it is followed, a chain that loops ends, and what the streams
// add up to is bounded. A stream that cannot be read whole is left out; a file whose header,
// allocation table or directory cannot be read gives nothing.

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

// Every stream in the file, in the directory's order, whatever storage holds it; nothing when the
// bytes are not a compound file that can be read.
std::optional<std::vector<CompoundStream>> ReadCompoundStreams(std::string_view file);

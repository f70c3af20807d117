/*
 * Picks the shell links out of a jump list's compound file by testing how each stream begins,
 * without interpreting the links further.
 */
#include "exposure/jump_list.h"

#include "exposure/compound_file.h"

namespace {

// A shell link's header: its size (0x4C) and CLSID_ShellLink, as they lie in the file.
constexpr std::string_view kLinkHeader(
    "\x4C\x00\x00\x00\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46",
    20);
constexpr std::size_t kLinkHeaderSize = 0x4C;

}  // namespace

bool IsShellLink(std::string_view bytes) {
    // All 76 header bytes must be present though only the first 20 are compared, so a stream cut
    // off inside its header is refused.
    return bytes.size() >= kLinkHeaderSize && bytes.substr(0, kLinkHeader.size()) == kLinkHeader;
}

std::vector<std::string> JumpListLinks(std::string_view file) {
    std::vector<std::string> links;
    auto streams = ReadCompoundStreams(file);
    if (!streams) {
        return links;
    }
    for (CompoundStream& stream : *streams) {
        if (stream.name != "DestList" && IsShellLink(stream.bytes)) {
            links.push_back(std::move(stream.bytes));
        }
    }
    return links;
}

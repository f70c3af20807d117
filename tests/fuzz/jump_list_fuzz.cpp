// The compound file and jump list readers on arbitrary bytes: nothing may crash or read past the
// input; the reader goes through no more than twice the file's sectors; what the streams add up
// to stays within the limit; only shortcuts come out as links; and streams read from a file,
// written into a well-formed file again, read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exposure/compound_file.h"
#include "exposure/jump_list.h"
#include "tests/support/compound_file_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CompoundReadWork work;
    const auto streams = ReadCompoundStreams(bytes, &work);
    // Sectors of 512 bytes at the least, mini sectors of 64: twice the file's of each, at most.
    if (work.sectors > 2 * (size / 512 + 1) + 1 || work.miniSectors > 2 * (size / 64) + 1) {
        std::abort();
    }
    for (const std::string& link : JumpListLinks(bytes)) {
        if (!IsShellLink(link)) {
            std::abort();
        }
    }
    if (!streams) {
        return 0;
    }
    std::size_t total = 0;
    for (const CompoundStream& stream : *streams) {
        total += stream.bytes.size();
    }
    if (total > kCompoundStreamsLimit) {
        std::abort();
    }
    if (total > (1 << 20)) {
        return 0;  // rewriting that much would only slow the search down
    }
    const std::vector<CompoundStream>& named = *streams;
    const auto again = ReadCompoundStreams(BuildCompoundFile(named).bytes);
    if (!again || again->size() != named.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < named.size(); ++i) {
        if ((*again)[i].bytes != named[i].bytes) {
            std::abort();
        }
    }
    return 0;
}

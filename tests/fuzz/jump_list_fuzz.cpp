// The compound file and jump list readers on arbitrary bytes: nothing may crash or read past the
// input; what the streams add up to stays within the limit; only shortcuts come out as links; and
// streams read from a file, written into a well-formed file again, read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tests/support/compound_file_builder.h"
#include "vault/compound_file.h"
#include "vault/jump_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto streams = ReadCompoundStreams(bytes);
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

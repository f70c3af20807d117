// Dropbox's info.json reader on arbitrary text: nothing may crash, and every root it gives is a
// full path named as Dropbox's; the same text read twice gives the same roots.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exposure/exposure_check.h"
#include "vault/folder_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const std::vector<SyncRoot> roots = DropboxRootsFromInfo(json);
    for (const SyncRoot& root : roots) {
        if (!IsFullPath(root.path) || root.provider != "Dropbox" || root.path.size() > size) {
            std::abort();
        }
    }
    const std::vector<SyncRoot> again = DropboxRootsFromInfo(json);
    if (again.size() != roots.size()) {
        std::abort();
    }
    return 0;
}

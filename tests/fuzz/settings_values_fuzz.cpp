// The settings values the program reads back from the registry, on arbitrary text: the window's
// placement, the column widths, the folders not asked about, and a check box's value. Nothing
// may crash; what a reader takes, its writer writes back to read the same; the folders not asked
// about keep each folder once and lose those taken out.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exposure/exposure_lookout.h"
#include "protect/setting_rules.h"
#include "shell/window/window_geometry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto geometry = ParseWindowGeometry(text)) {
        const auto again = ParseWindowGeometry(FormatWindowGeometry(*geometry));
        if (!again || FormatWindowGeometry(*again) != FormatWindowGeometry(*geometry)) {
            std::abort();
        }
    }
    if (const auto widths = ParseColumnWidths(text)) {
        const auto again = ParseColumnWidths(FormatColumnWidths(*widths));
        if (!again || again->folder != widths->folder || again->status != widths->status) {
            std::abort();
        }
    }
    (void)ReadsAsOne(text);

    // The stored folders, with the first of them added again and taken out.
    const NotAskedAbout stored(text);
    const std::string folder(text.substr(0, text.find('|')));
    const std::string added = WithNotAskedAbout(text, {folder});
    const bool storable = !folder.empty();
    if (storable && !NotAskedAbout(added).Holds(folder)) {
        std::abort();
    }
    if (storable && stored.Holds(folder) && added.size() > text.size() + 1) {
        std::abort();  // a folder held already is not added twice
    }
    if (NotAskedAbout(WithoutNotAskedAbout(added, {folder})).Holds(folder) && storable) {
        std::abort();
    }
    return 0;
}

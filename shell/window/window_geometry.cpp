/*
 * Converts window placement and column widths to and from comma-separated text, and rescales a
 * placement between DPI values. The parsers accept the whole text or nothing: a malformed, surplus
 * or out-of-range number gives nullopt, so a caller never gets a partly filled result.
 */
#include "shell/window/window_geometry.h"

#include <charconv>

std::string FormatWindowGeometry(const WindowGeometry& geometry) {
    std::string text = std::to_string(geometry.left) + "," + std::to_string(geometry.top) + "," +
                       std::to_string(geometry.right) + "," + std::to_string(geometry.bottom) +
                       (geometry.maximised ? ",1" : ",0");
    // An unknown DPI is left out, giving five numbers such as "100,50,900,650,0"; the parser reads
    // that form back as DPI 0.
    if (geometry.dpi > 0) {
        text += ',';
        text += std::to_string(geometry.dpi);
    }
    return text;
}

std::optional<WindowGeometry> ParseWindowGeometry(std::string_view text) {
    constexpr int kLeastDpi = 48;
    constexpr int kMostDpi = 1536;
    int values[6] = {};
    int count = 0;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (;;) {
        // Checked before the next number is read, since values[6] would lie outside the array.
        if (count == 6) {
            return std::nullopt;  // a seventh number, or a comma after the sixth
        }
        // from_chars skips no leading spaces and reports a number too large for int as an error,
        // so both are refused.
        const auto [next, error] = std::from_chars(at, end, values[count]);
        if (error != std::errc()) {
            return std::nullopt;
        }
        ++count;
        if (next == end) {
            break;
        }
        if (*next != ',') {
            return std::nullopt;
        }
        at = next + 1;
    }
    // Right must exceed left and bottom exceed top, but negative coordinates pass: a monitor left
    // of the primary one has them.
    if (count < 5 || values[2] <= values[0] || values[3] <= values[1] ||
        (values[4] != 0 && values[4] != 1) ||
        (count == 6 && (values[5] < kLeastDpi || values[5] > kMostDpi))) {
        return std::nullopt;
    }
    return WindowGeometry{values[0], values[1],      values[2],
                          values[3], values[4] == 1, count == 6 ? values[5] : 0};
}

WindowGeometry GeometryAtDpi(const WindowGeometry& saved, int dpi) {
    // Without two known, different DPI values there is no ratio to apply, so the placement is
    // returned as saved, its DPI included.
    if (saved.dpi <= 0 || dpi <= 0 || saved.dpi == dpi) {
        return saved;
    }
    const auto scale = [&](int pixels) {
        // Widened before multiplying so the product cannot overflow int. From 96 to 144 DPI, 101
        // gives 14544, plus 48 is 14592, divided by 96 is 152; -101 gives -152.
        const long long scaled = static_cast<long long>(pixels) * dpi;
        // Rounded half away from zero, as the system's MulDiv does.
        return static_cast<int>((scaled + (scaled < 0 ? -saved.dpi : saved.dpi) / 2) / saved.dpi);
    };
    return {scale(saved.left),   scale(saved.top), scale(saved.right),
            scale(saved.bottom), saved.maximised,  dpi};
}

std::string FormatColumnWidths(const ColumnWidths& widths) {
    return std::to_string(widths.folder) + "," + std::to_string(widths.status);
}

std::optional<ColumnWidths> ParseColumnWidths(std::string_view text) {
    // There are 1440 twips to an inch, so a column may be up to 100 inches wide.
    constexpr int kMostTwips = 100 * 1440;
    int values[2] = {};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (int i = 0; i < 2; ++i) {
        const auto [next, error] = std::from_chars(at, end, values[i]);
        // The first number must be followed by a comma and the second by the end of the text:
        // "200,90" passes, "200" and "200,90," do not. The end is tested before *next is read.
        if (error != std::errc() || (i == 0 ? (next == end || *next != ',') : next != end) ||
            values[i] < 0 || values[i] > kMostTwips) {
            return std::nullopt;
        }
        at = next + 1;
    }
    return ColumnWidths{values[0], values[1]};
}

/*
 * Folds UTF-8 text to capitals, so that comparing and searching become plain byte operations.
 * FoldCase converts ASCII directly and passes the rest through DecodeAt to UpperCaseOf, which
 * searches a table of ranges. The two comparisons fold both their arguments anew at each call.
 */
#include "platform/case_fold.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/utf8.h"

namespace {

struct CaseRange {
    std::uint16_t first;
    std::uint16_t last;
    std::int32_t delta;
    std::uint16_t stride;
};

// Must be sorted by `first` and free of overlaps: UpperCaseOf looks at one range only, the last
// that starts at or before the code.
constexpr CaseRange kUpperCase[] = {
#include "platform/upper_case_table.inc"
};

// The code point starting at `at`, and its length in bytes; a byte that starts no UTF-8
// sequence is taken alone, unchanged (length 1, no code point).
struct Decoded {
    char32_t code;
    std::size_t length;
    bool valid;
};

Decoded DecodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {0, 1, false};
    }
    if (at + length > text.size()) {
        return {0, 1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        // A broken sequence gives up its lead byte alone, so decoding resumes at the very next
        // byte and swallows no character after it.
        if ((byte(at + i) & 0xC0) != 0x80) {
            return {0, 1, false};
        }
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    return {code, length, true};
}

}  // namespace

char32_t UpperCaseOf(char32_t code) {
    if (code > 0xFFFF) {
        return code;
    }
    const auto after = std::upper_bound(
        std::begin(kUpperCase), std::end(kUpperCase), code,
        [](char32_t value, const CaseRange& range) { return value < range.first; });
    if (after == std::begin(kUpperCase)) {
        return code;
    }
    const CaseRange& range = *std::prev(after);
    // The stride serves blocks where capitals and small letters alternate. In a range from 0x101
    // with stride 2 and delta -1, 0x103 becomes 0x102, while 0x102 leaves remainder 1 and stays.
    if (code > range.last || (code - range.first) % range.stride != 0) {
        return code;
    }
    return static_cast<char32_t>(static_cast<std::int32_t>(code) + range.delta);
}

std::string FoldCase(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {  // the usual case, quickly
            folded.push_back(lead >= 'a' && lead <= 'z' ? static_cast<char>(lead - 'a' + 'A')
                                                        : static_cast<char>(lead));
            ++at;
            continue;
        }
        const Decoded decoded = DecodeAt(utf8, at);
        const char32_t upper = decoded.valid ? UpperCaseOf(decoded.code) : decoded.code;
        if (!decoded.valid || upper == decoded.code) {
            folded.append(utf8.substr(at, decoded.length));  // as it stands, byte for byte
        } else {
            // The capital may take a different number of bytes than the letter, so `at` moves by
            // the length decoded, not the length written.
            AppendUtf8(folded, upper);
        }
        at += decoded.length;
    }
    return folded;
}

bool SameIgnoringCase(std::string_view text, std::string_view other) {
    return FoldCase(text) == FoldCase(other);
}

// An empty `part` is found in any text.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return FoldCase(text).find(FoldCase(part)) != std::string::npos;
}

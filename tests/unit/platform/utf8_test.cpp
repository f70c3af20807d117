#include "platform/utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, EachCodePointTakesItsOwnLengthAndWhatIsNoCharacterBecomesTheReplacement) {
    struct Case {
        std::uint32_t code;
        const char* utf8;
    };
    const Case cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xDC, "\xC3\x9C"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x2602, "\xE2\x98\x82"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F4C1, "\xF0\x9F\x93\x81"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},  // a surrogate alone
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},  // past Unicode
    };
    for (const Case& c : cases) {
        std::string text = "x";
        AppendUtf8(text, c.code);
        EXPECT_EQ(text, std::string("x") + c.utf8) << std::hex << c.code;
    }
}

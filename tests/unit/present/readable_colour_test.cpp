#include "present/readable_colour.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

}  // namespace

TEST(ReadableColour, ContrastIsMeasuredAsTheAccessibilityRulesDo) {
    struct Case {
        std::uint32_t first, second;
        double ratio;
    };
    const Case cases[] = {
        {Rgb(0, 0, 0), Rgb(255, 255, 255), 21.0},
        {Rgb(255, 255, 255), Rgb(0, 0, 0), 21.0},  // either way round
        {Rgb(119, 119, 119), Rgb(255, 255, 255), 4.48},
        {Rgb(118, 118, 118), Rgb(255, 255, 255), 4.54},
        {Rgb(170, 170, 170), Rgb(255, 255, 255), 2.32},  // the light grey of a faint hint
        {Rgb(12, 34, 56), Rgb(12, 34, 56), 1.0},
        {Rgb(255, 0, 0), Rgb(255, 255, 255), 4.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.first, c.second), c.ratio, 0.01)
            << std::hex << c.first << " on " << c.second;
    }
}

TEST(ReadableColour, ASofterColourStandsOnlyWhereItReads) {
    const std::uint32_t white = Rgb(255, 255, 255);
    const std::uint32_t black = Rgb(0, 0, 0);
    EXPECT_EQ(ReadableColour(Rgb(109, 109, 109), black, white), Rgb(109, 109, 109));
    EXPECT_EQ(ReadableColour(Rgb(170, 170, 170), black, white), black);
    // High contrast black: grey text on black reads, dark grey does not.
    EXPECT_EQ(ReadableColour(Rgb(170, 170, 170), white, black), Rgb(170, 170, 170));
    EXPECT_EQ(ReadableColour(Rgb(64, 64, 64), white, black), white);
}

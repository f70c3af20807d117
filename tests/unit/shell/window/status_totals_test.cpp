/*
 * Pins the exact wording of three formatters that turn folder counts into text: the totals, the
 * totals under a filter and the bare count of what is shown. Each takes the thousands separator as
 * an argument, so a comma, a dot or nothing at all can be tried.
 */
#include "shell/window/status_totals.h"

#include <gtest/gtest.h>

TEST(StatusTotals, CountsWithTheUsersDigitGroups) {
    struct Case {
        std::size_t folders;
        std::size_t hidden;
        const char* thousands;
        const char* expected;
    };
    // The noun follows the folder count and is singular for 1 alone, so 0 still reads "0 folders".
    // Digits are grouped from the right: 1234567 with a dot gives 1.234.567, while 999 gets no
    // separator.
    const Case cases[] = {
        {0, 0, ",", "0 folders, 0 hidden"},
        {1, 0, ",", "1 folder, 0 hidden"},
        {1, 1, ",", "1 folder, 1 hidden"},
        {999, 12, ",", "999 folders, 12 hidden"},
        {2006, 1434, ",", "2,006 folders, 1,434 hidden"},
        {1234567, 1000, ".", "1.234.567 folders, 1.000 hidden"},
        {100000, 0, "\xC2\xA0",
         "100\xC2\xA0"
         "000 folders, 0 hidden"},  // a no-break space
        {12345, 0, "", "12345 folders, 0 hidden"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatListTotals(c.folders, c.hidden, c.thousands), c.expected) << c.expected;
    }
}

TEST(StatusTotals, SayHowManyTheFilterShowsOfAll) {
    EXPECT_EQ(FormatFilteredTotals(12, 2006, 1434, ","),
              "Filter: 12 of 2,006 folders, 1,434 hidden");
    // The noun agrees with the total, not with the shown count: 0 of 1 gives "folder".
    EXPECT_EQ(FormatFilteredTotals(0, 1, 0, ","), "Filter: 0 of 1 folder, 0 hidden");
    EXPECT_EQ(FormatFilteredTotals(1500, 1500, 0, "."), "Filter: 1.500 of 1.500 folders, 0 hidden");
}

TEST(StatusTotals, TheFiltersCountSaysHowManyOfAllItShows) {
    struct Case {
        std::size_t shown, folders;
        const char* thousands;
        const char* expected;
    };
    const Case cases[] = {
        {4, 30, ",", "4 of 30 folders"},
        {0, 1, ",", "0 of 1 folder"},
        {1, 1, ",", "1 of 1 folder"},
        {1234, 10000, ".", "1.234 of 10.000 folders"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatShownCount(c.shown, c.folders, c.thousands), c.expected);
    }
}

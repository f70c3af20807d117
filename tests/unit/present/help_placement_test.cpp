#include "present/help_placement.h"

#include <gtest/gtest.h>

TEST(HelpPlacement, TheHelpGoesBesideTheWindowAsTheScreenAllows) {
    const PixelRect work{0, 0, 1280, 860};
    struct Case {
        const char* name;
        PixelRect owner;
        int width, height;
        PixelRect expected;
    };
    const Case cases[] = {
        {"room on the right", {100, 50, 600, 550}, 600, 500, {600, 50, 1200, 550}},
        {"room on the left only", {700, 50, 1200, 550}, 600, 500, {100, 50, 700, 550}},
        // Neither side holds it: narrowed to the wider side's room.
        {"narrowed to the right's room", {10, 50, 675, 600}, 800, 600, {675, 50, 1280, 650}},
        {"narrowed to the left's room", {600, 50, 1270, 600}, 800, 600, {0, 50, 600, 650}},
        // No side has the least width: it overlaps the window's edge, the least it must.
        {"no room at all", {0, 0, 1280, 860}, 800, 600, {880, 0, 1280, 600}},
        // Kept on the work area: a window low on the screen.
        {"low window", {100, 500, 600, 850}, 600, 500, {600, 360, 1200, 860}},
        {"larger than the screen", {0, 0, 100, 100}, 2000, 2000, {100, 0, 1280, 860}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelRect placed = PlaceBeside(c.owner, c.width, c.height, work, 400);
        EXPECT_EQ(placed, c.expected)
            << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
        EXPECT_GE(placed.left, work.left);
        EXPECT_LE(placed.right, work.right);
        EXPECT_GE(placed.top, work.top);
        EXPECT_LE(placed.bottom, work.bottom);
    }
}

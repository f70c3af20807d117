#include "present/menu_access_keys.h"

#include <gtest/gtest.h>

TEST(MenuAccessKeys, ItemsWithoutAMarkedKeyAnswerToTheirFirstFreeLetter) {
    const std::vector<std::u16string> file = {u"&Add Folder",
                                              u"&Remove Selected Folders",
                                              u"R&emove All Folders",
                                              u"&Undo Remove",
                                              u"",
                                              u"Find &Hidden Folders...",
                                              u"",
                                              u"Exit"};
    const std::vector<std::u16string> action = {u"&Show Selected Folders",
                                                u"Show &All Folders",
                                                u"",
                                                u"&Hide Selected Folders",
                                                u"Hide All &Folders",
                                                u"",
                                                u"Select All",
                                                u"Deselect All"};
    struct Case {
        const std::vector<std::u16string>* menu;
        char16_t key;
        int expected;
    };
    const Case cases[] = {
        {&file, u'x', 7},    // E is R&emove's: Exit takes its next letter
        {&file, u'X', 7},    // either case
        {&file, u'e', -1},   // a marked key is the system's to handle
        {&file, u'i', -1},   // Exit's letter is X, not any later one
        {&action, u'e', 6},  // Select All: S is &Show's
        {&action, u'd', 7},  // Deselect All
        {&action, u'l', -1}, {&action, u'\0', -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImpliedAccessKeyItem(*c.menu, c.key), c.expected) << static_cast<int>(c.key);
    }
    EXPECT_EQ(ImpliedAccessKeyItem({u"View Options"}, u'v'), 0);
    EXPECT_EQ(ImpliedAccessKeyItem({u"About This Software"}, u'A'), 0);
    EXPECT_EQ(ImpliedAccessKeyItem({u"Fish && Chips", u"&Fork"}, u'i'), 0);  // && is no mark
    EXPECT_EQ(ImpliedAccessKeyItem({}, u'a'), -1);
}

TEST(MenuAccessKeys, TheImpliedLetterIsFoundWhereItStandsToBeDrawn) {
    const std::vector<std::u16string> file = {u"&Add Folder", u"R&emove All Folders", u"",
                                              u"Exit\tAlt+F4"};
    struct Case {
        std::size_t item;
        int position;
    };
    const Case cases[] = {
        {0, -1},  // its own mark
        {2, -1},  // a separator
        {3, 1},   // "Exit": E is taken, X it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImpliedAccessKeyPosition(file, c.item), c.position) << c.item;
    }
    EXPECT_EQ(ImpliedAccessKeyPosition({u"Select All"}, 0), 0);
    EXPECT_EQ(ImpliedAccessKeyPosition({u"&Sel", u"Select All"}, 1), 1);
    EXPECT_EQ(ImpliedAccessKeyPosition({u"&Ab", u"&Bc", u"AB\tCtrl"}, 2), -1);  // none left
    EXPECT_EQ(ImpliedAccessKeyPosition(file, 9), -1);
}

TEST(MenuAccessKeys, ControlsTakeTheFirstLetterTheMenuBarAndEarlierControlsLeave) {
    struct Case {
        const char* name;
        std::vector<std::u16string> captions;
        std::u16string taken;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // The main window's buttons beside a menu bar of F, A, O, H and B.
        {"main buttons",
         {u"Add", u"Remove", u"Hide", u"Show", u"Options", u"Visit www.murkwell.example"},
         u"FAOHB",
         {1, 0, 1, 0, 1, 0}},  // D, R, I, S, P, V
        {"letters of either case are one", {u"ok", u"OK"}, u"", {0, 1}},
        {"digits count, spaces and marks do not", {u" 2 go", u"-x"}, u"", {1, 1}},
        {"none left", {u"ab", u"AB", u"b"}, u"", {0, 1, -1}},
        {"nothing", {}, u"F", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseAccessKeys(c.captions, c.taken), c.expected) << c.name;
    }
}

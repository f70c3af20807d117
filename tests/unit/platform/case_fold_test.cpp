// The one way paths are compared without regard to case: as the file system does, every letter
// of the Basic Multilingual Plane by its capital, one UTF-16 unit at a time.

#include "platform/case_fold.h"

#include <gtest/gtest.h>

TEST(CaseFold, LettersBeyondAsciiFoldAsTheFileSystemFoldsThem) {
    struct Case {
        const char* what;
        std::string one;
        std::string other;
        bool same;
    };
    // Where the ASCII folds the program had before said "different" and the file system says
    // "the same name", and where both say different.
    const Case cases[] = {
        {"ASCII letters", "C:\\Users\\ann", "c:\\USERS\\ANN", true},
        {"a-umlaut", "C:\\\xC3\x84rger", "c:\\\xC3\xA4rger", true},  // Ä ä
        {"Cyrillic", "D:\\\xD0\x94\xD0\xB5\xD0\xBB\xD0\xB0", "d:\\\xD0\xB4\xD0\x95\xD0\x9B\xD0\x90",
         true},                                               // Дела ДЕЛА
        {"Greek small sigma", "\xCF\x83", "\xCE\xA3", true},  // σ Σ
        // Letters whose capital has another small letter: the system keeps them apart.
        {"Greek final sigma", "\xCF\x82", "\xCE\xA3", false},       // ς Σ
        {"dotless i", "C:\\W\xC4\xB1ndows", "C:\\WINDOWS", false},  // ı I
        {"micro sign", "\xC2\xB5", "\xCE\x9C", false},              // µ Μ
        {"sharp s has no capital of its own",
         "Stra\xC3\x9F"
         "e",
         "STRASSE", false},
        {"accents are not dropped", "Caf\xC3\xA9", "Cafe", false},
        {"a letter past the plane stays", "\xF0\x90\x90\xA8", "\xF0\x90\x90\x80", false},  // 𐐨 𐐀
        {"bytes that are not UTF-8 stay", "C:\\\xFF\xFE", "c:\\\xFF\xFE", true},
        {"different names", "C:\\Photos", "C:\\Photos 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SameIgnoringCase(c.one, c.other), c.same);
    }
    EXPECT_EQ(FoldCase("C:\\\xFF\xFE-x"), "C:\\\xFF\xFE-X");  // kept byte for byte
    EXPECT_TRUE(ContainsIgnoringCase("C:\\Program Files\\\xC3\x84pp", "\\program files\\\xC3\xA4"));
    EXPECT_EQ(UpperCaseOf(U'a'), U'A');
    EXPECT_EQ(UpperCaseOf(U'\u00FF'), U'\u0178');  // ÿ Ÿ
    EXPECT_EQ(UpperCaseOf(U'1'), U'1');
}

/*
 * Checks against the running system that several spellings of one folder come out as a single
 * path, and that the program's folding of letters agrees with the system's. The first test makes
 * real folders, because a short name exists only for something on disk; the second compares the
 * two foldings one code unit at a time.
 */
#include "shell/window/path_rules_win.h"

#include <gtest/gtest.h>

#include "platform/case_fold.h"
#include "platform/text_win.h"
#include "tests/win/test_folder.h"

TEST(Win32PathRules, ShortAndOddSpellingsResolveToTheFullLongPath) {
    TestFolder folder;
    folder.MakeFolder(L"\u00c4rger mit langem Namen");
    folder.MakeFolder(L"\u00c4rger mit langem Namen\\App");
    const std::wstring longPath = folder.PathOf(L"\u00c4rger mit langem Namen\\App");
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_GT(::GetShortPathNameW(longPath.c_str(), shortPath, MAX_PATH), 0u);
    // Where the volume keeps no short names the call returns the long path, and the loop below
    // would prove nothing about them.
    ASSERT_NE(std::wstring(shortPath), longPath);

    Win32PathRules rules;
    const std::string expected = Narrow(longPath);
    for (const std::wstring& spelling :
         {std::wstring(shortPath), longPath + L"\\", longPath + L"\\..\\App", longPath}) {
        EXPECT_EQ(rules.CanonicalPath(Narrow(spelling)), expected) << Narrow(spelling);
    }
    // A drive's root keeps its backslash: "C:" alone means the current folder on that drive.
    EXPECT_EQ(rules.CanonicalPath("C:\\"), "C:\\");
}

// The program's one fold of letters is the system's: every unit of the Basic Multilingual Plane
// folds to what the system's own upper-case table gives it.
TEST(CaseFold, EveryLetterFoldsAsTheSystemFoldsIt) {
    std::wstring differing;
    for (unsigned code = 1; code <= 0xFFFF; ++code) {
        // Halves of surrogate pairs are not letters on their own.
        if (code >= 0xD800 && code <= 0xDFFF) {
            continue;
        }
        wchar_t system = static_cast<wchar_t>(code);
        ::CharUpperBuffW(&system, 1);
        if (static_cast<unsigned>(system) != static_cast<unsigned>(UpperCaseOf(code)) &&
            differing.size() < 200) {
            differing += L"U+" + std::to_wstring(code) + L" ";
        }
    }
    EXPECT_EQ(differing, L"");
}

/*
 * Tests the text filter that narrows the folder list and the question asked when ticked folders
 * are out of view. SetText stores the text to look for, and Apply then goes through the model's
 * rows and records which ones match. After that, RowAt leads from a shown place to a model row and
 * ShownPlaceOf leads back. Apply has to run again whenever the text or the rows change, because
 * the recorded rows are model indexes.
 */
#include "shell/list/row_filter.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

namespace {

// Folds byte by byte, without decoding UTF-8, which is enough for the ASCII paths used here. The
// cast to unsigned char keeps bytes above 127 from reaching towlower as negative values.
std::wstring Lowered(const std::string& text) {
    std::wstring folded;
    for (const char c : text) {
        folded.push_back(static_cast<wchar_t>(std::towlower(static_cast<unsigned char>(c))));
    }
    return folded;
}

FolderRowModel Rows(const std::vector<std::string>& paths) {
    // The model's keys are folded by the same function the filters are given, so both treat case
    // alike.
    FolderRowModel rows(
        {Lowered, [](const std::wstring& a, const std::wstring& b) { return a.compare(b); }});
    for (const std::string& path : paths) {
        rows.Append({path, "Visible"});
    }
    return rows;
}

// Lists the model rows in the order shown. The filter needs the total because without a text it
// shows every row.
std::vector<std::size_t> Shown(const RowFilter& filter, std::size_t total) {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < filter.ShownCount(total); ++i) {
        shown.push_back(filter.RowAt(i));
    }
    return shown;
}

}  // namespace

TEST(RowFilter, LetsThroughThePathsHoldingTheTextInAnyCase) {
    const FolderRowModel rows =
        Rows({"C:\\Photos\\2019", "D:\\work", "C:\\Users\\Ann\\photos", "E:\\PHOTOS old", "F:\\"});
    struct Case {
        const char* text;
        std::vector<std::size_t> shown;
    };
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4}},   {"   ", {0, 1, 2, 3, 4}},  // blanks alone filter nothing
        {"photos", {0, 2, 3}},   {"  PHOTOS ", {0, 2, 3}},  // blanks at either end not looked for
        {"photos old", {3}},                                // inner blanks are
        {"\\", {0, 1, 2, 3, 4}}, {"c:\\", {0, 2}},         {"nowhere", {}},
    };
    for (const Case& c : cases) {
        RowFilter filter(Lowered);
        filter.SetText(c.text);
        filter.Apply(rows);
        EXPECT_EQ(Shown(filter, rows.Count()), c.shown) << '"' << c.text << '"';
        // Only a text with something other than blanks counts as an active filter.
        EXPECT_EQ(filter.Active(), std::string(c.text).find_first_not_of(' ') != std::string::npos)
            << '"' << c.text << '"';
    }
}

TEST(RowFilter, MapsShownPlacesToRowsAndBack) {
    FolderRowModel rows = Rows({"C:\\a1", "C:\\b", "C:\\a2", "C:\\c", "C:\\a3"});
    RowFilter filter(Lowered);
    // Places and rows coincide here even though Apply has not been called yet.
    EXPECT_EQ(filter.ShownPlaceOf(3), 3);  // no text: every row where it is
    EXPECT_EQ(filter.RowAt(4), 4u);

    EXPECT_TRUE(filter.SetText("a"));
    EXPECT_FALSE(filter.SetText("A"));  // the same text in another case: nothing to redo
    filter.Apply(rows);
    EXPECT_EQ(filter.ShownCount(rows.Count()), 3u);
    for (std::size_t shown = 0; shown < 3; ++shown) {
        // Rows 0, 2 and 4 hold an "a" and take places 0, 1 and 2; going there and back must return
        // the same place.
        EXPECT_EQ(filter.ShownPlaceOf(filter.RowAt(shown)), static_cast<long>(shown));
    }
    EXPECT_EQ(filter.ShownPlaceOf(1), -1);
    EXPECT_EQ(filter.ShownPlaceOf(3), -1);
    // A row past the end gives -1, just like a row filtered out.
    EXPECT_EQ(filter.ShownPlaceOf(99), -1);

    // Rows that go, come or move are looked at again.
    rows.RemoveRows({0});
    // The model is unsorted, so the new row goes last. The rows are now b, a2, c, a3, A4, and
    // those with an "a" are 1, 3 and 4.
    rows.Append({"C:\\A4", "Hidden"});
    filter.Apply(rows);
    EXPECT_EQ(Shown(filter, rows.Count()), (std::vector<std::size_t>{1, 3, 4}));

    EXPECT_TRUE(filter.SetText(""));
    filter.Apply(rows);
    EXPECT_FALSE(filter.Active());
    EXPECT_EQ(filter.ShownCount(rows.Count()), rows.Count());
}

TEST(RowFilter, TheQuestionSaysHowManyAreOutOfViewAndThatTheyAreActedOn) {
    struct Case {
        const char* verb;
        std::size_t outOfView;
        std::size_t total;
        bool allRows;
        const char* expected;
    };
    // The wording follows the counts: singular for one folder out of view, "None of" when all of
    // several are, and a shorter question when the total is one. With allRows set, the word
    // "ticked" is dropped.
    const Case cases[] = {
        {"Hide", 3, 5, false,
         "3 of the 5 ticked folders are not shown: the filter \"ph\" leaves them out of the "
         "list.\r\n\r\nHide all 5, shown or not?"},
        {"Show", 1, 5, false,
         "1 of the 5 ticked folders is not shown: the filter \"ph\" leaves it out of the "
         "list.\r\n\r\nShow all 5, shown or not?"},
        {"Remove", 1, 1, false,
         "The ticked folder is not shown: the filter \"ph\" leaves it out of the list.\r\n\r\n"
         "Remove it?"},
        {"Hide", 4, 4, false,
         "None of the 4 ticked folders is shown: the filter \"ph\" leaves them out of the "
         "list.\r\n\r\nHide all 4?"},
        {"Hide", 1990, 2006, true,
         "1990 of the 2006 folders are not shown: the filter \"ph\" leaves them out of the "
         "list.\r\n\r\nHide all 2006, shown or not?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilteredOutQuestion(c.verb, c.outOfView, c.total, c.allRows, "ph"), c.expected);
    }
}

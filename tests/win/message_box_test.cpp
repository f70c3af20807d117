// The program's message boxes: a question whose buttons are named for what they do, plain and
// in the skin (whose font is not the one the system laid the buttons out for).

#include <gtest/gtest.h>

#include "platform/message_box_win.h"
#include "present/program_look_win.h"
#include "present/skin_win.h"
#include "tests/win/message_box_watcher.h"

TEST(MessageBoxPrompter, NamedButtonsSayWhatTheyDoWholeAndGiveTheirAnswer) {
    struct Case {
        std::vector<std::string> names;
        int pressed;
    };
    // The last names are far longer than any button the system makes: the buttons grow.
    const Case cases[] = {
        {{"&Hide", "&Always Hide", "Cancel"}, IDYES},
        {{"&Hide", "&Always Hide", "Cancel"}, IDNO},
        {{"&Hide", "&Always Hide", "Cancel"}, IDCANCEL},
        {{"Hide &these folders now", "Hide them and &never ask again", "Leave them as they are"},
         IDNO},
    };
    ProgramLook look(true);
    // As the program asks: over a window of its own, the box centred on it.
    const HWND owner = ::CreateWindowExW(0, L"STATIC", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                         100, 100, 640, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    for (const bool skinned : {false, true}) {
        if (skinned) {
            look.Start();
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.names[1] + " " + std::to_string(c.pressed) +
                         (skinned ? " skinned" : ""));
            const std::vector<std::string>& names = c.names;
            MessageBoxWatcher watcher({c.pressed});
            MessageBoxPrompter prompter(owner);
            EXPECT_EQ(prompter.AskNamed("Hide them all the same?", "Murkwell Demo",
                                        PromptIcon::Warning, names),
                      c.pressed);
            const auto seen = watcher.Seen();
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].text, "Hide them all the same?");
            EXPECT_EQ(seen[0].buttons, names);
            EXPECT_TRUE(seen[0].buttonsFit);
        }
        if (skinned) {
            look.Stop();
        }
    }
    // The names are this question's alone: the next box has the system's own.
    MessageBoxWatcher watcher({IDNO});
    MessageBoxPrompter prompter(owner);
    EXPECT_EQ(prompter.Ask("Really?", "Murkwell Demo", PromptButtons::YesNo, PromptIcon::Question),
              PromptAnswer::No);
    ASSERT_EQ(watcher.Seen().size(), 1u);
    EXPECT_EQ(watcher.Seen()[0].buttons, (std::vector<std::string>{"&Yes", "&No"}));
    ::DestroyWindow(owner);
}

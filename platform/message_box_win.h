#pragma once
// Real modal message boxes for the logic's questions.

#include <windows.h>

#include <string>
#include <vector>

#include "platform/prompter.h"

class MessageBoxPrompter final : public Prompter {
public:
    explicit MessageBoxPrompter(HWND owner = nullptr) : m_owner(owner) {}
    void SetOwner(HWND owner) { m_owner = owner; }
    HWND Owner() const { return m_owner; }

    PromptAnswer Ask(const std::string& text,
                     const std::string& title,
                     PromptButtons buttons,
                     PromptIcon icon) override;

    // A question of three choices whose buttons say what they do: `names` (three, "&" before an
    // access key) replace Yes, No and Cancel in that order. Gives IDYES, IDNO or IDCANCEL
    // (also for a box closed without a button).
    int AskNamed(const std::string& text,
                 const std::string& title,
                 PromptIcon icon,
                 const std::vector<std::string>& names);

    // Closes every box this thread shows, innermost first, each with the answer a box gets
    // when no one is there to answer it (UnansweredAnswer): the person has walked away, and
    // what waits behind a question must not wait for ever. Each closes once control is back in
    // its own loop. The number of boxes closed.
    static int AnswerOpenBoxesForNoOne();

private:
    // `unanswered`: the button that closes the box when no one is there to answer it.
    int Show(const std::string& text, const std::string& title, UINT style, int unanswered);

    HWND m_owner;
};

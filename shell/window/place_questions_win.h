#pragma once
// Hide's questions about a folder's place, asked in the main window: in a box named by the
// program's title while the window shows, never while the program hides itself; the answers
// kept in the user's settings.

#include <windows.h>

#include <string>

#include "exposure/place_questions.h"
#include "platform/message_box_win.h"
#include "protect/settings_store.h"

class WindowPlaceQuestions final : public PlaceQuestions {
public:
    // `appTitle` is read at each question: stealth mode may change it.
    WindowPlaceQuestions(MessageBoxPrompter& prompter,
                         SettingsStore& settings,
                         const std::string& appTitle)
        : m_prompter(prompter), m_settings(settings), m_appTitle(appTitle) {}

    void SetWindow(HWND window) { m_window = window; }

    bool MayAsk() const override;
    PlaceAnswer AskHideAnyway(const std::string& question) override;
    std::string NotAskedAbout() const override;
    void SetNotAskedAbout(const std::string& folders) override;

private:
    MessageBoxPrompter& m_prompter;
    SettingsStore& m_settings;
    const std::string& m_appTitle;
    HWND m_window = nullptr;
};

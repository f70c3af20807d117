/*
 * Joins the hide questions to the message box and the settings store: the box's button id becomes
 * a PlaceAnswer, and the folders not to ask about are read and written as one string under a
 * single key.
 */
#include "shell/window/place_questions_win.h"

#include <iterator>
#include <vector>

#include "exposure/exposure_lookout.h"
#include "protect/settings_keys.h"

// False as well until SetWindow has given a window.
bool WindowPlaceQuestions::MayAsk() const {
    return m_window && ::IsWindowVisible(m_window) != FALSE;
}

PlaceQuestions::PlaceAnswer WindowPlaceQuestions::AskHideAnyway(const std::string& question) {
    const std::vector<std::string> buttons(std::begin(kHideAnywayButtons),
                                           std::end(kHideAnywayButtons));
    // An id other than IDYES or IDNO counts as Cancel, so no unexpected result leads to hiding.
    switch (m_prompter.AskNamed(question, m_appTitle, PromptIcon::Warning, buttons)) {
        case IDYES:
            return PlaceAnswer::Hide;
        case IDNO:
            return PlaceAnswer::AlwaysHide;
        default:
            return PlaceAnswer::Cancel;
    }
}

std::string WindowPlaceQuestions::NotAskedAbout() const {
    return m_settings.Read(settings::kHideWithoutAsking, "");
}

void WindowPlaceQuestions::SetNotAskedAbout(const std::string& folders) {
    m_settings.Write(settings::kHideWithoutAsking, folders);
}

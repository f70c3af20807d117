#pragma once
// What Hide asks the person about the place a folder is in (synced, removable, network), and
// where their answers are kept: the window's side of the look, apart from the look itself
// (ExposureLookout), which only reads the system.

#include <string>

class PlaceQuestions {
public:
    virtual ~PlaceQuestions() = default;
    // Whether a question may be shown now: not while the program hides itself.
    virtual bool MayAsk() const = 0;

    enum class PlaceAnswer { Hide, AlwaysHide, Cancel };
    // The question before Hide, with buttons that say what they do: Hide, Always Hide (hide,
    // and ask no more about these folders' place) and Cancel.
    virtual PlaceAnswer AskHideAnyway(const std::string& question) = 0;
    // The folders the user said to hide without asking about their place again, as stored.
    virtual std::string NotAskedAbout() const = 0;
    virtual void SetNotAskedAbout(const std::string& folders) = 0;
};

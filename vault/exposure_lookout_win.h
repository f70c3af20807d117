#pragma once
// The lookout Hide asks in the window: the system's answers (ExposureProbe), looked at afresh
// for each command, and the Recycle Bin for the Recent folder's shortcuts and nothing else.

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "vault/exposure_lookout.h"
#include "vault/exposure_probe_win.h"

class SystemExposureLookout final : public ExposureLookout {
public:
    // How the window takes part: whether it may show a question now, the question before Hide
    // itself, and where the folders not asked about are kept.
    struct Window {
        std::function<bool()> mayAsk;
        std::function<PlaceAnswer(const std::string& question)> askHideAnyway;
        std::function<std::string()> readNotAskedAbout;
        std::function<void(const std::string&)> writeNotAskedAbout;
    };
    explicit SystemExposureLookout(Window window, ExposureProbe::Places places = {})
        : m_window(std::move(window)), m_places(std::move(places)) {}

    // Reads the Recent folder's shortcuts and the jump lists on a thread of its own, once, so
    // that the first Hide of a run does not wait for them; the next look takes what it read
    // (waiting for the rest, if need be).
    void WarmUp();
    bool WarmingUp() const;

    bool MayAsk() const override { return m_window.mayAsk(); }
    std::vector<Exposure> Check(const std::vector<std::string>& paths) override;
    // Only .lnk files right inside the Recent folder are moved; anything else is refused.
    bool Recycle(const std::vector<std::string>& shortcuts) override;
    PlaceAnswer AskHideAnyway(const std::string& question) override {
        return m_window.askHideAnyway(question);
    }
    std::string NotAskedAbout() const override { return m_window.readNotAskedAbout(); }
    void SetNotAskedAbout(const std::string& folders) override {
        m_window.writeNotAskedAbout(folders);
    }

private:
    Window m_window;
    ExposureProbe::Places m_places;
    ShortcutTargetCache m_shortcuts;  // the Recent folder's shortcuts, read once each
    std::future<ShortcutTargetCache> m_warming;
    bool m_warmedUp = false;
};

#pragma once
// The lookout Hide asks in the window: the system's answers (ExposureProbe), looked at afresh
// for each command, and the Recycle Bin for the Recent folder's shortcuts and nothing else.

#include <functional>
#include <string>
#include <vector>

#include "vault/exposure_lookout.h"
#include "vault/exposure_probe_win.h"

class SystemExposureLookout final : public ExposureLookout {
public:
    // `mayAsk`: whether the window may show a question now.
    SystemExposureLookout(std::function<bool()> mayAsk, ExposureProbe::Places places = {})
        : m_mayAsk(std::move(mayAsk)), m_places(std::move(places)) {}

    bool MayAsk() const override { return m_mayAsk(); }
    std::vector<Exposure> Check(const std::vector<std::string>& paths) override;
    // Only .lnk files right inside the Recent folder are moved; anything else is refused.
    bool Recycle(const std::vector<std::string>& shortcuts) override;

private:
    std::function<bool()> m_mayAsk;
    ExposureProbe::Places m_places;
    ShortcutTargetCache m_shortcuts;  // the Recent folder's shortcuts, read once each
};

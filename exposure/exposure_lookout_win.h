#pragma once
// The lookout Hide asks in the window: the system's answers (ExposureProbe), looked at afresh
// for each command, and the Recycle Bin for the Recent folder's shortcuts and nothing else.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "exposure/exposure_lookout.h"
#include "exposure/exposure_probe_win.h"

class SystemExposureLookout final : public ExposureLookout {
public:
    // How long the window's thread waits for a look at what other programs keep.
    static constexpr std::chrono::milliseconds kLookWaitsAtMost{200};

    explicit SystemExposureLookout(ExposureProbe::Places places = {})
        : m_places(std::move(places)) {}

    // Reads the Recent folder's shortcuts and the jump lists on a thread of its own, once, so
    // that the first Hide of a run does not wait for them.
    void WarmUp();
    bool WarmingUp() const;

    // The look runs on a thread of its own; the window's thread waits for it at most
    // kLookWaitsAtMost, and otherwise goes on with nothing found (LastLookWhole false). A look
    // not waited for goes on, and the next one takes what it read.
    std::vector<Exposure> Check(const std::vector<std::string>& paths) override;
    bool LastLookWhole() const override { return m_lastWhole; }
    // Only shortcut files right inside the Recent folder are moved, each opened as itself (a
    // link to a file elsewhere is refused, never followed) and read again just before: one
    // pointing elsewhere by then stays. Each goes on its own, so one refused stops no other.
    bool Recycle(const std::vector<std::string>& shortcuts,
                 const std::vector<std::string>& folders) override;

    // A look under way on its own thread, shared with it: the window's side never waits for
    // it longer than it chooses, and never for it to end when the window goes.
    struct Look;

private:
    // Takes what a look that has ended read; false when it has not ended by `deadline`.
    bool TakeLook(const std::shared_ptr<Look>& look,
                  std::chrono::steady_clock::time_point deadline,
                  std::vector<Exposure>* found);

    ExposureProbe::Places m_places;
    ShortcutTargetCache m_shortcuts;  // the Recent folder's shortcuts, read once each
    std::shared_ptr<Look> m_pending;  // the warm-up, or a look not waited for to its end
    bool m_warmedUp = false;
    bool m_lastWhole = true;
};

#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "commands/status_line.h"

// The status bar's parts: a command's words first, where they stay until the next command's; the
// list's totals in a part of their own at the right, always as the list stands; and while a long
// command runs, a part between the two for its progress.
class StatusBarLine final : public StatusLine {
public:
    void Attach(HWND statusBar, std::function<std::string()> totals) {
        m_statusBar = statusBar;
        m_totals = std::move(totals);
    }
    void SetText(const std::string& text) override;
    void RefreshTotals();
    // The parts laid out again for the bar as it is now (after it was sized, or its font changed).
    void LayOut();
    // The progress part shown or taken away; its rectangle in the bar while shown.
    RECT ShowProgressPart(bool shown);

private:
    int TotalsWidth() const;

    HWND m_statusBar = nullptr;
    std::function<std::string()> m_totals;
    std::wstring m_totalsText;
    bool m_progress = false;
};

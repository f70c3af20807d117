#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "commands/status_line.h"

// The status bar's first part. While no command has anything to say there (at start, or when
// one sets an empty text) it shows the list's totals, kept up to date by RefreshTotals.
class StatusBarLine final : public StatusLine {
public:
    void Attach(HWND statusBar, std::function<std::string()> totals) {
        m_statusBar = statusBar;
        m_totals = std::move(totals);
    }
    void SetText(const std::string& text) override;
    void RefreshTotals();

private:
    void Show(const std::string& text);

    HWND m_statusBar = nullptr;
    std::function<std::string()> m_totals;
    bool m_showsTotals = true;
};

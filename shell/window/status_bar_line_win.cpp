#include "shell/window/status_bar_line_win.h"

#include <commctrl.h>

#include "platform/text_win.h"

void StatusBarLine::SetText(const std::string& text) {
    m_showsTotals = text.empty();
    if (m_showsTotals) {
        RefreshTotals();
        return;
    }
    Show(text);
}

void StatusBarLine::RefreshTotals() {
    if (m_showsTotals && m_totals) {
        Show(m_totals());
    }
}

void StatusBarLine::Show(const std::string& text) {
    ::SendMessageW(m_statusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

#pragma once
// The start-up window: decides between a stealth start, a start behind the password
// and a normal one, pauses, then has the main window created. It stays loaded, hidden, for the
// whole run.

#include <functional>

#include "platform/window_win.h"
#include "present/product_info.h"
#include "present/program_look_win.h"
#include "protect/guarded_window_win.h"
#include "shell/startup/startup_pause.h"

class SplashWindow final : public Window, public GuardedWindow {
public:
    // `prepareMainWindow` runs early in the pause, `showMainWindow` when it is over.
    SplashWindow(ProgramLook& look,
                 std::function<void()> prepareMainWindow,
                 std::function<void()> showMainWindow)
        : m_look(look),
          m_prepareMainWindow(std::move(prepareMainWindow)),
          m_showMainWindow(std::move(showMainWindow)) {}

    bool Create(const ProductInfo& productInfo);

    HWND WindowHandle() const override { return Handle(); }
    // Continues start-up after the decision, or after the right password.
    void ResumeStart() override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc, const RECT& area) const;

    ProgramLook& m_look;
    std::function<void()> m_prepareMainWindow;
    std::function<void()> m_showMainWindow;
    bool m_prepared = false;
    const ProductInfo* m_productInfo = nullptr;
    StartupPause m_pause;
    long long m_pauseStart = 0;
};

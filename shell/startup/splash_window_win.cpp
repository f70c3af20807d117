/*
 * Shows the start-up picture and uses its time on screen to get the main window ready. Create
 * comes first, then ResumeStart once the start may go on; from there a timer drives the rest. The
 * first tick runs the prepare callback, and the tick on which StartupPause reports the end runs
 * the show callback and hides this window.
 */
#include "shell/startup/splash_window_win.h"

#include "platform/gdi_win.h"
#include "platform/text_win.h"
#include "platform/twips.h"
#include "platform/unique_resource_win.h"
#include "present/artwork_win.h"
#include "shell/startup/startup_trace_win.h"

namespace {

constexpr wchar_t kClassName[] = L"MurkwellSplash";
constexpr UINT_PTR kPauseTimer = 2;
constexpr UINT kPauseTickMs = 2;
// At 96 dpi a pixel is 15 twips, which makes the window 478 by 318 pixels.
constexpr int kWidthTwips = 7170;
constexpr int kHeightTwips = 4770;

long long Microseconds() {
    LARGE_INTEGER counter{};
    LARGE_INTEGER frequency{};
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return counter.QuadPart * 1000000 / frequency.QuadPart;
}

}  // namespace

bool SplashWindow::Create(const ProductInfo& productInfo) {
    // The address is kept, not a copy, so the caller's ProductInfo must outlive this window. It is
    // set before the window exists because Paint reads it without a null test.
    m_productInfo = &productInfo;
    const int dpi = WindowDpi(nullptr);
    const int width = TwipsToPixels(kWidthTwips, dpi);
    const int height = TwipsToPixels(kHeightTwips, dpi);
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // Its one-pixel border is painted with the rest (in the skin's frame colour when skinned):
    // a skinned frame would load the common controls before the window could show.
    if (!CreateWindowOf(kClassName, Widen(productInfo.productName).c_str(), WS_POPUP,
                        WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, left, top, width, height, nullptr,
                        nullptr)) {
        return false;
    }
    MarkStartup("start-up-window-created");
    if (productInfo.skinEnabled) {
        // Ready before any window loads, the password prompt of a guarded start included, and
        // so are its message boxes.
        m_look.Start();
    }
    return true;
}

void SplashWindow::ResumeStart() {
    // The clock starts here and not in Create, so time spent at the password prompt does not count
    // towards the pause.
    m_pauseStart = Microseconds();
    MarkStartup("pause-started");
    ::SetTimer(Handle(), kPauseTimer, kPauseTickMs, nullptr);
}

void SplashWindow::Paint(HDC dc, const RECT& whole) const {
    const Skin* skin = m_look.SkinInUse();
    const UniqueBrush border(::CreateSolidBrush(skin ? skin->Palette().captionInactive
                                                     : ::GetSysColor(COLOR_WINDOWFRAME)));
    ::FrameRect(dc, &whole, border.Get());
    const RECT area{whole.left + 1, whole.top + 1, whole.right - 1, whole.bottom - 1};
    DrawArtworkGround(dc, area, false);
    // Asked for in the same way as in Create, so that the drawing is scaled like the window around
    // it. The layout is counted in units of 8 pixels at 96 dpi, 12 at 144 dpi.
    const int dpi = WindowDpi(nullptr);
    const int unit = ::MulDiv(8, dpi, USER_DEFAULT_SCREEN_DPI);
    const int folderLeft = area.left + 5 * unit;
    const int folderTop = area.top + 8 * unit;
    DrawVeiledFolder(dc, folderLeft, folderTop, unit);

    ::SetBkMode(dc, TRANSPARENT);
    UniqueFont title = CreateUiFont(L"Verdana", 300, FW_BOLD, dpi);
    UniqueFont subtitle = CreateUiFont(L"Verdana", 110, FW_NORMAL, dpi);
    // At 96 dpi the folder starts at 41, 65 and the title's box runs from 57 down to 121. The
    // title stands on the bottom edge of its box, and the subtitle's box follows from there, at
    // 125 to 149.
    RECT text{folderLeft + 15 * unit, folderTop - unit, area.right - 2 * unit,
              folderTop + 7 * unit};
    {
        const SelectedObject selected(dc, title.Get());
        ::SetTextColor(dc, kArtworkText);
        ::DrawTextW(dc, Widen(m_productInfo->productName).c_str(), -1, &text,
                    DT_SINGLELINE | DT_BOTTOM | DT_LEFT | DT_NOPREFIX);
    }
    const SelectedObject selected(dc, subtitle.Get());
    ::SetTextColor(dc, RGB(0xB9, 0xD6, 0xDC));
    text.top = text.bottom + unit / 2;
    text.bottom = text.top + 3 * unit;
    ::DrawTextW(dc, L"Folders out of sight, back on demand", -1, &text,
                DT_SINGLELINE | DT_TOP | DT_LEFT | DT_NOPREFIX);
    RECT footer{area.left + 5 * unit, area.bottom - 5 * unit, area.right - 4 * unit,
                area.bottom - 2 * unit};
    const std::wstring credit = L"Version " + std::to_wstring(m_productInfo->majorVersion) + L"." +
                                std::to_wstring(m_productInfo->minorVersion) + L"   \u00b7   " +
                                Widen(m_productInfo->companyName);
    ::DrawTextW(dc, credit.c_str(), -1, &footer,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}

LRESULT SplashWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kPauseTimer && !m_prepared) {
                // The pause counts real time, so work done in it does not lengthen it. Its timer
                // stops meanwhile: a box the work shows runs a loop of its own, in which the
                // pause must not end under it.
                m_prepared = true;
                ::KillTimer(Handle(), kPauseTimer);
                // m_prepared is already true, so a timer message handled in a loop inside this
                // call cannot start the work a second time.
                m_prepareMainWindow();
                ::SetTimer(Handle(), kPauseTimer, kPauseTickMs, nullptr);
            }
            // Also tested on the message that did the preparing: if that took 200 ms, the 100
            // ticks are capped at 75 and the pause ends at once; after 90 ms, 45 ticks have passed
            // and the timer goes on. Advance returns true once, so a timer message still queued
            // afterwards does nothing.
            if (wParam == kPauseTimer &&
                m_pause.Advance(static_cast<double>(Microseconds() - m_pauseStart) / 1000.0)) {
                ::KillTimer(Handle(), kPauseTimer);
                MarkStartup("pause-ended");
                m_showMainWindow();
                ::ShowWindow(Handle(), SW_HIDE);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = ::BeginPaint(Handle(), &paint);
            RECT client{};
            ::GetClientRect(Handle(), &client);
            Paint(dc, client);
            ::EndPaint(Handle(), &paint);
            return 0;
        }
    }
    return Window::HandleMessage(message, wParam, lParam);
}

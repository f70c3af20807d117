/*
 * Builds and lays out the controls that frame the folder list. Create has to run first: it makes
 * the children at placeholder sizes and calls ApplyDpi for their fonts. Place can then be called
 * for each new size: it docks the status bar, measures the window, asks ComputeMainLayout for the
 * rest and returns that layout for the list and the filter row. The banner exists both as
 * owner-drawn artwork and as a web view, and Place gives them the same left edge.
 */
#include "shell/window/main_controls_win.h"

#include <commctrl.h>

#include "platform/gdi_win.h"
#include "platform/twips.h"
#include "platform/window_win.h"
#include "present/artwork_win.h"
#include "present/banner_win.h"
#include "present/skin_form_win.h"
#include "shell/window/main_window_ids.h"

namespace {

constexpr int kButtonBarHeightTwips = 975;
constexpr int kButtonTopTwips = 60;
constexpr int kButtonWidthTwips = 1155;
constexpr int kButtonHeightTwips = 855;
// From one button's left edge to the next: 1155 of button and a gap of 45.
constexpr int kButtonPitchTwips = 1200;
constexpr int kBannerLeftTwips = 60;
constexpr int kBannerTopTwips = 1020;
constexpr int kBannerWidthTwips = 7335;
constexpr int kBannerHeightTwips = 945;

// Left to right, and index for index with kButtonCaptions: a button moved in one array must move
// in the other.
constexpr int kButtonIds[6] = {IDC_CMD_ADD,  IDC_CMD_DEL,     IDC_CMD_HIDE,
                               IDC_CMD_SHOW, IDC_CMD_OPTIONS, IDC_CMD_WEBSITE};
constexpr const wchar_t* kButtonCaptions[6] = {L"Add",  L"Remove ", L"Hide",
                                               L"Show", L"Options", L""};
// The last button of the bar: its caption names the website and its width follows the window.
constexpr std::size_t kWebsiteButton = 5;

// For a child window CreateWindowExW takes the control's id in its menu parameter. The step
// through INT_PTR widens the id to a pointer's size before the cast.
HMENU ChildId(int id) {
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

}  // namespace

bool MainControls::Create(HWND window, int dpi) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    // A failure does not stop the making; the handles are tested together at the end.
    for (int i = 0; i < 6; ++i) {
        m_buttons[i] = ::CreateWindowExW(0, WC_BUTTONW, kButtonCaptions[i],
                                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
                                         10, 10, window, ChildId(kButtonIds[i]), instance, nullptr);
    }
    // Without WS_VISIBLE, as is the Cancel button below: both stay hidden until they are shown
    // explicitly.
    m_banner = ::CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | SS_OWNERDRAW, 0, 0, 10, 10, window,
                                 ChildId(IDC_PIC_BANNER), instance, nullptr);
    m_bannerView.Create(window, IDC_WEB_BANNER,
                        PlaceInPixels(kBannerLeftTwips, kBannerTopTwips, kBannerWidthTwips,
                                      kBannerHeightTwips, dpi),
                        false, L"Web banner");
    // The window has no plain labels; the template is there for the label replacement all the
    // same, hidden under the button bar.
    CreateSkinLabelTemplate(window, PlaceInPixels(0, 0, 555, 135, dpi));
    // No size is needed, since a status bar takes its own height and its parent's width when it
    // gets WM_SIZE.
    m_statusBar =
        ::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0,
                          0, window, ChildId(IDC_STATUS_BAR), instance, nullptr);
    m_cancelBatch = ::CreateWindowExW(0, WC_BUTTONW, L"Cancel", WS_CHILD | BS_PUSHBUTTON, 0, 0, 10,
                                      10, window, ChildId(IDC_CMD_CANCEL_BATCH), instance, nullptr);
    // Comes before the handles are tested, which does no harm: a message sent to a null window
    // simply fails.
    ApplyDpi(dpi);
    for (const HWND button : m_buttons) {
        if (!button) {
            return false;
        }
    }
    return m_statusBar && m_banner && m_cancelBatch;
}

// Replaces all three fonts, so a handle taken from ListFont earlier must not be used after this.
// The folder list is not among the controls updated here; its owner has to give it the new font.
// The banner's font is not sent either, as DrawBanner picks it up at the next painting.
void MainControls::ApplyDpi(int dpi) {
    m_buttonFont = CreateUiFont(L"Verdana", 83, FW_BOLD, dpi);  // 8.25 pt
    m_listFont = CreateSystemFont(SystemFont::Message, dpi);
    m_bannerFont = CreateUiFont(L"Verdana", 160, FW_BOLD, dpi);
    for (const HWND button : m_buttons) {
        ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(m_buttonFont.Get()), TRUE);
    }
    ::SendMessageW(m_statusBar, WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont.Get()), TRUE);
    ::SendMessageW(m_cancelBatch, WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont.Get()), TRUE);
}

MainLayout MainControls::Place(HWND window, bool bannerEnabled, int filterHeight, int dpi) {
    // The website button gets the common width here and its real one at the end, once the layout
    // is known.
    for (int i = 0; i < 6; ++i) {
        MoveInTwips(m_buttons[i], i * kButtonPitchTwips, kButtonTopTwips, kButtonWidthTwips,
                    kButtonHeightTwips, dpi);
    }
    ::SendMessageW(m_statusBar, WM_SIZE, 0, 0);

    // The status bar has just docked itself through WM_SIZE. That has to happen before this
    // measuring, or its height below could be out of date.
    const SizeInTwips outer = OuterSizeInTwips(window, dpi);
    MainLayoutInput input;
    input.windowWidth = outer.width;
    input.windowHeight = outer.height;
    RECT client{};
    ::GetClientRect(window, &client);
    input.clientHeight = PixelsToTwips(client.bottom, dpi);
    input.buttonBarHeight = kButtonBarHeightTwips;
    input.statusBarHeight = OuterSizeInTwips(m_statusBar, dpi).height;
    input.bannerEnabled = bannerEnabled;
    input.bannerHeight = kBannerHeightTwips;
    // 5 * 1200 = 6000. In a window 9600 wide the layout then gives the button 9600 - 6000 - 180 =
    // 3420, and from 10020 on it stays at 3840.
    input.websiteButtonLeft = static_cast<int>(kWebsiteButton) * kButtonPitchTwips;
    input.filterHeight = filterHeight;
    input.clientWidth = PixelsToTwips(client.right, dpi);
    const MainLayout layout = ComputeMainLayout(input);
    // The left edge is 60 up to a client width of 9900, then moves by half of the extra: at 11900
    // it is 1060.
    MoveInTwips(m_banner, layout.bannerLeft, kBannerTopTwips, kBannerWidthTwips, kBannerHeightTwips,
                dpi);
    // The web banner, or once shown the picture box that holds it, goes with the artwork.
    if (const HWND box = ::GetDlgItem(window, IDC_PIC_BOX)) {
        // Only the left edge changes. The top is read back from the screen and mapped into the
        // window's client coordinates, so the box keeps the height at which it was placed, and its
        // size.
        RECT place{};
        ::GetWindowRect(box, &place);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        ::SetWindowPos(box, nullptr, TwipsToPixels(layout.bannerLeft, dpi), place.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        MoveInTwips(m_bannerView.Handle(), layout.bannerLeft, kBannerTopTwips, kBannerWidthTwips,
                    kBannerHeightTwips, dpi);
    }
    // Overrides the width set in the loop above.
    MoveInTwips(m_buttons[kWebsiteButton], input.websiteButtonLeft, kButtonTopTwips,
                layout.websiteButtonWidth, kButtonHeightTwips, dpi);
    return layout;
}

void MainControls::SetWebsiteCaption(const std::wstring& caption) {
    ::SetWindowTextW(m_buttons[kWebsiteButton], caption.c_str());
}

// The view lies over the artwork in the same place, so it must be raised as well as shown, or the
// artwork could cover it.
void MainControls::ShowWebBanner(HWND window, const std::wstring& address, int dpi) {
    ::ShowWindow(m_bannerView.Handle(), SW_SHOW);
    ::BringWindowToTop(m_bannerView.Handle());
    // The picture box it makes is a child of the window and goes with it.
    ShowBanner(window, m_bannerView, m_banner, address, ScaleMode::Twips, dpi);
}

bool MainControls::DrawBanner(const DRAWITEMSTRUCT& item,
                              const std::wstring& productName,
                              int dpi) {
    // False tells the caller that the item is another owner-drawn control, still to be drawn.
    if (item.hwndItem != m_banner) {
        return false;
    }
    DrawBannerArtwork(item.hDC, item.rcItem, productName, m_bannerFont.Get(), dpi);
    return true;
}

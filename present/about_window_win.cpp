/*
 * Builds and runs the About window: an artwork band at the top, captions with their values, a
 * website link and a Close button. Create makes the window, then the fonts, then the controls that
 * use them, and last turns the website label into a link. Positions are kept in twips in one set
 * of constants, which OnDpiChanged goes through again when the DPI changes. The link and the
 * button both report through WM_COMMAND, which HandleMessage answers by opening the website or
 * destroying the window.
 */
#include "present/about_window_win.h"

#include "platform/callback_guard_win.h"
#include "platform/unique_resource_win.h"

#include <commctrl.h>

#include "platform/gdi_win.h"
#include "platform/text_win.h"
#include "platform/twips.h"
#include "present/artwork_win.h"
#include "present/drawn_access_keys_win.h"
#include "present/skin_form_win.h"
#include "present/skin_label_win.h"

namespace {

// At 96 DPI a pixel is 15 twips, so the client area is 497 by 230 pixels and the artwork band 69
// high.
constexpr int kClientWidthTwips = 7455;
constexpr int kClientHeightTwips = 3450;
constexpr int kArtworkHeightTwips = 1035;

// A control's place within the client area, and the ID by which GetDlgItem finds it again.
struct Placed {
    int left, top, width, height;  // twips
    int id;
};

// The product name, the three captions with their values, and the ownership notice, which sits
// below the visible part of the window.
constexpr Placed kProductLabel{120, 1200, 7095, 435, 401};
// The rows are 420 twips apart (1680, 2100, 2520). Captions end at 180 + 2295 = 2475 and values
// start at 2580, which leaves a gap of 105.
constexpr Placed kVersionCaption{180, 1680, 2295, 315, 402};
constexpr Placed kVersionLabel{2580, 1680, 4635, 315, 403};
constexpr Placed kOwnerCaption{180, 2100, 2295, 315, 404};
constexpr Placed kCompanyLabel{2580, 2100, 4635, 315, 405};
constexpr Placed kWebsiteCaption{180, 2520, 2295, 315, 406};
constexpr Placed kWebsiteLabel{2580, 2520, 4635, 315, 407};
// The notice sits below the visible part of the window, as it always has.
constexpr Placed kNotice{120, 3825, 7215, 1275, 408};
// Leaves 120 twips to the right edge (7455 - 6120 - 1215) and to the bottom (3450 - 2940 - 390).
constexpr Placed kCloseButton{6120, 2940, 1215, 390, 409};
// OnDpiChanged moves and refonts just what is listed here, so a new control has to be added or it
// keeps its old size and font.
constexpr Placed kLabels[] = {kProductLabel, kVersionCaption, kVersionLabel,
                              kOwnerCaption, kCompanyLabel,   kWebsiteCaption,
                              kWebsiteLabel, kNotice,         kCloseButton};

// Declared ahead because WebsiteLinkMessage names this procedure when it removes the subclass,
// while the procedure in turn calls WebsiteLinkMessage.
LRESULT CALLBACK WebsiteLinkProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

// The website's address is a link: it opens the built-in browser on the website.
LRESULT WebsiteLinkMessage(HWND label,
                           UINT message,
                           WPARAM wParam,
                           LPARAM lParam,
                           UINT_PTR id,
                           DWORD_PTR) {
    switch (message) {
        case WM_NCHITTEST:
            // A label lets clicks through to its window; a link takes them.
            return HTCLIENT;
        case WM_SETCURSOR:
            ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
            // TRUE stops further handling, which would put the class's own cursor back.
            return TRUE;
        // Posted, not sent, so the website opens only after the label has finished with the click.
        // The keyboard case below posts the same command, which gives the parent one path for
        // both.
        case WM_LBUTTONUP:
            ::PostMessageW(::GetParent(label), WM_COMMAND,
                           MAKEWPARAM(kWebsiteLabel.id, STN_CLICKED),
                           reinterpret_cast<LPARAM>(label));
            return 0;
        case WM_GETDLGCODE: {
            // Reached with Tab like a button; Enter and Space are the link's own, not the
            // window's default button's.
            const auto* keyMessage = reinterpret_cast<const MSG*>(lParam);
            // The dialog keys ask either about one message or, with a null lParam, about the
            // control in general, hence the null check.
            if (keyMessage && keyMessage->message == WM_KEYDOWN &&
                (keyMessage->wParam == VK_RETURN || keyMessage->wParam == VK_SPACE)) {
                // Claims the key for this control; it then arrives as WM_KEYDOWN below.
                return DLGC_WANTMESSAGE;
            }
            return DLGC_UNDEFPUSHBUTTON;
        }
        case WM_KEYDOWN:
            if (wParam == VK_RETURN || wParam == VK_SPACE) {
                ::PostMessageW(::GetParent(label), WM_COMMAND,
                               MAKEWPARAM(kWebsiteLabel.id, STN_CLICKED),
                               reinterpret_cast<LPARAM>(label));
                return 0;
            }
            break;
        // Repaints the label so that the focus frame drawn in WM_PAINT appears or goes away.
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            ::InvalidateRect(label, nullptr, TRUE);
            break;
        case WM_PAINT: {
            // The label paints itself first, or its background would cover the focus frame. That
            // painting also ends the update region, so the frame is drawn through GetDC.
            const LRESULT result = ::DefSubclassProc(label, message, wParam, lParam);
            if (::GetFocus() == label) {
                // The focus shows around the address, as on any link.
                RECT text{};
                ::GetClientRect(label, &text);
                const HDC dc = ::GetDC(label);
                ::DrawFocusRect(dc, &text);
                ::ReleaseDC(label, dc);
            }
            return result;
        }
        // The subclass has to come off before the window is gone; the message then goes on to the
        // label's own procedure.
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(label, WebsiteLinkProc, id);
            break;
    }
    return ::DefSubclassProc(label, message, wParam, lParam);
}

LRESULT CALLBACK WebsiteLinkProc(HWND label,
                                 UINT message,
                                 WPARAM wParam,
                                 LPARAM lParam,
                                 UINT_PTR id,
                                 DWORD_PTR data) {
    return GuardSubclassProc("the website link", WebsiteLinkMessage, label, message, wParam, lParam,
                             id, data);
}

}  // namespace

bool AboutWindow::Create(HWND owner) {
    // There is no window yet whose DPI could be asked for.
    const int dpi = WindowDpi(nullptr);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    const SIZE size =
        OuterSizeForClient({kClientWidthTwips, kClientHeightTwips}, style, false, dpi);
    const std::wstring caption = L"About " + Widen(m_productInfo.productName);
    if (!CreateWindowOf(kAboutWindowClass, caption.c_str(), style, 0, 0, 0, size.cx, size.cy, owner,
                        nullptr)) {
        return false;
    }
    // The window was created at 0, 0 without WS_VISIBLE, so it is not seen there before it moves
    // to its place.
    CenterOnOwner(Handle());
    // The fonts come before the controls, which are given the font handles as they are made.
    CreateFonts(dpi);
    CreateLabels(dpi);
    CreateCloseButton(dpi);
    // The template for the label replacement, hidden below the visible part of the window.
    CreateSkinLabelTemplate(Handle(),
                            PlaceInPixels(0, kNotice.top + kNotice.height, 555, 135, dpi));
    if (m_productInfo.skinEnabled) {
        ReplaceLabels(Handle());
        m_look.SkinForm(Handle());
    }
    GiveAccessKeys(Handle(), u"");
    // Looked up only after ReplaceLabels has run, so the tab stop, the subclass and the font go to
    // the control that holds the ID by then. CreateLabels gave the label the normal font; the link
    // font replaces it here.
    if (const HWND link = ::GetDlgItem(Handle(), kWebsiteLabel.id)) {
        ::SetWindowLongW(link, GWL_STYLE, ::GetWindowLongW(link, GWL_STYLE) | WS_TABSTOP);
        ::SetWindowSubclass(link, WebsiteLinkProc, 1, 0);
        ::SendMessageW(link, WM_SETFONT, reinterpret_cast<WPARAM>(m_linkFont.Get()), FALSE);
    }
    return true;
}

// The product's name, version, owner and website, each beside its caption, and the notice.
void AboutWindow::CreateLabels(int dpi) {
    struct Label {
        Placed place;
        std::wstring text;
        bool skinLabel;  // the values are skin labels; their captions are plain labels
    };
    const Label labels[] = {
        {kProductLabel, Widen(m_productInfo.productName), true},
        {kVersionCaption, L"Version:", false},
        {kVersionLabel, Widen(VersionText(m_productInfo)), true},
        {kOwnerCaption, L"Owned By:", false},
        {kCompanyLabel, Widen(m_productInfo.companyName), true},
        {kWebsiteCaption, L"Website:", false},
        {kWebsiteLabel, Widen(m_productInfo.websiteAddress), true},
        {kNotice,
         Widen(m_productInfo.productName) + L" is owned by " + Widen(m_productInfo.companyName) +
             L". All rights reserved. Unauthorised copying or distribution is not permitted.",
         false},
    };
    // The array's order is the order of creation, and so the order in which Tab and screen readers
    // meet the labels.
    for (const auto& [place, text, skinLabel] : labels) {
        const RECT rect = PlaceInPixels(place.left, place.top, place.width, place.height, dpi);
        const HFONT font = place.id == kProductLabel.id ? m_titleFont.Get() : m_font.Get();
        // What lies below the visible part is not shown, so a screen reader does not read out
        // words no one can see either.
        const bool shown = place.top < kClientHeightTwips;
        if (skinLabel) {
            CreateSkinLabel(Handle(), place.id, text, rect, shown, font);
            continue;
        }
        // SS_NOPREFIX keeps an ampersand in a company or product name as it is; otherwise it would
        // vanish and underline the next letter. For a child window the menu argument carries the
        // control's ID.
        const HWND label = ::CreateWindowExW(
            0, L"STATIC", text.c_str(), WS_CHILD | (shown ? WS_VISIBLE : 0) | SS_NOPREFIX,
            rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, Handle(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), ::GetModuleHandleW(nullptr),
            nullptr);
        ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

void AboutWindow::CreateCloseButton(int dpi) {
    const RECT close = PlaceInPixels(kCloseButton.left, kCloseButton.top, kCloseButton.width,
                                     kCloseButton.height, dpi);
    // BS_DEFPUSHBUTTON makes this the button that Enter presses through the dialog keys, except
    // while the link has the focus and claims the key.
    const HWND closeButton = ::CreateWindowExW(
        0, L"BUTTON", L"Close", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, close.left,
        close.top, close.right - close.left, close.bottom - close.top, Handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseButton.id)), ::GetModuleHandleW(nullptr),
        nullptr);
    ::SendMessageW(closeButton, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), FALSE);
}

// Also called on a DPI change. The controls then still refer to the earlier fonts, so each has to
// be sent its new one, as OnDpiChanged does.
void AboutWindow::CreateFonts(int dpi) {
    m_font = CreateUiFont(L"Verdana", 90, FW_NORMAL, dpi);
    m_titleFont = CreateUiFont(L"Verdana", 140, FW_BOLD, dpi);
    m_linkFont = CreateUiFont(L"Verdana", 90, FW_NORMAL, dpi, true);
}

// Has to agree with the fonts that CreateLabels, CreateCloseButton and Create hand out, or text
// would change its look after a DPI change.
HFONT AboutWindow::FontOf(int id) const {
    return id == kProductLabel.id   ? m_titleFont.Get()
           : id == kWebsiteLabel.id ? m_linkFont.Get()
                                    : m_font.Get();
}

// The controls are moved without repainting, and a single InvalidateRect at the end redraws the
// window once everything is in place. The window takes the rectangle that Windows suggests, which
// keeps it under the pointer while it is dragged between screens.
void AboutWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    CreateFonts(dpi);
    for (const auto& place : kLabels) {
        const HWND label = ::GetDlgItem(Handle(), place.id);
        const RECT rect = PlaceInPixels(place.left, place.top, place.width, place.height, dpi);
        ::MoveWindow(label, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     FALSE);
        ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(place.id)), FALSE);
    }
    ::SetWindowPos(Handle(), nullptr, suggested.left, suggested.top,
                   suggested.right - suggested.left, suggested.bottom - suggested.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

void AboutWindow::PaintArtwork(HDC dc) const {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const int dpi = WindowDpi(Handle());
    RECT art{0, 0, client.right, TwipsToPixels(kArtworkHeightTwips, dpi)};
    DrawArtworkGround(dc, art, true);
    // The product's folder, half veiled, as on the start-up window.
    const int unit = ::MulDiv(5, dpi, USER_DEFAULT_SCREEN_DPI);
    // A unit is 5 pixels at 96 DPI, so the folder starts at 15, 10 and the text at 17 * 5 = 85. At
    // 144 DPI the unit is 7.5 rounded to 8, and the whole group grows with it.
    DrawVeiledFolder(dc, 3 * unit, 2 * unit, unit);
    const UniqueFont tagline = CreateUiFont(L"Verdana", 110, FW_BOLD, dpi);
    // Declared after the font, so it is undone first: the old font is back in the context before
    // the tagline font is deleted, and both happen before HandleMessage calls EndPaint.
    const SelectedObject selected(dc, tagline.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kArtworkText);
    RECT text{17 * unit, art.top, art.right - 2 * unit, art.bottom};
    ::DrawTextW(dc, L"Folders out of sight, back on demand", -1, &text,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}

LRESULT AboutWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // BeginPaint marks the area as painted; without it Windows would keep sending
            // WM_PAINT.
            const HDC dc = ::BeginPaint(Handle(), &paint);
            PaintArtwork(dc);
            ::EndPaint(Handle(), &paint);
            return 0;
        }
        case WM_KEYDOWN:
            // Reached when the window itself has the focus and the key was not turned into
            // IDCANCEL on the way.
            if (wParam == VK_ESCAPE) {
                ::DestroyWindow(Handle());
                return 0;
            }
            break;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                // DestroyWindow handles WM_NCDESTROY before it returns, so Handle() is null
                // afterwards and the case has to return at once.
                case kCloseButton.id:
                case IDOK:
                case IDCANCEL:  // Esc, through the dialog keys
                    ::DestroyWindow(Handle());
                    return 0;
                case kWebsiteLabel.id:
                    // The callback is optional; without one the link does nothing.
                    if (m_openWebsite) {
                        m_openWebsite();
                    }
                    return 0;
            }
            break;
        case WM_ACTIVATE:
            // The default handling would give the focus to the window itself. Returning 0 keeps it
            // on Close, also each time the user comes back from another window.
            if (LOWORD(wParam) != WA_INACTIVE) {
                ::SetFocus(::GetDlgItem(Handle(), kCloseButton.id));
                return 0;
            }
            break;
        case WM_DPICHANGED:
            // The low word holds the new DPI, and lParam points to the suggested window rectangle.
            OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CTLCOLORSTATIC:
            ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            // Labels fill their background with this brush, which matches the window's own. It
            // belongs to the system, so it must not be deleted.
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    return Window::HandleMessage(message, wParam, lParam);
}

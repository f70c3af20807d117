/*
 * Sorts controls into the kinds the skin's rules know and gives each the colours those rules
 * choose. ColorControls walks a window's controls, asks KindOfControl for the kind and
 * ColoursForControl for the colours, and stores the result in window properties on the control
 * itself. ControlBackColor and ControlForeColor read them back later, so no table of windows has
 * to be kept here.
 */
#include "present/control_colors_win.h"

#include <commctrl.h>

#include "platform/callback_guard_win.h"
#include "platform/text_win.h"
#include "present/picture_box_win.h"
#include "present/skin_label_win.h"
#include "present/skin_rules.h"

namespace {

constexpr wchar_t kBackColorProperty[] = L"Murkwell.BackColor";
constexpr wchar_t kForeColorProperty[] = L"Murkwell.ForeColor";
// Colours are kept in window properties, which cannot hold zero: the flag bit marks "set".
constexpr std::uintptr_t kColourSet = 0x01000000;

// The low 24 bits hold the colour and the flag sits just above them: black is stored as
// 0x01000000, which differs from a missing property.
void SetColourProperty(HWND control, const wchar_t* name, std::uint32_t colour) {
    ::SetPropW(control, name, reinterpret_cast<HANDLE>((colour & 0xFFFFFF) | kColourSet));
}

std::optional<COLORREF> ColourProperty(HWND control, const wchar_t* name) {
    // GetPropW gives null for a property that was never set; without the flag bit that reads as no
    // colour.
    const auto value = reinterpret_cast<std::uintptr_t>(::GetPropW(control, name));
    if (!(value & kColourSet)) {
        return std::nullopt;
    }
    return static_cast<COLORREF>(value & 0xFFFFFF);
}

// Serves both listings, with `list` pointing at the caller's vector. Growing the vector can throw,
// and an exception must not pass through the system's enumeration; the fallback FALSE ends the
// listing early.
BOOL CALLBACK CollectWindow(HWND child, LPARAM list) {
    return GuardCallback(
        "the window listing",
        [&]() -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        [&] { return FALSE; });
}

}  // namespace

// Names longer than 63 characters are cut off, and a failed call leaves the zeroed buffer, so the
// result is then empty.
std::wstring WindowClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

// The handles are collected before the caller acts on them, so changing controls during the walk
// does not disturb the enumeration. A handle can still outlive its window.
std::vector<HWND> ControlsOf(HWND window) {
    std::vector<HWND> controls;
    ::EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&controls));
    return controls;
}

std::vector<HWND> ThreadWindows() {
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

ControlKind KindOfControl(HWND control) {
    const std::wstring name = WindowClassOf(control);
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    // Window class names ignore case, so the comparison does too.
    if (::lstrcmpiW(name.c_str(), WC_BUTTONW) == 0) {
        // The low style bits hold one number, not separate flags, so they are masked and compared
        // whole. Plain, default and owner-drawn push buttons all reach the default case.
        switch (style & BS_TYPEMASK) {
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
            case BS_3STATE:
            case BS_AUTO3STATE:
                return ControlKind::CheckBox;
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
                return ControlKind::OptionButton;
            case BS_GROUPBOX:
                return ControlKind::Frame;
            default:
                return ControlKind::CommandButton;
        }
    }
    if (::lstrcmpiW(name.c_str(), WC_STATICW) == 0) {
        // As with buttons, the type is a number under a mask. Text styles such as SS_LEFT and
        // SS_CENTER fall through to Label.
        switch (style & SS_TYPEMASK) {
            case SS_OWNERDRAW:
            case SS_BITMAP:
            case SS_ENHMETAFILE:
                return ControlKind::PictureBox;
            case SS_ICON:
                return ControlKind::Image;
            default:
                return ControlKind::Label;
        }
    }
    struct Known {
        const wchar_t* className;
        ControlKind kind;
    };
    static constexpr Known kKnown[] = {
        {WC_EDITW, ControlKind::TextBox},
        {WC_COMBOBOXW, ControlKind::ComboBox},
        {WC_LISTBOXW, ControlKind::ListBox},
        {WC_LISTVIEWW, ControlKind::ListView},
        {STATUSCLASSNAMEW, ControlKind::StatusBar},
        {kSkinLabelClass, ControlKind::SkinLabel},
        {kPictureBoxClass, ControlKind::PictureBox},
        {L"AtlAxWin", ControlKind::WebBrowser},
        {L"AtlAxWin100", ControlKind::WebBrowser},
    };
    // A class missing from the table ends as Other, including an ATL control host registered under
    // a name that is not listed.
    for (const auto& known : kKnown) {
        if (::lstrcmpiW(name.c_str(), known.className) == 0) {
            return known.kind;
        }
    }
    return ControlKind::Other;
}

std::optional<COLORREF> ControlBackColor(HWND control) {
    return ColourProperty(control, kBackColorProperty);
}

std::optional<COLORREF> ControlForeColor(HWND control) {
    return ColourProperty(control, kForeColorProperty);
}

void ColorControls(HWND window,
                   std::uint32_t backColour,
                   std::uint32_t textColour,
                   std::uint32_t panelColour) {
    const SkinColours colours{backColour, textColour, panelColour};
    for (const HWND control : ControlsOf(window)) {
        const ControlKind kind = KindOfControl(control);
        const ControlColours set = ColoursForControl(kind, colours);
        // Either colour may be absent, and only those given are stored.
        if (set.backColor) {
            SetColourProperty(control, kBackColorProperty, *set.backColor);
        }
        if (set.foreColor) {
            SetColourProperty(control, kForeColorProperty, *set.foreColor);
        }
        // Properties alone would not change a list view's rows. The text background is set as
        // well, or the cells' text would keep a different colour behind it. The rules have to give
        // a list view both colours, as both are read here.
        if (kind == ControlKind::ListView) {
            // The list view draws its own rows: it takes the colours directly.
            ListView_SetBkColor(control, *set.backColor);
            ListView_SetTextBkColor(control, *set.backColor);
            ListView_SetTextColor(control, *set.foreColor);
        }
        // Asks for the background to be erased too, so the old colour does not linger. Controls
        // given no colour are not repainted.
        if (set.backColor || set.foreColor) {
            ::InvalidateRect(control, nullptr, TRUE);
        }
    }
}

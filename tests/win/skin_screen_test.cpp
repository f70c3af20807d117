// The skin as the screen shows it: what a high-contrast theme and the keyboard's focus look like.
// Read from the screen, so these run alone.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>

#include "present/high_contrast_win.h"
#include "present/program_look_win.h"
#include "present/skin_form_win.h"
#include "present/skin_win.h"
#include "tests/win/skin_test_support.h"
#include "tests/win/window_test_support.h"

namespace {

// A high-contrast theme's colours (white on black, as Windows' "High Contrast Black"), set for
// the session and given back afterwards.
class HighContrastPalette {
public:
    // The old colours must be read before the new ones are set, or the destructor would give back
    // the theme's own.
    HighContrastPalette() {
        for (std::size_t i = 0; i < std::size(kElements); ++i) {
            m_before[i] = ::GetSysColor(kElements[i]);
        }
        ::SetSysColors(static_cast<int>(std::size(kElements)), kElements, kColours);
    }
    ~HighContrastPalette() {
        ::SetSysColors(static_cast<int>(std::size(kElements)), kElements, m_before);
    }
    // A copy would set the old colours back when it was destroyed, while the original was still
    // meant to be in force.
    HighContrastPalette(const HighContrastPalette&) = delete;
    HighContrastPalette& operator=(const HighContrastPalette&) = delete;

private:
    // Paired with kColours by position, so the two lists must keep the same length and order: the
    // fifth entry, COLOR_HIGHLIGHT, gets RGB(26, 235, 255).
    static constexpr INT kElements[] = {
        COLOR_WINDOW,    COLOR_WINDOWTEXT,    COLOR_BTNFACE,       COLOR_BTNTEXT,
        COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_ACTIVECAPTION, COLOR_CAPTIONTEXT,
        COLOR_GRAYTEXT,  COLOR_MENU,          COLOR_MENUTEXT,      COLOR_INACTIVECAPTION};
    static constexpr COLORREF kColours[] = {
        RGB(0, 0, 0),      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(255, 255, 255),
        RGB(26, 235, 255), RGB(0, 0, 0),       RGB(0, 0, 128),     RGB(255, 255, 255),
        RGB(63, 242, 63),  RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 128, 0)};
    COLORREF m_before[std::size(kElements)] = {};
};

// The colour most of the rectangle (screen pixels) shows.
COLORREF CommonColourIn(const RECT& rect) {
    const HDC screen = ::GetDC(nullptr);
    std::map<COLORREF, int> counts;
    // Samples every second row and every third column. That is plenty to find a majority colour,
    // and it saves many calls to GetPixel, which is slow on the screen.
    for (int y = rect.top; y < rect.bottom; y += 2) {
        for (int x = rect.left; x < rect.right; x += 3) {
            ++counts[::GetPixel(screen, x, y) & 0xFFFFFF];
        }
    }
    ::ReleaseDC(nullptr, screen);
    COLORREF common = 0;
    int most = -1;
    for (const auto& [colour, count] : counts) {
        // On a tie the smaller colour value wins, since the map runs in ascending order and only a
        // larger count replaces the first. An empty rectangle gives 0, which is black.
        if (count > most) {
            common = colour;
            most = count;
        }
    }
    return common;
}

// Whether some of the rectangle's pixels (a word's ink, say) are in `colour`.
bool HasColourIn(const RECT& rect, COLORREF colour) {
    const HDC screen = ::GetDC(nullptr);
    int seen = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            seen += (::GetPixel(screen, x, y) & 0xFFFFFF) == colour;
        }
    }
    ::ReleaseDC(nullptr, screen);
    // Ten pixels are asked for, so that a stray one or two of that colour do not pass for text.
    return seen >= 10;
}

RECT ScreenRectOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

}  // namespace

// The window is skinned while high contrast is on, read from the screen, then switched back to the
// skin in place. Both halves compare the same areas, so the window must not move or change size in
// between.
TEST(HighContrast, TheSkinStepsAsideForTheSystemColoursAndComesBack) {
    ProgramLook look(true);
    TopWindow window(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
    const HWND hwnd = window.Get();
    const HWND button =
        Child(hwnd, WC_BUTTONW, L"Hide", BS_PUSHBUTTON | WS_VISIBLE, 1, {10, 10, 110, 50});
    const HWND list =
        Child(hwnd, WC_LISTVIEWW, L"", LVS_REPORT | WS_VISIBLE | WS_BORDER, 2, {10, 60, 370, 230});
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 300;
    column.pszText = const_cast<wchar_t*>(L"Folder");
    ListView_InsertColumn(list, 0, &column);
    LVITEMW row{};
    row.mask = LVIF_TEXT;
    row.pszText = const_cast<wchar_t*>(L"C:\\Diary");
    ListView_InsertItem(list, &row);
    const HWND status =
        Child(hwnd, STATUSCLASSNAMEW, L"", WS_VISIBLE | SBARS_SIZEGRIP, 3, {0, 0, 0, 0});
    ::SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"2 folders, 1 hidden"));

    // In force before the form is skinned and shown, so its first painting already meets the
    // theme's colours. Being declared after the window, it is destroyed first and gives the old
    // colours back while the window still exists.
    const HighContrastPalette palette;
    look.NoteHighContrast(true);
    look.SkinForm(hwnd);
    ::ShowWindow(hwnd, SW_SHOW);
    ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Painting happens as messages are handled, so the screen has nothing to read until they have
    // been pumped. The later reads wait in the same way.
    PumpMessages(300);

    const HWND header = ListView_GetHeader(list);
    RECT listArea = ScreenRectOf(list);
    // The header's bottom plus 30 pixels clears the row, whose text would otherwise be part of the
    // sample; the inset below keeps the border out.
    listArea.top = ScreenRectOf(header).bottom + 30;  // below the one row
    ::InflateRect(&listArea, -4, -4);
    RECT caption = ScreenRectOf(hwnd);
    // The button starts 10 pixels down the client area, so 14 above its top is 4 pixels above that
    // area, inside the caption bar.
    caption.bottom = ScreenRectOf(button).top - 14;
    caption.top += 4;
    // An 80-pixel stretch that starts 40 in from the left, clear of the window's corner.
    caption.left += 40;
    caption.right = caption.left + 80;
    RECT buttonInside = ScreenRectOf(button);
    ::InflateRect(&buttonInside, -6, -6);
    buttonInside.right = buttonInside.left + 12;  // beside the caption's text

    struct Place {
        const char* name;
        RECT area;
        int systemColour;
    };
    const Place places[] = {
        {"list rows", listArea, COLOR_WINDOW},
        {"list header", ScreenRectOf(header), COLOR_BTNFACE},
        {"button", buttonInside, COLOR_BTNFACE},
        {"caption bar", caption, COLOR_ACTIVECAPTION},
        {"status bar", ScreenRectOf(status), COLOR_BTNFACE},
    };
    for (const auto& place : places) {
        // Asked for while the palette is in force, so the expected values are the theme's and not
        // the session's usual ones.
        EXPECT_EQ(CommonColourIn(place.area), ::GetSysColor(place.systemColour)) << place.name;
    }
    // The status bar's words are there, in the theme's text colour.
    EXPECT_TRUE(HasColourIn(ScreenRectOf(status), ::GetSysColor(COLOR_BTNTEXT)));

    // Switched off: the skin's own colours come back without a new window.
    look.NoteHighContrast(false);
    // The window is already skinned, so noting the change is followed by a call that recolours
    // what exists. Earlier the note came before SkinForm, and no such call was needed.
    look.RecolourForContrast();
    PumpMessages(300);
    // The palette lives to the end of the test, so the system colours are still the theme's here.
    // A match with the skin's own palette therefore shows that the skin has stopped following the
    // system.
    EXPECT_EQ(CommonColourIn(listArea), BuiltInSkinPalette().controlBack);
    EXPECT_NE(CommonColourIn(caption), ::GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(CommonColourIn(buttonInside), BuiltInSkinPalette().controlBack);
}

// Three buttons tell focus and default apart: one has the focus, one has neither, and one is the
// default without the focus. A mark on the last would mean that the two looks were confused.
TEST(Skin, TheFocusedButtonHasAMarkTheDefaultAndTheOthersHaveNot) {
    const Skin skin(BuiltInSkinPalette());
    TopWindow window(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
    const HWND hwnd = window.Get();
    const HWND focused = Child(hwnd, WC_BUTTONW, L"Hide", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP,
                               1, {10, 10, 110, 50});
    const HWND plain = Child(hwnd, WC_BUTTONW, L"Show", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 2,
                             {120, 10, 220, 50});
    const HWND byDefault = Child(hwnd, WC_BUTTONW, L"Ok",
                                 BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 3, {230, 10, 330, 50});
    SkinForm(hwnd, skin);
    ::ShowWindow(hwnd, SW_SHOW);
    ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(hwnd);
    ::SendMessageW(hwnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    ::SetFocus(focused);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    PumpMessages(300);
    // If the window could not take the focus, the pixel counts below would say nothing about the
    // mark.
    ASSERT_EQ(::GetFocus(), focused);

    // Marked pixels (not the button's fill) along the line just inside the edge, away from the
    // caption and the rounded corners.
    const auto marks = [&](HWND button) {
        RECT rect = ScreenRectOf(button);
        const HDC screen = ::GetDC(nullptr);
        int count = 0;
        // Four rows, from 3 to 6 pixels below the top, with 12 pixels left out at each end. A
        // button 100 pixels wide gives 76 in a row and 304 in all, of which a focus mark must
        // colour more than 20.
        for (int y = rect.top + 3; y <= rect.top + 6; ++y) {
            for (int x = rect.left + 12; x < rect.right - 12; ++x) {
                count += (::GetPixel(screen, x, y) & 0xFFFFFF) != BuiltInSkinPalette().controlBack;
            }
        }
        ::ReleaseDC(nullptr, screen);
        return count;
    };
    EXPECT_GT(marks(focused), 20);
    EXPECT_EQ(marks(plain), 0);
    // The default's thick edge ends above the first row counted, so it does not pass for a mark.
    EXPECT_EQ(marks(byDefault), 0);
}

// Walks the focus between a text box and two buttons, by Tab and by direct focus, and after each
// move compares the drawn edge with the button style that the dialog keys go by.
TEST(Skin, TheDefaultLookFollowsTheFocusAndGoesBackToTheWindowsDefault) {
    const Skin skin(BuiltInSkinPalette());
    TopWindow window(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
    const HWND hwnd = window.Get();
    // Tab goes through the controls in the order they are made here, the box, Ok and Cancel, and
    // then round to the box again. The steps below count on that.
    const HWND box =
        Child(hwnd, WC_EDITW, L"", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 1, {10, 60, 330, 90});
    const HWND ok = Child(hwnd, WC_BUTTONW, L"Ok", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, IDOK,
                          {10, 10, 110, 50});
    const HWND cancel = Child(hwnd, WC_BUTTONW, L"Cancel", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP,
                              IDCANCEL, {120, 10, 220, 50});
    SkinForm(hwnd, skin);
    ::ShowWindow(hwnd, SW_SHOW);
    ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(hwnd);

    // The default's thick edge: the second row of pixels inside the button is edge colour too.
    const auto thickEdge = [](HWND button) {
        const RECT rect = ScreenRectOf(button);
        const HDC screen = ::GetDC(nullptr);
        int edge = 0;
        for (int x = rect.left + 12; x < rect.right - 12; ++x) {
            edge += (::GetPixel(screen, x, rect.top + 2) & 0xFFFFFF) == BuiltInSkinPalette().accent;
        }
        ::ReleaseDC(nullptr, screen);
        // The 24 are the 12 pixels skipped at each end. For a button 100 pixels wide, more than 38
        // of the 76 pixels read must be in the accent colour, so a few odd ones do not decide it.
        return edge > (rect.right - rect.left - 24) / 2;
    };
    // The key press is made by hand and given straight to IsDialogMessageW, which moves the focus
    // and the default style as it would in a dialog. It is addressed to the control that has the
    // focus, as a real key press would be.
    const auto tab = [&] {
        MSG message{};
        message.hwnd = ::GetFocus();
        message.message = WM_KEYDOWN;
        message.wParam = VK_TAB;
        ::IsDialogMessageW(hwnd, &message);
    };
    const auto click = [](HWND control) { ::SetFocus(control); };  // what a click does to focus

    struct Step {
        const char* name;
        std::function<void()> act;
        HWND focus;
        bool okThick;
        bool cancelThick;
    };
    // Each step starts from where the one before left the focus, so their order matters. With the
    // focus in the box, Ok looks like the default; on Cancel, Cancel takes the look over; back in
    // the box, Ok has it again.
    const Step steps[] = {
        {"in the box", [&] { click(box); }, box, true, false},
        {"Tab to Ok", tab, ok, true, false},
        {"Tab to Cancel", tab, cancel, false, true},
        {"a click back in the box", [&] { click(box); }, box, true, false},
        {"a click on Cancel", [&] { click(cancel); }, cancel, false, true},
        {"Tab on to the box", tab, box, true, false},
    };
    for (const auto& step : steps) {
        step.act();
        PumpMessages(200);
        // Asserted, since the remaining steps would start from the wrong control.
        ASSERT_EQ(::GetFocus(), step.focus) << step.name;
        EXPECT_EQ(thickEdge(ok), step.okThick) << step.name;
        EXPECT_EQ(thickEdge(cancel), step.cancelThick) << step.name;
        // Enter presses what looks like the default: a focused button, else the window's own.
        const bool cancelIsDefault =
            (::GetWindowLongW(cancel, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        // The type bits hold a number and not separate flags, so they are masked out and compared
        // whole. The style must agree with the drawn edge, or Enter would press a button other
        // than the one that looks like the default.
        EXPECT_EQ(cancelIsDefault, step.cancelThick) << step.name;
    }
}

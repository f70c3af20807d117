// The program as a user of a high-contrast theme sees it, for the README's screenshot. Wine
// cannot switch high contrast on (it always answers off), so this host sets the colours of
// Windows' "High Contrast Black" for the session and tells the program the theme is on; the
// rest is the program itself. Not shipped.

#include <windows.h>

#include <commctrl.h>

#include <iterator>

#include "platform/com_ptr_win.h"
#include "present/high_contrast_win.h"
#include "shell/startup/application_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    static constexpr INT kElements[] = {
        COLOR_WINDOW,    COLOR_WINDOWTEXT,    COLOR_BTNFACE,       COLOR_BTNTEXT,
        COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_ACTIVECAPTION, COLOR_CAPTIONTEXT,
        COLOR_GRAYTEXT,  COLOR_MENU,          COLOR_MENUTEXT,      COLOR_INACTIVECAPTION,
        COLOR_HOTLIGHT,  COLOR_3DSHADOW,      COLOR_3DHIGHLIGHT,   COLOR_WINDOWFRAME};
    static constexpr COLORREF kColours[] = {
        RGB(0, 0, 0),      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(255, 255, 255),
        RGB(26, 235, 255), RGB(0, 0, 0),       RGB(0, 0, 128),     RGB(255, 255, 255),
        RGB(63, 242, 63),  RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 128, 0),
        RGB(255, 255, 0),  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    ::SetSysColors(static_cast<int>(std::size(kElements)), kElements, kColours);

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC =
        ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS;
    ::InitCommonControlsEx(&controls);
    ComApartment com;
    Application application([] { return true; });
    return application.Run();
}

#pragma once
// A high-contrast theme: the skin then steps aside, every colour it would draw coming from the
// system's colours, and the lists' headers and status bars are drawn in them too, so that each
// window looks as the user's theme says. The state itself is the skin's (Skin::HighContrast).

#include <windows.h>

class Skin;

// The system's setting (SPI_GETHIGHCONTRAST).
bool SystemHighContrast();
// Where the state is read: the system's setting unless a host says otherwise, e.g. one that
// shows the program as a high-contrast user sees it where the system cannot be switched to it
// (Wine always answers off).
using HighContrastReader = bool (*)();

// The list view takes the system's colours afresh, and its header is drawn in them while the
// skin is in high contrast (in its visual style otherwise).
void FollowContrast(HWND listView, const Skin& skin);
// The status bar likewise: drawn in the system's colours while the skin is in high contrast.
void FollowContrastInStatusBar(HWND statusBar, const Skin& skin);

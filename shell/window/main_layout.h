#pragma once
// Where the main window's resize puts its controls. All lengths in twips.

struct MainLayoutInput {
    int windowWidth = 0;  // outer size of the window
    int windowHeight = 0;
    int clientHeight = 0;  // inside the frame, caption and menu bar, whatever draws them
    int buttonBarHeight = 0;
    int statusBarHeight = 0;
    bool bannerEnabled = false;
    int bannerHeight = 0;
    int websiteButtonLeft = 0;
    int filterHeight = 0;  // the filter box's row above the list, 0 while it is closed
    int clientWidth = 0;   // inside the frame
};

struct MainLayout {
    int listLeft = 0;
    int listTop = 0;
    int listWidth = 0;
    int listHeight = 0;
    int websiteButtonWidth = 0;
    int folderColumnWidth = 0;
    int statusColumnWidth = 0;
    int filterTop = 0;   // the filter row's top, while it is open; it spans the list's width
    int bannerLeft = 0;  // the banner keeps its size; in a wider window it moves to the middle
};

// The gap between the list's lower edge and the status bar.
inline constexpr int kListGapAboveStatusTwips = 60;

// The window's client width as designed: the banner sits at its left there.
inline constexpr int kDesignClientWidthTwips = 9900;

MainLayout ComputeMainLayout(const MainLayoutInput& input);

// The folder column's width (pixels) in a list whose client area, without its scroll bar, is
// `clientWidth` wide: as laid out, but narrowed so that the two columns never ask for a
// horizontal scroll bar by a few pixels; never under `minimum`.
int FittedFolderColumn(int laidOut, int statusWidth, int clientWidth, int minimum);

/*
 * Measures the skinned frame and paints it around the client area. The metrics are scaled to the
 * window and turned into rectangles by ComputeFrameLayout, which the pointer code uses too, so
 * what is drawn and what is hit agree. PaintFrame composes the caption and menu bar off screen,
 * copies them and fills the remaining border directly. It draws at once from the marks in
 * FrameState, so callers change the state first and then call it.
 */
#include "present/skin_frame_state_win.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/gdi_win.h"
#include "present/artwork_win.h"
#include "present/skin_menu_bar_win.h"
#include "present/skin_win.h"

namespace skin_frame {

// A height of 0 takes the caption or the menu bar out of the layout. Where nothing is scaled, a
// resizable window with both has its client area start at 4 + 30 + 24 = 58 pixels.
FrameMetrics MetricsOf(HWND window, const FrameState& state) {
    FrameMetrics metrics;
    // The thin border of a fixed window is kept to at least one pixel, whatever the scaling gives.
    metrics.border =
        state.features.resizable ? ScaleToWindow(4, window) : std::max(1, ScaleToWindow(1, window));
    metrics.captionHeight = state.hasCaption ? ScaleToWindow(30, window) : 0;
    metrics.buttonWidth = ScaleToWindow(46, window);
    metrics.menuBarHeight = state.menu ? ScaleToWindow(24, window) : 0;
    metrics.grip = ScaleToWindow(16, window);
    return metrics;
}

SIZE WindowSize(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

FrameLayout LayoutOf(HWND window, const FrameState& state) {
    const SIZE size = WindowSize(window);
    return ComputeFrameLayout(size.cx, size.cy, MetricsOf(window, state), state.features);
}

// Made anew at each call for the window's current DPI and owned by the caller. Callers declare the
// SelectedObject after the font, so it is destroyed before the font is.
UniqueFont NonClientFont(HWND window, bool menu) {
    return CreateSystemFont(menu ? SystemFont::Menu : SystemFont::Caption, WindowDpi(window),
                            menu ? FW_NORMAL : FW_BOLD);
}

// The menu font must already be selected into `dc`: the text is measured with it, and another font
// would give widths that do not fit the drawn items.
std::vector<PixelRect> LayOutMenuItems(HWND window, const FrameState& state, HDC dc) {
    return LayOutMenuItems(state.menu.Get(), LayoutOf(window, state).menuBar, dc,
                           ScaleToWindow(9, window));
}

// Measures only while the list is empty, such as when the pointer arrives before the first paint;
// PaintMenuBar replaces the list at each paint. The reference is to the state's own list, so its
// contents change with the next paint.
const std::vector<PixelRect>& MenuItemsOf(HWND window, FrameState& state) {
    if (state.menu && state.menuItems.empty()) {
        const WindowDc dc(window, true);
        const UniqueFont font = NonClientFont(window, true);
        const SelectedObject selected(dc.Get(), font.Get());
        state.menuItems = LayOutMenuItems(window, state, dc.Get());
    }
    return state.menuItems;
}

namespace {

void DrawCaptionGlyph(HDC dc,
                      const RECT& button,
                      FramePart part,
                      bool zoomed,
                      COLORREF colour,
                      int unit) {
    // The glyph reaches five units to each side of the button's centre. For a button from 150 to
    // 196 the centre is 173, so with a unit of 1 the drawing runs from 168 to 178.
    const int half = 5 * unit;
    const int cx = (button.left + button.right) / 2;
    const int cy = (button.top + button.bottom) / 2;
    const UniquePen pen(::CreatePen(PS_SOLID, unit, colour));
    const SelectedObject selectedPen(dc, pen.Get());
    // Rectangle also fills with the current brush; the hollow one leaves the hot or pressed colour
    // showing inside the outline.
    const SelectedObject selectedBrush(dc, ::GetStockObject(NULL_BRUSH));
    switch (part) {
        case FramePart::MinimizeButton:
            ::MoveToEx(dc, cx - half, cy, nullptr);
            ::LineTo(dc, cx + half, cy);
            break;
        case FramePart::MaximizeButton:
            if (zoomed) {  // restore: two overlapping windows
                // The front window is a full rectangle set lower and to the left. Of the back one
                // just the edges that stick out are drawn, so no line crosses the front.
                const int inset = 2 * unit;
                ::Rectangle(dc, cx - half, cy - half + inset, cx + half - inset + 1, cy + half + 1);
                ::MoveToEx(dc, cx - half + inset, cy - half + inset, nullptr);
                ::LineTo(dc, cx - half + inset, cy - half);
                ::LineTo(dc, cx + half, cy - half);
                ::LineTo(dc, cx + half, cy + half - inset);
                ::LineTo(dc, cx + half - inset, cy + half - inset);
            } else {
                ::Rectangle(dc, cx - half, cy - half, cx + half + 1, cy + half + 1);
            }
            break;
        // LineTo leaves out its end point, so both diagonals run one pixel further to end evenly
        // in the corners.
        case FramePart::CloseButton:
            ::MoveToEx(dc, cx - half, cy - half, nullptr);
            ::LineTo(dc, cx + half + 1, cy + half + 1);
            ::MoveToEx(dc, cx + half, cy - half, nullptr);
            ::LineTo(dc, cx - half - 1, cy + half + 1);
            break;
        default:
            break;
    }
}

// The caption bar: the window menu's picture, the title and the minimise, maximise and close
// buttons in their hot and pressed looks.
void PaintCaption(HWND window,
                  const FrameState& state,
                  const FrameLayout& layout,
                  HDC paint,
                  int unit) {
    const SkinPalette& colours = state.skin->Palette();
    const RECT caption = ToRect(layout.caption);
    if (state.active) {
        FillGradient(paint, caption, colours.captionActive, colours.captionActiveEnd, true);
    } else {
        FillSolid(paint, caption, colours.captionInactive);
    }
    if (state.features.systemButton && layout.systemButton.Width() > 0) {
        // The product's veiled folder stands for the window menu.
        const int folderUnit = std::max(1, (layout.caption.bottom - layout.caption.top) / 22);
        // The picture is taken as 12 by 10 units and centred in its button. A caption 30 pixels
        // high gives a unit of 30 / 22 = 1; one 60 high gives 2.
        const int left =
            layout.systemButton.left + (layout.systemButton.Width() - 12 * folderUnit) / 2;
        const int top = (layout.caption.top + layout.caption.bottom - 10 * folderUnit) / 2;
        DrawVeiledFolder(paint, left, top, folderUnit);
    }
    const UniqueFont font = NonClientFont(window, false);
    const SelectedObject selectedFont(paint, font.Get());
    ::SetBkMode(paint, TRANSPARENT);
    ::SetTextColor(paint, state.active ? colours.captionText : colours.captionTextInactive);
    // InternalGetWindowText reads the stored title without sending WM_GETTEXT, so painting does
    // not call back into the window procedure. A title longer than 255 characters is cut.
    wchar_t title[256] = {};
    ::InternalGetWindowText(window, title, static_cast<int>(std::size(title)));
    RECT titleRect = ToRect(layout.title);
    titleRect.left +=
        state.features.systemButton ? ScaleToWindow(2, window) : ScaleToWindow(10, window);
    ::DrawTextW(paint, title, -1, &titleRect,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);

    const bool zoomed = ::IsZoomed(window) != FALSE;
    for (const auto& [part, rect] : {std::pair{FramePart::MinimizeButton, layout.minimizeButton},
                                     std::pair{FramePart::MaximizeButton, layout.maximizeButton},
                                     std::pair{FramePart::CloseButton, layout.closeButton}}) {
        // A button that is absent, or squeezed out of a narrow window, has an empty rectangle and
        // gets neither fill nor glyph.
        if (rect.Width() <= 0) {
            continue;
        }
        const RECT button = ToRect(rect);
        const bool isClose = part == FramePart::CloseButton;
        // Pressed wins over hot, since the pointer usually makes a button both at once.
        if (state.pressed == part) {
            FillSolid(paint, button, isClose ? colours.closePressed : colours.captionButtonPressed);
        } else if (state.hot == part) {
            FillSolid(paint, button, isClose ? colours.closeHot : colours.captionButtonHot);
        }
        DrawCaptionGlyph(paint, button, part, zoomed,
                         state.active ? colours.captionText : colours.captionTextInactive, unit);
    }
}

// The menu bar, its items laid out afresh and the hot or open one marked.
void PaintMenuBar(HWND window, FrameState& state, const FrameLayout& layout, HDC paint, int unit) {
    const SkinPalette& colours = state.skin->Palette();
    const RECT bar = ToRect(layout.menuBar);
    FillSolid(paint, bar, colours.menuBar);
    const RECT line{bar.left, bar.bottom - unit, bar.right, bar.bottom};
    FillSolid(paint, line, colours.menuBarLine);
    const UniqueFont font = NonClientFont(window, true);
    const SelectedObject selectedFont(paint, font.Get());
    ::SetBkMode(paint, TRANSPARENT);
    // Measured with the font just selected and kept in the state, so later hit tests use the
    // rectangles that are on screen.
    state.menuItems = LayOutMenuItems(window, state, paint);
    const auto& items = state.menuItems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        RECT item = ToRect(items[i]);
        // The item stops above the dividing line, which its hot or open fill would otherwise paint
        // over.
        item.bottom -= unit;
        const bool open = static_cast<int>(i) == state.openMenuItem;
        if (open) {
            FillSolid(paint, item, colours.menuOpen);
        } else if (static_cast<int>(i) == state.hotMenuItem) {
            FillSolid(paint, item, colours.menuHot);
        }
        ::SetTextColor(paint, open ? colours.accentText : colours.menuText);
        ::DrawTextW(paint, MenuItemText(state.menu.Get(), static_cast<int>(i)).c_str(), -1, &item,
                    DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
}

}  // namespace

void PaintFrame(HWND window, FrameState& state) {
    const SkinPalette& colours = state.skin->Palette();
    const SIZE size = WindowSize(window);
    // A bitmap or layout of no size is of no use, so an empty window is left alone.
    if (size.cx <= 0 || size.cy <= 0) {
        return;
    }
    const FrameLayout layout = LayoutOf(window, state);
    const WindowDc frameDc(window, true);
    const HDC windowDc = frameDc.Get();

    // Everything but the client area, which the window paints itself.
    RECT client{};
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // The window DC has its origin at the window's corner, so the client rectangle, by now in
    // screen pixels, is moved by that corner before it is cut out of the clip.
    RECT windowRect{};
    ::GetWindowRect(window, &windowRect);
    ::OffsetRect(&client, -windowRect.left, -windowRect.top);
    ::ExcludeClipRect(windowDc, client.left, client.top, client.right, client.bottom);

    // The band above the client area, where the caption and the menu bar are, is drawn off
    // screen and copied in one go: no flicker. The sides and the bottom are one colour, filled
    // in place; a picture of the whole window would cost its size in memory at every paint.
    const COLORREF frameColour = state.active ? colours.captionActive : colours.captionInactive;
    // The band's height comes from the real client area rather than from the layout. The clamp
    // keeps the bitmap within the window while the two sizes are out of step.
    const int bandHeight = std::clamp(static_cast<int>(client.top), 0, static_cast<int>(size.cy));
    if (bandHeight > 0) {
        UniqueMemoryDc dc(::CreateCompatibleDC(windowDc));
        UniqueBitmap bitmap(::CreateCompatibleBitmap(windowDc, size.cx, bandHeight));
        // Declared after the bitmap and the memory DC, so it is destroyed first, while both still
        // exist.
        const SelectedObject selectedBitmap(dc.Get(), bitmap.Get());
        const HDC paint = dc.Get();
        FillSolid(paint, {0, 0, size.cx, bandHeight}, frameColour);
        const int unit = std::max(1, ScaleToWindow(1, window));
        if (state.hasCaption) {
            PaintCaption(window, state, layout, paint, unit);
        }
        if (state.menu) {
            PaintMenuBar(window, state, layout, paint, unit);
        }
        ::BitBlt(windowDc, 0, 0, size.cx, bandHeight, paint, 0, 0, SRCCOPY);
    }
    // This rectangle also crosses the client area, but the clip set above keeps the fill to the
    // sides and the bottom.
    FillSolid(windowDc, {0, bandHeight, size.cx, size.cy}, frameColour);
}

}  // namespace skin_frame

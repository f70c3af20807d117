/*
 * Copies a rectangle of the screen into a 32-bit bitmap and judges it by brightness. PixelsOf
 * makes the copy; BrightnessOf reduces it to one number a pixel for RowBrightness and InkIn, while
 * StrongestInk keeps the pixels as well because it has to give colours back. InkIn and
 * StrongestInk both take the median as the ground, which holds as long as the ground covers more
 * than half of the rectangle. Each call takes a fresh copy, so two calls may see different
 * screens.
 */
#include "tests/e2e/screen_ink.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The weights add up to 1000, so the result stays within 0-255: pure green gives 255 * 587 / 1000
// = 149, pure blue 29.
int Brightness(DWORD pixel) {
    const int red = (pixel >> 16) & 0xFF;
    const int green = (pixel >> 8) & 0xFF;
    const int blue = pixel & 0xFF;
    return (red * 299 + green * 587 + blue * 114) / 1000;
}

// Every pixel of `area`, row by row, as 0x00RRGGBB.
std::vector<DWORD> PixelsOf(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // An empty or inverted rectangle gives no pixels, which the callers take as nothing found.
    if (width <= 0 || height <= 0) {
        return {};
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    ::SelectObject(memory, previous);
    const auto* pixels = static_cast<const DWORD*>(bits);
    // Rows of 32-bit pixels have no padding, so the bitmap is one run of width * height values.
    // They are copied out because DeleteObject frees the memory that `bits` points to.
    std::vector<DWORD> copied(pixels, pixels + static_cast<std::size_t>(width) * height);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return copied;
}

// The brightness of every pixel of `area`, row by row.
std::vector<int> BrightnessOf(const RECT& area) {
    const std::vector<DWORD> pixels = PixelsOf(area);
    std::vector<int> brightness(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        brightness[i] = Brightness(pixels[i]);
    }
    return brightness;
}

// A COLORREF has red in its lowest byte where the pixel has blue: 0x00FF8000 becomes 0x000080FF.
COLORREF AsColorRef(DWORD pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

}  // namespace

std::vector<int> RowBrightness(const RECT& area) {
    const int width = area.right - area.left;
    const std::vector<int> brightness = BrightnessOf(area);
    std::vector<int> rows;
    for (std::size_t start = 0; width > 0 && start < brightness.size(); start += width) {
        long sum = 0;
        for (int x = 0; x < width; ++x) {
            sum += brightness[start + x];
        }
        rows.push_back(static_cast<int>(sum / width));
    }
    return rows;
}

InkBox InkIn(const RECT& area, int contrast) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    InkBox box;
    const std::vector<int> brightness = BrightnessOf(area);
    if (brightness.empty()) {
        return box;
    }
    std::vector<int> sorted = brightness;
    // Only the middle element has to be in its sorted place. This works on a copy, since
    // `brightness` must keep its pixel order for the scan below.
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const int ground = sorted[sorted.size() / 2];
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (std::abs(brightness[static_cast<std::size_t>(y) * width + x] - ground) < contrast) {
                continue;
            }
            const int sx = area.left + x;
            const int sy = area.top + y;
            if (!box.found) {
                // The first mark sets all four edges, as the zeros of an empty box would spoil the
                // minimum: a lone pixel at (10, 20) gives 10, 20, 11, 21.
                box = {true, sx, sy, sx + 1, sy + 1};
                continue;
            }
            box.left = std::min(box.left, sx);
            box.top = std::min(box.top, sy);
            box.right = std::max(box.right, sx + 1);
            box.bottom = std::max(box.bottom, sy + 1);
        }
    }
    return box;
}

InkColours StrongestInk(const RECT& area) {
    const std::vector<DWORD> pixels = PixelsOf(area);
    InkColours colours;
    if (pixels.empty()) {
        return colours;
    }
    std::vector<std::pair<int, DWORD>> byBrightness;
    for (const DWORD pixel : pixels) {
        byBrightness.emplace_back(Brightness(pixel), pixel);
    }
    std::nth_element(byBrightness.begin(), byBrightness.begin() + byBrightness.size() / 2,
                     byBrightness.end());
    const auto [groundBrightness, ground] = byBrightness[byBrightness.size() / 2];
    DWORD ink = ground;
    int farthest = 0;
    for (const DWORD pixel : pixels) {
        // Being strictly farther, the first of several equally distant pixels wins, and on an even
        // area `ink` stays the same as `ground`.
        if (const int away = std::abs(Brightness(pixel) - groundBrightness); away > farthest) {
            farthest = away;
            ink = pixel;
        }
    }
    colours.ground = AsColorRef(ground);
    colours.ink = AsColorRef(ink);
    return colours;
}

/*
 * Works out the viewer's rectangle from its arguments alone, cutting the size down to the work
 * area before it picks a side.
 */
#include "present/help_placement.h"

#include <algorithm>

PixelRect PlaceBeside(const PixelRect& owner,
                      int width,
                      int height,
                      const PixelRect& work,
                      int leastWidth) {
    const int roomRight = std::max(0, work.right - owner.right);
    const int roomLeft = std::max(0, owner.left - work.left);
    width = std::min(width, work.Width());
    height = std::min(height, work.Height());
    int left = 0;
    if (width <= roomRight) {
        left = owner.right;
    } else if (width <= roomLeft) {
        left = owner.left - width;
    } else {
        width = std::min(width, std::max({roomRight, roomLeft, leastWidth}));
        left = roomRight >= roomLeft ? work.right - width : work.left;
    }
    // The height was limited to the work area's above, so the upper bound cannot fall below the
    // lower one, as std::clamp requires.
    const int top = std::clamp(owner.top, work.top, work.bottom - height);
    return {left, top, left + width, top + height};
}

#pragma once
// Where the help viewer goes when the program opens it: beside the main window, so that it
// covers neither the window nor what the window says (the empty list's hint), as far as the
// screen allows.

#include "platform/pixel_rect.h"

// `owner`: the main window; `width` x `height`: the viewer's own size; `work`: the screen's work
// area. Right of the owner where the viewer fits, else left of it; else on the side with more
// room, narrowed to that room but never under `leastWidth` (and then it overlaps the owner's
// edge, the least it must). Top with the owner's top, kept on the work area.
PixelRect PlaceBeside(const PixelRect& owner,
                      int width,
                      int height,
                      const PixelRect& work,
                      int leastWidth);

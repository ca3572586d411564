#pragma once

#include <string>

typedef struct _XDisplay Display;

namespace plat {

// SDL draws a window's pixels only in true colour of 15, 16 or 24 bits (or
// 32 with alpha). On a screen whose own visual is another (30-bit colour)
// the game's windows are made with such a visual of that screen when the
// server offers one; a visual named in SDL_VIDEO_X11_WINDOW_VISUALID stands.
// Before SDL makes a window. Empty when a window can be drawn in; else why
// none can (an 8-bit screen with no visual of true colour of those depths):
// a window nothing reaches would run the game unseen.
std::string X11ChooseWindowVisual(Display* display);

} // namespace plat

#pragma once

typedef struct _XDisplay Display;

namespace plat {

// SDL draws a window's pixels only in true colour of 15, 16 or 24 bits (or
// 32 with alpha). On a screen whose own visual is another (30-bit colour)
// the game's windows are made with such a visual of that screen when the
// server offers one; a visual named in SDL_VIDEO_X11_WINDOW_VISUALID stands.
// Before SDL makes a window.
void X11ChooseWindowVisual(Display* display);

} // namespace plat

#include "PlatX11Visual.h"

#include <SDL.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

namespace plat {

namespace {

// 0 when SDL cannot draw into windows of that visual; else how much it is
// preferred (24 bits first: 32 carries an alpha the picture does not fill).
int Preference(const XVisualInfo& v)
{
    if (v.c_class != TrueColor)
        return 0;
    const unsigned long r = v.red_mask, g = v.green_mask, b = v.blue_mask;
    if (r == 0xFF0000 && g == 0xFF00 && b == 0xFF)
        return v.depth == 24 ? 4 : v.depth == 32 ? 3 : 0;
    if (v.depth == 16 && r == 0xF800 && g == 0x7E0 && b == 0x1F)
        return 2;
    if (v.depth == 15 && r == 0x7C00 && g == 0x3E0 && b == 0x1F)
        return 1;
    return 0;
}

// The hint is this code's (not the user's): a later display is looked at
// anew.
bool gChosen = false;

} // namespace

void X11ChooseWindowVisual(Display* display)
{
    if (gChosen) {
        SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
        gChosen = false;
    }
    if (!display || SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID))
        return;
    const int screen = DefaultScreen(display);
    XVisualInfo want{};
    want.screen = screen;
    want.visualid = XVisualIDFromVisual(DefaultVisual(display, screen));
    int n = 0;
    XVisualInfo* own = XGetVisualInfo(display, VisualScreenMask | VisualIDMask, &want, &n);
    const bool drawable = own && n > 0 && Preference(own[0]) > 0;
    if (own)
        XFree(own);
    if (drawable)
        return;
    want.c_class = TrueColor;
    XVisualInfo* all = XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &want, &n);
    VisualID best = 0;
    int bestPreference = 0;
    for (int i = 0; all && i < n; ++i)
        if (Preference(all[i]) > bestPreference) {
            bestPreference = Preference(all[i]);
            best = all[i].visualid;
        }
    if (all)
        XFree(all);
    if (best != 0) {
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(best));
        gChosen = SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, id) == SDL_TRUE;
    }
}

} // namespace plat

/*
 * Picks the X visual SDL makes the game's windows with, or says why no window could be seen.
 * X11ChooseWindowVisual first undoes a hint it set on an earlier call, then lets a visual named by
 * the user stand unless SdlDraws refuses it. Otherwise it keeps the screen's default visual when
 * Preference rates it above zero, or else sets SDL's visual-id hint to the true-colour visual
 * Preference rates highest. Preference ranks only the layouts the game draws in, while SdlDraws
 * asks SDL itself through SDL_MasksToPixelFormatEnum. gChosen records that the hint is this
 * code's, so a later call can remove it.
 */
#include "PlatX11Visual.h"

#include <SDL.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

// 0 when SDL cannot draw into windows of that visual; else how much it is
// preferred (24 bits first: 32 carries an alpha the picture does not fill).
int Preference(const XVisualInfo& v)
{
    if (v.c_class != TrueColor)
        return 0;
    const unsigned long r = v.red_mask, g = v.green_mask, b = v.blue_mask;
    // The 8-8-8 masks rank 4 at depth 24 and 3 at depth 32; any other depth with those masks ranks
    // 0.
    if (r == 0xFF0000 && g == 0xFF00 && b == 0xFF)
        return v.depth == 24 ? 4 : v.depth == 32 ? 3 : 0;
    if (v.depth == 16 && r == 0xF800 && g == 0x7E0 && b == 0x1F)
        return 2;
    if (v.depth == 15 && r == 0x7C00 && g == 0x3E0 && b == 0x1F)
        return 1;
    return 0;
}

// Whether SDL makes a window surface of that visual: true colour whose
// masks name one of SDL's formats, as SDL itself reads them.
bool SdlDraws(Display* display, const XVisualInfo& v)
{
    if (v.c_class != TrueColor && v.c_class != DirectColor)
        return false;
    int bits = v.depth;
    // A depth of 24 may be stored in 24 or 32 bits per pixel, and the server's pixmap format for
    // that depth tells which, as SDL reads it.
    if (bits == 24) {
        int n = 0;
        if (XPixmapFormatValues* formats = XListPixmapFormats(display, &n)) {
            for (int i = 0; i < n; ++i)
                if (formats[i].depth == 24)
                    bits = formats[i].bits_per_pixel;
            XFree(formats);
        }
    }
    const auto r = uint32_t(v.red_mask), g = uint32_t(v.green_mask), b = uint32_t(v.blue_mask);
    // At depth 32 the bits no colour mask covers are taken as alpha, e.g. 0xFF000000 for the 8-8-8
    // masks.
    const uint32_t a = v.depth == 32 ? ~(r | g | b) : 0;
    return SDL_MasksToPixelFormatEnum(bits, r, g, b, a) != SDL_PIXELFORMAT_UNKNOWN;
}

const char* ClassName(int c)
{
    switch (c) {
    case StaticGray: return "StaticGray";
    case GrayScale: return "GrayScale";
    case StaticColor: return "StaticColor";
    case PseudoColor: return "PseudoColor";
    case TrueColor: return "TrueColor";
    case DirectColor: return "DirectColor";
    default: return "unknown";
    }
}

// The hint is this code's (not the user's): a later display is looked at
// anew.
bool gChosen = false;

} // namespace

std::string X11ChooseWindowVisual(Display* display)
{
    // Removed first, so that a visual chosen for an earlier display is not read below as the
    // user's own choice.
    if (gChosen) {
        SDL_ResetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID);
        gChosen = false;
    }
    if (!display)
        return {};
    const int screen = DefaultScreen(display);
    XVisualInfo want{};
    want.screen = screen;
    if (const char* named = SDL_GetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID)) {
        // The user's choice stands; one the game cannot draw in is refused.
        want.visualid = VisualID(std::strtoul(named, nullptr, 0));
        int n = 0;
        XVisualInfo* v = XGetVisualInfo(display, VisualIDMask, &want, &n);
        // A named visual the server does not list is not refused here; the empty answer leaves it
        // to SDL.
        const bool refused = v && n > 0 && !SdlDraws(display, v[0]);
        char why[192] = "";
        if (refused)
            std::snprintf(why, sizeof why,
                          "the visual %s named in SDL_VIDEO_X11_WINDOW_VISUALID (%d-bit %s) cannot be drawn in; "
                          "the game draws in true colour of 15, 16, 24 or 32 bits",
                          named, v[0].depth, ClassName(v[0].c_class));
        if (v)
            XFree(v);
        return why;
    }
    want.visualid = XVisualIDFromVisual(DefaultVisual(display, screen));
    int n = 0;
    XVisualInfo* own = XGetVisualInfo(display, VisualScreenMask | VisualIDMask, &want, &n);
    // drawable uses the narrower Preference test, while sdlDraws is kept for the case where no
    // true-colour visual is found at all.
    const bool drawable = own && n > 0 && Preference(own[0]) > 0;
    const bool sdlDraws = own && n > 0 && SdlDraws(display, own[0]);
    const int depth = own && n > 0 ? own[0].depth : DefaultDepth(display, screen);
    const char* className = ClassName(own && n > 0 ? own[0].c_class : -1);
    if (own)
        XFree(own);
    if (drawable)
        return {};
    want.c_class = TrueColor;
    XVisualInfo* all = XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &want, &n);
    VisualID best = 0;
    int bestPreference = 0;
    // Strictly greater keeps the first of equal rank, and depth 24 (rank 4) beats depth 32 (rank
    // 3) in whatever order they are listed.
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
        // gChosen is set only when SDL accepted the hint, so a refused hint is never reset later.
        gChosen = SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, id) == SDL_TRUE;
        return {};
    }
    // The default is still used when SDL can draw it, such as a DirectColor default with 8-8-8
    // masks.
    if (sdlDraws)
        return {};
    char why[224];
    std::snprintf(why, sizeof why,
                  "its screen has %d-bit colour (%s) and no visual of true colour of 15, 16, 24 or 32 bits, "
                  "which is what the game draws in",
                  depth, className);
    return why;
}

} // namespace plat

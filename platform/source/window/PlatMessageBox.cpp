#include "PlatMessageBox.h"

#include <SDL.h>

#include "PlatSdlWindow.h"

namespace plat {

namespace {

SDL_Window* SdlHandleOf(Window* window)
{
    auto* sdl = dynamic_cast<SdlWindow*>(window);
    return sdl ? sdl->SdlHandle() : nullptr;
}

} // namespace

bool ShowErrorBox(Window* owner, const std::string& caption, const std::string& text)
{
    SDL_Window* sdl = SdlHandleOf(owner);
    if (!sdl || X11ConnectionLost())
        return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), sdl) == 0;
}

int CountMonitors(Window* window)
{
    if (!SdlHandleOf(window))
        return 1;
    int n = SDL_GetNumVideoDisplays();
    return n > 0 ? n : 1;
}

} // namespace plat

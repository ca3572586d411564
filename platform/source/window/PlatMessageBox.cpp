#include "PlatMessageBox.h"

#include <SDL.h>

#include "PlatWindow.h"

namespace plat {

bool ShowErrorBox(Window* owner, const std::string& caption, const std::string& text)
{
    SDL_Window* sdl = owner ? owner->SdlHandle() : nullptr;
    if (!sdl)
        return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), sdl) == 0;
}

int CountMonitors(Window* window)
{
    if (!window || !window->SdlHandle())
        return 1;
    int n = SDL_GetNumVideoDisplays();
    return n > 0 ? n : 1;
}

} // namespace plat

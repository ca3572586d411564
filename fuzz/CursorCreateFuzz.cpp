// Cursor creation from arbitrary bytes through the application window, as
// the cursor manager makes its cursors: the window (SDL on its dummy video
// driver, so native cursors are made too) decodes the file, the cursor is
// shown, replaced by the arrow and destroyed.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "PlatHeadlessWindow.h"
#include "PlatSdlWindow.h"
#include "PlatWindow.h"
#include "cMemoryStream.h"
#include "cWin32Data.h"

namespace {

cWin32Data* Window()
{
    static cWin32Data* window = [] {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        cWin32Data* data = cWin32Data::Instance();
        data->SetWindowBackend(std::make_unique<plat::SdlWindow>());
        if (!data->Create(cStartupInfo{}, "CursorFuzz", false))
            std::abort();
        return data;
    }();
    return window;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    cWin32Data* window = Window();
    cMemoryStream stream(data, static_cast<uint32_t>(size));
    plat::CursorHandle cursor = window->LoadCursorFromMemory(stream);
    if (!cursor)
        return 0;
    const plat::CursorImage* picture = plat::CursorPicture(cursor);
    if (!picture || picture->width < 1 || picture->height < 1 ||
        picture->rgba.size() != size_t(picture->width) * size_t(picture->height) * 4 ||
        picture->hotX < 0 || picture->hotX >= picture->width || picture->hotY < 0 || picture->hotY >= picture->height)
        std::abort();
    window->SetCurrentCursor(cursor);
    window->SetCurrentCursor(window->GetArrowCursor());
    window->DestroyCursor(cursor);
    return 0;
}

#include "PlatWindow.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "PlatCloseRequest.h"
#include "PlatCursor.h"
#include "PlatEndWatchdog.h"
#include "PlatHeadlessWindow.h"
#include "PlatSdlWindow.h"
#include "PlatServerRelease.h"
#include "PlatX11Connection.h"

namespace plat {

namespace {
void OnTerminationSignal(int signal)
{
    RequestClose(signal);
    // Before the exit save: a server that does not answer may not keep it.
    CloseSignalled();
    // After the exit save nothing reads the request: the end is cut short.
    HurryEndWatchdog();
}
} // namespace

void CatchTerminationSignals()
{
    WatchCloseSignals();
    // Someone who set a signal up before us (nohup, a shell that ignores
    // SIGINT for a background job, a test) keeps it.
    auto isDefault = [](int sig) {
        struct sigaction current {};
        return sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
    };
    // Everything that asks a desktop program to end: Ctrl+C, kill, a closed
    // terminal or a logout, Ctrl+\, and the two user signals, which nothing
    // else here uses.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2}) {
        if (!isDefault(sig))
            continue;
        struct sigaction action {};
        action.sa_handler = &OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, nullptr);
    }
    // A write to a closed pipe or terminal, or past the file-size limit,
    // fails with an error the writer reports instead of ending the game.
    for (int sig : {SIGPIPE, SIGXFSZ}) {
        if (!isDefault(sig))
            continue;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(sig, &ignore, nullptr);
    }
}

bool TakeTerminationRequest()
{
    return TakeCloseRequest();
}

bool DisplayReleasedToEnd()
{
    return X11ReleasedToEnd();
}

const CursorImage* CursorPicture(CursorHandle cursor)
{
    return cursor ? &cursor->image : nullptr;
}

bool DisplayAvailable()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver)
        return true;
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return true;
    }
    return false;
}

std::unique_ptr<Window> CreateWindowBackend(BackendChoice choice, std::string* problem)
{
    if (choice == BackendChoice::Automatic) {
        const char* headless = std::getenv("ENGINE_HEADLESS");
        bool asked = headless && *headless && std::strcmp(headless, "0") != 0;
        choice = !asked && DisplayAvailable() ? BackendChoice::Sdl : BackendChoice::Headless;
        if (choice == BackendChoice::Sdl) {
            // The video stays up for the window: a connection closed and
            // opened again would meet a server resetting after its last
            // client left.
            auto window = std::make_unique<SdlWindow>();
            if (window->StartVideo())
                return window;
            if (problem)
                *problem = window->LastError();
            return nullptr;
        }
    }
    if (choice == BackendChoice::Sdl)
        return std::make_unique<SdlWindow>();
    return std::make_unique<HeadlessWindow>();
}

std::string Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        uint8_t b = uint8_t(text[i]);
        uint32_t c = 0xFFFD;
        size_t extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 99;
        if (extra == 0) {
            c = b;
            ++i;
        } else if (extra == 99 || i + extra >= text.size()) {
            ++i; // stray or cut-short byte
        } else {
            uint32_t v = b & (0x3F >> extra);
            bool ok = true;
            for (size_t k = 1; k <= extra; ++k) {
                uint8_t n = uint8_t(text[i + k]);
                if ((n & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                v = (v << 6) | (n & 0x3F);
            }
            if (ok) {
                c = v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF) ? 0xFFFD : v;
                i += extra + 1;
            } else {
                ++i;
            }
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

} // namespace plat

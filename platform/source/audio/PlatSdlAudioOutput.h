#pragma once
#include <SDL.h>

#include <string>

#include "PlatAudioOutput.h"

namespace plat {

// SDL's audio output, for a kept device's keeper thread alone. The driver is
// started by itself (SDL_AudioInit), outside the subsystem counts that the
// window's thread changes at the same time; while this object lives SDL is
// not quit under it (QuitSdlWhenUnused). A lost output is reopened on the
// driver that played first, with the driver started again: a sound server
// that restarted is reached only through a new connection. A first open that
// a sound server's driver started but that got no device (a server with no
// output yet, as PipeWire before its session manager runs) keeps that driver
// for the tries after it.
class SdlAudioOutput final : public AudioOutput
{
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    const char* Name() const override { return "sdl"; }
    // The format is asked for as it is (SDL converts to what the device
    // plays), so buffers made before the output opens fit it.
    bool Open(const AudioFormat& format, AudioPull pull, std::string* detail) override;
    bool MayOpenLater() const override { return !mDriver.empty(); }
    std::string Lost() override;
    void Close() override;

private:
    static void Callback(void* self, Uint8* stream, int length);

    AudioPull mPull;
    int mChannels = 2;
    SDL_AudioDeviceID mId = 0;
    std::string mDriver;
};

} // namespace plat

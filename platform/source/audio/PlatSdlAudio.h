#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "PlatAudio.h"

namespace plat {

// Output through SDL: one device in 32-bit float stereo; each buffer is
// converted to it by its own SDL audio stream and mixed in the callback.
class SdlAudioDevice : public AudioDevice
{
public:
    // Null (with SDL's reason) when no output device opens.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
    ~SdlAudioDevice() override;
    const char* BackendName() const override { return "sdl"; }
    std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format, uint32_t bytes) override;

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, Uint8* stream, int length);
    void Mix(float* out, int frames);

    SDL_AudioDeviceID mId = 0;
    int mChannels = 2;
};

} // namespace plat

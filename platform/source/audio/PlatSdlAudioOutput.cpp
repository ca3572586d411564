#include "PlatSdlAudioOutput.h"

#include "PlatSdlQuit.h"

#include <cstring>

namespace plat {

namespace {

std::string SdlError()
{
    const char* error = SDL_GetError();
    return error && *error ? error : "no reason given";
}

// The drivers that reach a sound server: one that answered may give an
// output later. Others (ALSA on no card) are not tried again, as each try
// writes its complaints to standard error.
bool IsServerDriver(const char* driver)
{
    return driver && (std::strcmp(driver, "pulseaudio") == 0 || std::strcmp(driver, "pipewire") == 0);
}

} // namespace

SdlAudioOutput::SdlAudioOutput()
{
    HoldSdlForSound();
}

SdlAudioOutput::~SdlAudioOutput()
{
    ReleaseSdlForSound();
}

bool SdlAudioOutput::Open(const AudioFormat& format, AudioPull pull, std::string* detail)
{
    SDL_ClearError();
    if (SDL_AudioInit(mDriver.empty() ? nullptr : mDriver.c_str()) != 0) {
        *detail = SdlError();
        return false;
    }
    mPull = std::move(pull);
    mChannels = format.channels;
    SDL_AudioSpec want{};
    want.freq = int(format.rate);
    want.format = AUDIO_F32SYS;
    want.channels = uint8_t(format.channels);
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    mId = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mId == 0) {
        *detail = SdlError();
        mPull = nullptr;
        if (mDriver.empty() && IsServerDriver(SDL_GetCurrentAudioDriver()))
            mDriver = SDL_GetCurrentAudioDriver();
        SDL_AudioQuit();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    mDriver = driver ? driver : "";
    *detail = mDriver;
    SDL_PauseAudioDevice(mId, 0);
    return true;
}

std::string SdlAudioOutput::Lost()
{
    // SDL stops a device whose server went away or that was removed.
    if (mId == 0 || SDL_GetAudioDeviceStatus(mId) != SDL_AUDIO_STOPPED)
        return {};
    return "its '" + mDriver + "' device stopped: the sound server went away or the device was removed";
}

void SdlAudioOutput::Close()
{
    if (mId != 0)
        SDL_CloseAudioDevice(mId);
    mId = 0;
    mPull = nullptr;
    SDL_AudioQuit();
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int length)
{
    auto* output = static_cast<SdlAudioOutput*>(self);
    output->mPull(reinterpret_cast<float*>(stream), length / int(sizeof(float)) / output->mChannels);
}

} // namespace plat

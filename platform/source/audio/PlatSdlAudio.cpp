/*
 * Opens one SDL output device and mixes every attached buffer into it from SDL's audio callback.
 * Each buffer owns an SDL audio stream that converts its 8-bit or 16-bit source to the device's
 * float channels and rate. MixInto pulls source bytes through ConsumeLocked until the stream holds
 * one callback's worth, then adds them scaled by gain. Mix zeroes the output, walks mBuffers under
 * mBuffersMutex and clamps the sum.
 */
#include "PlatSdlAudio.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

class SdlAudioBuffer : public AudioBuffer
{
public:
    SdlAudioBuffer(AudioDevice* device, const AudioFormat& format, uint32_t bytes, SDL_AudioStream* stream)
        : AudioBuffer(device, format, bytes), mStream(stream)
    {
    }
    ~SdlAudioBuffer() override
    {
        // Leave the mixer before the stream goes.
        LeaveDevice();
        SDL_FreeAudioStream(mStream);
    }

    // Adds this buffer's next `frames` device frames, scaled by its volume.
    void MixInto(float* out, int frames, int channels, std::vector<float>& scratch, std::vector<uint8_t>& source)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Bytes of float output wanted: 1024 frames of stereo ask for 1024 * 2 * 4 = 8192.
        int need = frames * channels * int(sizeof(float));
        // About 10 ms of source at a time.
        uint32_t chunk = std::max<uint32_t>(GetFormat().blockAlign, GetFormat().bytesPerSecond / 100);
        while (SDL_AudioStreamAvailable(mStream) < need) {
            source.clear();
            // Once the source is used up, flushing pushes out what the stream still holds back,
            // and fewer than `need` bytes may follow.
            if (ConsumeLocked(chunk, &source) == 0) {
                SDL_AudioStreamFlush(mStream);
                break;
            }
            SDL_AudioStreamPut(mStream, source.data(), int(source.size()));
        }
        scratch.resize(size_t(frames) * channels);
        // `got` may fall short of `need`; only those samples are added, and the rest of `out`
        // keeps what Mix put there.
        int got = SDL_AudioStreamGet(mStream, scratch.data(), need);
        if (got <= 0)
            return;
        float gain = AudioGain(VolumeLocked());
        size_t samples = size_t(got) / sizeof(float);
        for (size_t i = 0; i < samples; ++i)
            out[i] += scratch[i] * gain;
    }

protected:
    // Drops what the stream has queued, so audio from before the break is not mixed after it.
    void OnDiscontinuity() override { SDL_AudioStreamClear(mStream); }

private:
    SDL_AudioStream* mStream;
};

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // see SdlWindow::Create
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice);
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Only the rate may differ from `want`; SDL converts to float stereo itself, and the buffers'
    // streams target have.freq.
    device->mId = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device->mId == 0) {
        if (error)
            *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->mChannels = have.channels;
    // Derived from what opened: at 48000 Hz stereo, 384000 bytes per second and 8-byte blocks of
    // 32-bit samples.
    device->mPrimary = {1, uint16_t(have.channels), uint32_t(have.freq), uint32_t(have.freq) * have.channels * 4,
                        uint16_t(have.channels * 4), 32};
    // Unpausing starts the callback, so this comes after every field it reads is set.
    SDL_PauseAudioDevice(device->mId, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice()
{
    if (mId) {
        SDL_CloseAudioDevice(mId);
        mId = 0;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL is quit only when no other subsystem, such as video, is still in use.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

std::unique_ptr<AudioBuffer> SdlAudioDevice::CreateBuffer(const AudioFormat& format, uint32_t bytes)
{
    if (!IsPlayableFormat(format))
        return nullptr;
    // Rounds down to whole blocks: 1001 bytes with blockAlign 4 become 1000; less than one block
    // gives null.
    bytes -= bytes % format.blockAlign;
    if (bytes == 0)
        return nullptr;
    SDL_AudioFormat source = format.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    SDL_AudioStream* stream = SDL_NewAudioStream(source, uint8_t(format.channels), int(format.rate), AUDIO_F32SYS,
                                                 uint8_t(mChannels), int(mPrimary.rate));
    if (!stream)
        return nullptr;
    auto buffer = std::make_unique<SdlAudioBuffer>(this, format, bytes, stream);
    Attach(buffer.get());
    return buffer;
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int length)
{
    // Bytes to frames: 8192 bytes of float stereo are 8192 / 4 / 2 = 1024 frames.
    static_cast<SdlAudioDevice*>(self)->Mix(reinterpret_cast<float*>(stream),
                                            length / int(sizeof(float)) / static_cast<SdlAudioDevice*>(self)->mChannels);
}

void SdlAudioDevice::Mix(float* out, int frames)
{
    // Each buffer adds into `out`, so it must start at silence.
    std::fill(out, out + size_t(frames) * mChannels, 0.0f);
    // Kept per thread across callbacks, so after growing once they are reused rather than
    // reallocated.
    thread_local std::vector<float> scratch;
    thread_local std::vector<uint8_t> source;
    std::lock_guard<std::mutex> lock(mBuffersMutex);
    for (AudioBuffer* b : mBuffers)
        static_cast<SdlAudioBuffer*>(b)->MixInto(out, frames, mChannels, scratch, source);
    // The sum of several buffers can leave [-1, 1]; clamping keeps every sample within it.
    for (int i = 0; i < frames * mChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace plat

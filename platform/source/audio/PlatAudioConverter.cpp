/*
 * Wraps an SDL audio stream for 16-bit PCM: Create checks ranges and builds it, Put feeds whole
 * input frames, Flush drains the resampler at input end, Get reads whole converted output frames,
 * and Clear drops anything pending.
 */
#include "PlatAudioConverter.h"

#include <SDL.h>

namespace plat {

// Keeps the SDL stream behind the header's opaque pointer, so the header needs no SDL include.
struct AudioConverter::Stream
{
    SDL_AudioStream* stream = nullptr;
};

std::unique_ptr<AudioConverter> AudioConverter::Create(uint16_t fromChannels, uint32_t fromRate, uint16_t toChannels,
                                                       uint32_t toRate)
{
    auto validChannels = [](uint16_t c) { return c >= 1 && c <= 8; };
    auto validRate = [](uint32_t r) { return r >= 1 && r <= 384000; };
    if (!validChannels(fromChannels) || !validChannels(toChannels) || !validRate(fromRate) || !validRate(toRate))
        return nullptr;
    // The audio stream needs no initialised subsystem.
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16LSB, uint8_t(fromChannels), int(fromRate), AUDIO_S16LSB,
                                                 uint8_t(toChannels), int(toRate));
    if (!stream)
        return nullptr;
    std::unique_ptr<AudioConverter> converter(new AudioConverter);
    converter->mStream = new Stream{stream};
    // Each sample takes 2 bytes, so a stereo frame is 4 bytes and a mono frame 2.
    converter->mInFrame = uint32_t(fromChannels) * 2;
    converter->mOutFrame = uint32_t(toChannels) * 2;
    return converter;
}

AudioConverter::~AudioConverter()
{
    if (mStream) {
        SDL_FreeAudioStream(mStream->stream);
        delete mStream;
    }
}

bool AudioConverter::Put(const void* data, uint32_t bytes)
{
    // A trailing partial frame is dropped: 10 bytes of stereo put 8, and less than one frame puts
    // nothing yet reports success.
    bytes -= bytes % mInFrame;
    if (bytes == 0)
        return true;
    return SDL_AudioStreamPut(mStream->stream, data, int(bytes)) == 0;
}

void AudioConverter::Flush()
{
    SDL_AudioStreamFlush(mStream->stream);
}

uint32_t AudioConverter::Available() const
{
    int n = SDL_AudioStreamAvailable(mStream->stream);
    return n > 0 ? uint32_t(n) : 0u;
}

uint32_t AudioConverter::Get(void* out, uint32_t bytes)
{
    bytes -= bytes % mOutFrame;
    if (bytes == 0)
        return 0;
    int got = SDL_AudioStreamGet(mStream->stream, out, int(bytes));
    // An error and an empty stream both return 0.
    return got > 0 ? uint32_t(got) : 0u;
}

void AudioConverter::Clear()
{
    SDL_AudioStreamClear(mStream->stream);
}

} // namespace plat

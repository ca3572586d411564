// A movie file through the clip: the stream search and headers of both
// readers, all of the audio as a voice reads it, and the pictures at the
// clock of a player with one long stall.
#include <cstdint>
#include <memory>
#include <vector>

#include "cMemoryStream.h"
#include "cMovieClip.h"
#include "cSoundStreamWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    cMemoryStream stream(data, uint32_t(size));
    cSoundStreamWindow window(&stream, nullptr, 0, int32_t(size));
    cMovieClip clip(window, "fuzz");
    if (clip.Length() < 0 || (clip.HasVideo() && (clip.GetWidth() <= 0 || clip.GetHeight() <= 0)))
        __builtin_trap();

    cSoundCursor sound;
    clip.Reset(sound);
    std::vector<uint8_t> pcm(16384);
    for (int i = 0; i < 64 && !sound.ended; ++i) {
        int32_t got = clip.Read(sound, pcm.data(), int32_t(pcm.size()));
        if (got < 0 || got > int32_t(pcm.size()) || got % 4 != 0)
            __builtin_trap();
    }

    cSoundCursor picture;
    clip.Reset(picture);
    clip.StopAudio(picture);
    clip.ResetClock(picture);
    // Pictures are written only while small; larger ones still decode.
    const size_t pixels = size_t(clip.GetWidth()) * size_t(clip.GetHeight());
    std::vector<uint32_t> frame(pixels <= (1u << 18) ? pixels : 0);
    for (int i = 0; i < 64 && clip.IsActive(picture); ++i) {
        clip.Sync(picture);
        clip.UpdatePixels(picture, frame.empty() ? nullptr : frame.data(), uint32_t(clip.GetWidth()) * 4,
                          uint32_t(clip.GetWidth()), uint32_t(clip.GetHeight()), i % 2 == 1);
        clip.Advance(picture, i == 10 ? 3.0f : 0.04f);
    }
    return 0;
}

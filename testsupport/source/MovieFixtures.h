#pragma once
#include <cstdint>
#include <string>

// Writer of small Ogg movies (".ogv": Theora video, Vorbis audio) for the
// movie tests and for demo content, independent of the engine's reader.
//
// File layout (Ogg pages, each: "OggS", version, flags, u64 granule
// position, u32 serial, u32 page number, u32 CRC, segment table, body):
//   the beginning page of each stream: Theora (serial 1) with its
//   identification header, then Vorbis (serial 2), then the unrelated
//   stream (serial 3, one packet "unrelated stream");
//   the remaining headers of each stream (comment and setup);
//   data pages of all streams in order of time: one Theora frame per page,
//   Vorbis pages of up to 4 KiB; the unrelated stream adds one small data
//   page per second of video and its end page.
//
// Frame k is a flat picture whose luma is MovieFrameLuma(k) and whose
// chroma is 128 (grey), unless `detail` adds a moving diagonal pattern
// (for benchmarks) or `letter` draws a letter being written (for the demo,
// MovieLetterPicture). The audio is a 440 Hz tone.
struct MovieFixtureOptions
{
    enum class Audio
    {
        None,
        Mono22050,
        Stereo48000,
    };

    uint32_t width = 32;  // picture size (the coded frame is rounded up to 16)
    uint32_t height = 24;
    uint32_t frames = 10;
    uint32_t fpsNumerator = 25;
    uint32_t fpsDenominator = 1;
    Audio audio = Audio::None;
    // Seconds of audio; negative: as long as the video.
    double audioSeconds = -1.0;
    bool extraStream = false;
    bool noVideo = false;
    bool detail = false;
    bool letter = false;
    int quality = 48; // Theora 0..63
};

std::string WriteMovieFixture(const MovieFixtureOptions& options);

// Luma of frame k: 16 + 8 x (k mod 28).
uint8_t MovieFrameLuma(uint32_t k);
// The frame index (mod 28) of a luma value, nearest; -1 when the value is
// more than 3 away from every frame's luma.
int32_t MovieFrameOfLuma(int32_t luma);
// The same read from a converted BGRA pixel (grey, so any channel).
int32_t MovieFrameOfPixel(uint32_t bgra);

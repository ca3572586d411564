#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writers of small sound files for the sound tests, independent of the
// engine's decoders.

struct WavChunk
{
    std::string id; // 4 characters
    std::string data;
};

// A RIFF/WAVE file:
//   "RIFF", u32 size of everything after these 8 bytes, "WAVE"
//   the chunks in order, each: 4-byte id, u32 data size, the data, and a
//   zero pad byte after data of odd size
std::string WriteRiffFixture(const std::vector<WavChunk>& chunks);

// The 16 bytes of a "fmt " chunk: u16 format tag, u16 channels, u32
// samples per second, u32 average bytes per second (rate x block align),
// u16 block align (channels x bits / 8), u16 bits per sample.
std::string WavFormatChunk(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1);

// A plain PCM WAV: "fmt " then "data" with the given sample bytes.
std::string WriteWavFixture(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& pcm);

// `frames` sample frames whose bytes count up (frame i, channel c holds
// bytes derived from i and c), so any misplaced byte shows.
std::string PcmRamp(uint32_t frames, uint16_t channels, uint16_t bits);

// An Ogg Vorbis file (quality 0.1 VBR) of a 440 Hz tone: `frames` frames of
// `channels` channels at `rate`; `serial` is the stream's serial number.
std::string WriteOggFixture(uint16_t channels, uint32_t rate, uint32_t frames, int serial = 1);

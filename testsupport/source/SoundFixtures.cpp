/*
 * Builds sound files byte by byte for tests, without the engine's decoders. WriteWavFixture wraps
 * a PCM format chunk and sample bytes, such as PcmRamp's, in a RIFF container. WriteOggFixture
 * sets up a libvorbis encoder, writes its three header packets on pages of their own, then pages
 * out the packets of the shared tone.
 */
#include "SoundFixtures.h"
#include "VorbisTone.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

namespace {

void PutU16(std::string& out, uint16_t v)
{
    out += char(v & 0xFF);
    out += char(v >> 8);
}

void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

} // namespace

std::string WriteRiffFixture(const std::vector<WavChunk>& chunks)
{
    std::string body = "WAVE";
    for (const WavChunk& c : chunks) {
        // Ids longer than four characters are cut to four, and shorter ones are written short.
        body += c.id.substr(0, 4);
        PutU32(body, uint32_t(c.data.size()));
        body += c.data;
        // The pad byte is left out of the chunk's size field but is counted in the RIFF size.
        if (c.data.size() & 1)
            body += '\0';
    }
    std::string out = "RIFF";
    PutU32(out, uint32_t(body.size()));
    return out + body;
}

std::string WavFormatChunk(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag)
{
    // For example, 2 channels of 16 bits give a block align of 4 bytes, which is 88200 bytes a
    // second at 22050 Hz.
    uint16_t align = uint16_t(channels * (bits / 8));
    std::string out;
    PutU16(out, tag);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * align);
    PutU16(out, align);
    PutU16(out, bits);
    return out;
}

std::string WriteWavFixture(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& pcm)
{
    return WriteRiffFixture({{"fmt ", WavFormatChunk(channels, rate, bits)}, {"data", pcm}});
}

std::string PcmRamp(uint32_t frames, uint16_t channels, uint16_t bits)
{
    std::string out;
    for (uint32_t i = 0; i < frames; ++i) {
        for (uint16_t c = 0; c < channels; ++c) {
            // For example, frame 2 on channel 1 gives v = 6 + 101 + 1 = 108. Eight-bit samples
            // keep only the low byte, and other sizes write two bytes little-endian.
            uint32_t v = i * 3 + c * 101 + 1;
            if (bits == 8) {
                out += char(v & 0xFF);
            } else {
                out += char(v & 0xFF);
                out += char((v >> 8) & 0xFF);
            }
        }
    }
    return out;
}

std::string WriteOggFixture(uint16_t channels, uint32_t rate, uint32_t frames, int serial)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // If the encoder cannot be set up for these channels and this rate, the result is empty.
    if (vorbis_encode_init_vbr(&info, channels, long(rate), 0.1f) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string out;
    auto writePage = [&](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the header packets onto pages before any audio page is made.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage(page);

    EncodeVorbisTone(dsp, block, channels, long(rate), frames, [&](ogg_packet& packet) {
        ogg_stream_packetin(&stream, &packet);
        // Pageout hands out a page only when one is complete, so packets can collect across
        // several calls.
        while (ogg_stream_pageout(&stream, &page) != 0)
            writePage(page);
    });
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

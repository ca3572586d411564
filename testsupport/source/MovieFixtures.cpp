/*
 * Encodes small Ogg movies with libtheora, libvorbis and libogg. Each encoder writes its first
 * header page into a beginning-pages string and its other header pages into a headers string. Its
 * data pages, each stamped with a time, go into one shared Page list. WriteMovieFixture joins the
 * beginning pages, the headers and the time-sorted data pages. The luma helpers map a frame index
 * to its flat grey level and back, so decoded frames can be identified.
 */
#include "MovieFixtures.h"
#include "MovieLetterPicture.h"
#include "VorbisTone.h"

#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Page
{
    double time = 0.0;
    // Sort key after time: video pages are 0, audio 1 and the extra stream 2, so equal times keep
    // that order.
    int order = 0; // ties: theora, vorbis, extra
    std::string bytes;
};

std::string PageBytes(const ogg_page& page)
{
    std::string s(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    s.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    return s;
}

void EncodeVideo(const MovieFixtureOptions& o, std::string& bos, std::string& headers, std::vector<Page>& pages)
{
    th_info info;
    th_info_init(&info);
    // The coded frame is rounded up to a multiple of 16 while the picture keeps the requested
    // size: a 30 x 20 picture is coded as 32 x 32.
    info.frame_width = (o.width + 15) & ~15u;
    info.frame_height = (o.height + 15) & ~15u;
    info.pic_width = o.width;
    info.pic_height = o.height;
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = o.fpsNumerator;
    info.fps_denominator = o.fpsDenominator;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.target_bitrate = 0;
    info.quality = o.quality;
    if (o.letter)
        info.keyframe_granule_shift = 8; // room for one key frame alone
    th_enc_ctx* encoder = th_encode_alloc(&info);
    if (o.letter) {
        // The letter only gains strokes: after the first frame, none need
        // be a key frame.
        ogg_uint32_t every = 256;
        // Sets the forced key frame interval to 256, which matches the granule shift of 8 (2^8 =
        // 256).
        th_encode_ctl(encoder, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &every, sizeof every);
    }
    th_comment comment;
    th_comment_init(&comment);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet packet;
    ogg_page page;
    bool first = true;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        // The first header packet alone is flushed onto the beginning page; the later header
        // packets are flushed afterwards into headers.
        if (first) {
            // The identification header alone on the beginning page.
            while (ogg_stream_flush(&stream, &page) != 0)
                bos += PageBytes(page);
            first = false;
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        headers += PageBytes(page);

    const uint32_t fw = info.frame_width, fh = info.frame_height;
    // The chroma planes are half size each way (4:2:0) and filled once with 128, so every frame
    // stays grey; only luma changes per frame.
    std::vector<uint8_t> y(size_t(fw) * fh), cb(size_t(fw / 2) * (fh / 2), 128), cr(cb.size(), 128);
    std::unique_ptr<MovieLetterPicture> letter;
    if (o.letter)
        letter = std::make_unique<MovieLetterPicture>(fw, fh, o.width, o.height);
    for (uint32_t k = 0; k < o.frames; ++k) {
        const uint8_t luma = MovieFrameLuma(k);
        if (letter) // written by four fifths of the movie, then held
            letter->Draw(std::min(1.0f, float(k + 1) / (0.8f * float(o.frames))), y, cb, cr);
        for (uint32_t row = 0; row < fh && !letter; ++row)
            for (uint32_t col = 0; col < fw; ++col) {
                int v = luma;
                if (o.detail)
                    v = (v + int((col + row + 3 * k) % 64) * 2) & 0xFF;
                y[size_t(row) * fw + col] = uint8_t(v);
            }
        th_ycbcr_buffer buffer;
        buffer[0] = {int(fw), int(fh), int(fw), y.data()};
        buffer[1] = {int(fw / 2), int(fh / 2), int(fw / 2), cb.data()};
        buffer[2] = {int(fw / 2), int(fh / 2), int(fw / 2), cr.data()};
        th_encode_ycbcr_in(encoder, buffer);
        // The second argument is true only for the last frame. Flushing after each packet puts
        // each frame on its own page, timed from that page's granule position.
        while (th_encode_packetout(encoder, k + 1 == o.frames, &packet) > 0) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_flush(&stream, &page) != 0) {
                double time = th_granule_time(encoder, ogg_page_granulepos(&page));
                pages.push_back({time, 0, PageBytes(page)});
            }
        }
    }
    ogg_stream_clear(&stream);
    th_comment_clear(&comment);
    th_encode_free(encoder);
    th_info_clear(&info);
}

void EncodeAudio(const MovieFixtureOptions& o, double seconds, std::string& bos, std::string& headers,
                 std::vector<Page>& pages)
{
    const int channels = o.audio == MovieFixtureOptions::Audio::Mono22050 ? 1 : 2;
    const long rate = o.audio == MovieFixtureOptions::Audio::Mono22050 ? 22050 : 48000;
    // Sample frames to encode, rounded: 0.4 seconds at 22050 Hz give 8820.
    const uint32_t frames = uint32_t(std::llround(seconds * double(rate)));
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 2);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_page page;
    ogg_stream_packetin(&stream, &header);
    while (ogg_stream_flush(&stream, &page) != 0)
        bos += PageBytes(page);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page) != 0)
        headers += PageBytes(page);

    double last = 0.0;
    auto take = [&](bool flush) {
        // While encoding, pageout returns only full pages; the final call with flush emits the
        // rest. A page on which no packet ends has granule -1 and reuses the time of the last page
        // that had one.
        while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
            int64_t granule = ogg_page_granulepos(&page);
            if (granule >= 0)
                last = double(granule) / double(rate);
            pages.push_back({last, 1, PageBytes(page)});
        }
    };
    EncodeVorbisTone(dsp, block, channels, rate, frames, [&](ogg_packet& packet) {
        ogg_stream_packetin(&stream, &packet);
        take(false);
    });
    take(true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

void EncodeExtra(double seconds, std::string& bos, std::vector<Page>& pages)
{
    ogg_stream_state stream;
    ogg_stream_init(&stream, 3);
    std::string text = "unrelated stream";
    ogg_packet packet{};
    packet.packet = reinterpret_cast<unsigned char*>(text.data());
    packet.bytes = long(text.size());
    packet.b_o_s = 1;
    packet.granulepos = 0;
    ogg_page page;
    ogg_stream_packetin(&stream, &packet);
    while (ogg_stream_flush(&stream, &page) != 0)
        bos += PageBytes(page);
    int64_t n = 1;
    // Emits one packet per whole second until t reaches seconds. The last packet is marked end of
    // stream and timed at seconds: 2.5 seconds gives pages at 1, 2 and 2.5, while 0.4 gives one
    // page at 0.4.
    for (double t = 1.0;; t += 1.0) {
        bool last = t >= seconds;
        // Each payload is 40 copies of one letter, 'b' for packet 1, cycling through the alphabet;
        // packet numbers and granule positions both start at 1.
        std::string data(40, char('a' + n % 26));
        packet = {};
        packet.packet = reinterpret_cast<unsigned char*>(data.data());
        packet.bytes = long(data.size());
        packet.e_o_s = last ? 1 : 0;
        packet.granulepos = n;
        packet.packetno = n++;
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_flush(&stream, &page) != 0)
            pages.push_back({std::min(t, seconds), 2, PageBytes(page)});
        if (last)
            break;
    }
    ogg_stream_clear(&stream);
}

} // namespace

uint8_t MovieFrameLuma(uint32_t k)
{
    // Lumas 16, 24, ..., 232 repeat every 28 frames, so frame 30 has luma 32.
    return uint8_t(16 + 8 * (k % 28));
}

int32_t MovieFrameOfLuma(int32_t luma)
{
    // Luma 33 gives round(2.125) = 2, within 1 of 32. Luma 240 gives 28 and therefore -1, as does
    // 12, whose -0.5 rounds away from zero to -1.
    int32_t k = int32_t(std::lround((luma - 16) / 8.0));
    if (k < 0 || k >= 28 || std::abs(luma - MovieFrameLuma(uint32_t(k))) > 3)
        return -1;
    return k;
}

int32_t MovieFrameOfPixel(uint32_t bgra)
{
    // Grey: R = G = B = (298 x (Y - 16)) >> 8, so Y = 16 + R x 256 / 298.
    const int32_t r = int32_t((bgra >> 16) & 0xFF);
    // Red 255 gives 16 + round(219.06) = 235, whose nearest frame is 27 (luma 232), 3 away and so
    // accepted.
    return MovieFrameOfLuma(16 + int32_t(std::lround(r * 256.0 / 298.0)));
}

std::string WriteMovieFixture(const MovieFixtureOptions& o)
{
    // 10 frames at 25/1 fps give 0.4 seconds; a numerator of 0 is treated as 1.
    const double videoSeconds = double(o.frames) * o.fpsDenominator / std::max(1u, o.fpsNumerator);
    const double audioSeconds = o.audioSeconds >= 0 ? o.audioSeconds : videoSeconds;
    std::string bos, headers;
    std::vector<Page> pages;
    std::string videoBos, videoHeaders, audioBos, audioHeaders;
    if (!o.noVideo)
        EncodeVideo(o, videoBos, videoHeaders, pages);
    if (o.audio != MovieFixtureOptions::Audio::None)
        EncodeAudio(o, audioSeconds, audioBos, audioHeaders, pages);
    // Beginning pages come video, audio, then extra, and all of them precede every header page.
    bos = videoBos + audioBos;
    if (o.extraStream)
        EncodeExtra(std::max(videoSeconds, audioSeconds), bos, pages);
    headers = videoHeaders + audioHeaders;
    // stable_sort keeps pages with equal time and order in their encoding order.
    std::stable_sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) {
        return a.time != b.time ? a.time < b.time : a.order < b.order;
    });
    std::string out = bos + headers;
    for (const Page& p : pages)
        out += p.bytes;
    return out;
}

#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <functional>

#include "LogCapture.h"
#include "MovieTestSupport.h"

namespace {

// The pages of an Ogg file where they lie, so a test can damage one and
// give it a valid checksum again (else the Ogg layer drops it unseen).
struct PageSpan
{
    size_t offset = 0;
    size_t header = 0;
    size_t body = 0;
    int serial = 0;
    int indexInStream = 0;
};

std::vector<PageSpan> Pages(const std::string& file)
{
    std::vector<PageSpan> pages;
    std::map<int, int> counts;
    size_t at = 0;
    while (at + 27 <= file.size() && file.compare(at, 4, "OggS") == 0) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(file.data() + at);
        size_t segments = p[26];
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += p[27 + i];
        PageSpan s;
        s.offset = at;
        s.header = 27 + segments;
        s.body = body;
        s.serial = int(p[14] | p[15] << 8 | p[16] << 16 | uint32_t(p[17]) << 24);
        s.indexInStream = counts[s.serial]++;
        pages.push_back(s);
        at += s.header + s.body;
    }
    return pages;
}

// Applies `change` to the body of the stream's n-th page and re-signs it.
std::string DamagePage(std::string file, int serial, int n, const std::function<void(uint8_t* body, size_t size)>& change)
{
    for (const PageSpan& s : Pages(file)) {
        if (s.serial != serial || s.indexInStream != n)
            continue;
        uint8_t* head = reinterpret_cast<uint8_t*>(file.data() + s.offset);
        change(head + s.header, s.body);
        ogg_page page{head, long(s.header), head + s.header, long(s.body)};
        ogg_page_checksum_set(&page);
        break;
    }
    return file;
}

// Gives the stream's last page the granule position `granule`.
std::string SetLastGranule(std::string file, int serial, int64_t granule)
{
    const PageSpan* last = nullptr;
    const std::vector<PageSpan> pages = Pages(file);
    for (const PageSpan& s : pages)
        if (s.serial == serial)
            last = &s;
    if (!last)
        return file;
    uint8_t* head = reinterpret_cast<uint8_t*>(file.data() + last->offset);
    for (int i = 0; i < 8; ++i)
        head[6 + i] = uint8_t(uint64_t(granule) >> (8 * i));
    ogg_page page{head, long(last->header), head + last->header, long(last->body)};
    ogg_page_checksum_set(&page);
    return file;
}

std::string DropPage(std::string file, int serial, int n)
{
    for (const PageSpan& s : Pages(file))
        if (s.serial == serial && s.indexInStream == n)
            return file.erase(s.offset, s.header + s.body);
    return file;
}

std::string Fixture()
{
    MovieFixtureOptions o;
    o.frames = 20;
    o.audio = MovieFixtureOptions::Audio::Mono22050;
    return WriteMovieFixture(o);
}

} // namespace

// Damaged movies: each is refused or played to an end with a report where
// the data was bad, never a crash or an endless movie.
TEST(MovieDamage, DamagedFilesEndWithAReport)
{
    const std::string good = Fixture();
    // Serial 1 is the video, 2 the audio. Page 0 holds the identification
    // header, page 1 the comment and setup headers, data from page 2.
    struct Case
    {
        const char* name;
        std::string bytes;
        bool video;
        bool audio;
        const char* report; // a text the log must hold, or null for none
    } cases[] = {
        {"empty file", "", false, false, "neither Theora video nor Vorbis audio"},
        {"not Ogg at all", std::string(5000, '\x5A'), false, false, "neither"},
        {"cut inside the headers", good.substr(0, Pages(good)[2].offset + 10), false, false, "neither"},
        {"cut in the middle of the data", good.substr(0, (Pages(good)[4].offset + good.size()) / 2), true, true,
         nullptr},
        {"headers only", good.substr(0, Pages(good)[4].offset), true, true, nullptr},
        {"video identification header renamed",
         DamagePage(good, 1, 0, [](uint8_t* b, size_t) { b[1] = 'x'; }), false, true, nullptr},
        {"video setup header renamed",
         DamagePage(good, 1, 1,
                    [](uint8_t* b, size_t n) {
                        std::string body(reinterpret_cast<char*>(b), n);
                        size_t at = body.find("\x82theora");
                        if (at != std::string::npos)
                            b[at + 6] = 'x';
                    }),
         false, true, nullptr},
        {"picture too large",
         DamagePage(good, 1, 0,
                    [](uint8_t* b, size_t) {
                        b[10] = 0x10, b[11] = 0x00, b[12] = 0x10, b[13] = 0x00; // 4096 x 4096 macroblocks
                        b[14] = 0x01, b[15] = 0x00, b[16] = 0x00;               // picture 65536 wide
                    }),
         false, true, "is refused"},
        // The coded frame is bounded like the picture, whatever the
        // picture inside it: 65536 wide, and one block past the bound.
        {"coded frame too wide",
         DamagePage(good, 1, 0, [](uint8_t* b, size_t) { b[10] = 0x10, b[11] = 0x00; }), false, true,
         "a coded frame of 65536x32 is refused"},
        {"coded frame one block too large",
         DamagePage(good, 1, 0, [](uint8_t* b, size_t) { b[10] = 0x01, b[11] = 0x01, b[12] = 0x01, b[13] = 0x01; }),
         false, true, "a coded frame of 4112x4112 is refused"},
        // Its samples times the output rate do not fit 64 bits.
        {"audio's last granule position 2^62", SetLastGranule(good, 2, int64_t(1) << 62), true, true, nullptr},
        {"video packet looks like a header",
         DamagePage(good, 1, 5, [](uint8_t* b, size_t n) { if (n) b[0] |= 0x80; }), true, true,
         "damaged video data, the movie ends"},
        {"video page lost", DropPage(good, 1, 6), true, true, nullptr},
        {"audio packets damaged",
         DamagePage(good, 2, 2, [](uint8_t* b, size_t n) { for (size_t i = 0; i < n; i += 7) b[i] ^= 0x55; }), true,
         true, nullptr},
        {"audio identification header damaged",
         DamagePage(good, 2, 0, [](uint8_t* b, size_t) { b[11] = 0; b[12] = 0; b[13] = 0; b[14] = 0; }), true, false,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TestMovie movie("damaged", c.bytes);
        cMovieClip* clip = movie.resource->GetMovieClip();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->HasVideo(), c.video);
        EXPECT_EQ(clip->HasAudio(), c.audio);
        EXPECT_EQ(clip->HasVideo() ? clip->CreateFrameTexture() == nullptr : true, true);

        // The audio to its end on one cursor, the pictures on another.
        cSoundCursor sound;
        clip->Reset(sound);
        std::vector<uint8_t> pcm(65536);
        for (int i = 0; i < 100 && !sound.ended; ++i)
            clip->Read(sound, pcm.data(), int32_t(pcm.size()));
        EXPECT_TRUE(sound.ended || !c.audio);

        SilentPlayback play(*clip);
        std::vector<uint32_t> pixels;
        int steps = 0;
        while (clip->IsActive(play.cursor) && steps < 100) {
            if (clip->HasVideo())
                play.Show(pixels);
            clip->Advance(play.cursor, 0.04f);
            ++steps;
        }
        EXPECT_FALSE(clip->IsActive(play.cursor)) << "the movie ends";
        if (c.report)
            EXPECT_GE(log.Count(c.report), 1) << log.Text();
        else
            EXPECT_EQ(log.Count("damaged video"), 0) << log.Text();
    }
}

/*
 * Checks the sound decoding layer against fixture bytes held in memory: a bounded stream window,
 * the WAV decoder and the Ogg decoder. Each test wraps bytes in a MemoryWindow, asks a decoder's
 * Probe for a cSoundDecoder, then reads through a cSoundCursor. The cursor carries the play
 * position and the loop and end flags, so one decoder can serve several cursors at once. WAV cases
 * cover chunk walking, damaged headers, oversized data and looping wraps. Ogg cases cover the
 * reported format, one-shot ends, wrap-around and damaged streams that must be refused or end
 * early.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LogCapture.h"
#include "SoundFixtures.h"
#include "SoundTestSupport.h"
#include "cOggDecoder.h"
#include "cWavDecoder.h"

namespace {

// Reads up to the requested bytes through the cursor in one call. The buffer is prefilled with
// 0xEE, so any byte the decoder never wrote would show up in a comparison. A negative return
// leaves an empty string.
std::string ReadAll(cSoundDecoder& d, cSoundCursor& c, int32_t bytes)
{
    std::string out(size_t(bytes), '\xEE');
    int32_t got = d.Read(c, out.data(), bytes);
    out.resize(size_t(std::max(got, 0)));
    return out;
}

} // namespace

TEST(SoundStreamWindow, SeeksAndReadsStayInsideTheWindow)
{
    MemoryWindow m("0123456789abcdefghij");
    cSoundStreamWindow& w = m.window;
    // The source is 20 bytes and Seek returns the new position clamped to 0..20. So 10 back from
    // the end is 10, and 100 back from there stops at 0. Both 100 from the start and 5 past the
    // end stop at 20.
    EXPECT_EQ(w.Seek(-10, cStream::End), 10);
    EXPECT_EQ(w.Seek(-100, cStream::Current), 0);
    EXPECT_EQ(w.Seek(100, cStream::Begin), 20);
    EXPECT_EQ(w.Seek(5, cStream::End), 20);
    w.Seek(15, cStream::Begin);
    char buf[16] = {};
    // From 15 only 5 of the 16 bytes asked remain, and the next read at the end returns 0.
    EXPECT_EQ(w.Read(buf, 16), 5u);
    EXPECT_EQ(std::string(buf, 5), "fghij");
    EXPECT_EQ(w.Read(buf, 16), 0u);
    // A window onto the middle of the source.
    cSoundStreamWindow inner(&m.stream, nullptr, 4, 6);
    // Offset 4 and length 6 limit the read to source bytes 4 to 9, even though 16 were asked.
    EXPECT_EQ(inner.Read(buf, 16), 6u);
    EXPECT_EQ(std::string(buf, 6), "456789");
}

TEST(WavDecoder, LengthDurationAndBytesOfAPlainFile)
{
    LogCapture log;
    std::string pcm = PcmRamp(8000, 1, 16); // 1 s at 8 kHz
    MemoryWindow m(WriteWavFixture(1, 8000, 16, pcm));
    std::unique_ptr<cSoundDecoder> d(cWavDecoder::Probe(m.window));
    ASSERT_TRUE(d);
    // One second of 16-bit mono at 8 kHz is 8000 frames of 2 bytes, so Length counts bytes: 16000.
    EXPECT_EQ(d->Length(), 16000);
    EXPECT_FLOAT_EQ(d->Duration(), 1.0f);
    EXPECT_EQ(d->Format()->channels, 1);
    EXPECT_EQ(d->Format()->blockAlign, 2);
    EXPECT_EQ(d->Format()->size, 18);
    cSoundCursor c;
    EXPECT_EQ(ReadAll(*d, c, 1000), pcm.substr(0, 1000));
    EXPECT_FALSE(c.ended);
    // For this decoder the cursor position is in bytes: 1000 after reading 1000.
    EXPECT_EQ(c.position, 1000);
    // A one-shot read past the end returns what is left and ends.
    EXPECT_EQ(ReadAll(*d, c, 20000), pcm.substr(1000));
    EXPECT_TRUE(c.ended);
}

TEST(WavDecoder, LoopingReadCrossesTheEndAndFillsTheRequest)
{
    std::string pcm = PcmRamp(100, 2, 8); // 200 bytes
    MemoryWindow m(WriteWavFixture(2, 11025, 8, pcm));
    std::unique_ptr<cSoundDecoder> d(cWavDecoder::Probe(m.window));
    ASSERT_TRUE(d);
    cSoundCursor c;
    c.loop = true;
    c.position = 150;
    c.playedBytes = 77;
    // The read starts at byte 150 of 200 with 500 asked. That gives 50 to the end, two whole laps
    // of 200, then 50 from the start, so the request is filled and the cursor ends at 50.
    EXPECT_EQ(ReadAll(*d, c, 500), pcm.substr(150) + pcm + pcm + pcm.substr(0, 50));
    EXPECT_FALSE(c.ended);
    EXPECT_EQ(c.position, 50);
    EXPECT_EQ(c.playedBytes, 0); // the wrap restarted the count
}

TEST(WavDecoder, ChunksBeforeAndBetweenAreSkippedWithTheirPadByte)
{
    std::string pcm = PcmRamp(10, 1, 16);
    // The odd-sized LIST and fact chunks each need a pad byte, and the fmt chunk carries two extra
    // bytes. The decoder must step over all of them to find data, and must not read the trailing
    // junk chunk as audio.
    MemoryWindow m(WriteRiffFixture({{"LIST", "odd"},
                                     {"fmt ", WavFormatChunk(1, 22050, 16) + std::string("\0\0", 2)},
                                     {"fact", "abcde"},
                                     {"data", pcm},
                                     {"junk", "trailing"}}));
    std::unique_ptr<cSoundDecoder> d(cWavDecoder::Probe(m.window));
    ASSERT_TRUE(d);
    // 10 frames of 2 bytes each.
    EXPECT_EQ(d->Length(), 20);
    cSoundCursor c;
    EXPECT_EQ(ReadAll(*d, c, 100), pcm);
}

// One refusal case: a label for the trace, the file bytes, and whether the refusal must be logged.
struct DamagedWav
{
    const char* what;
    std::string bytes;
    bool reported; // a RIFF/WAVE file says why it is refused
};

TEST(WavDecoder, DamagedFilesAreRefused)
{
    std::string fmt = WavFormatChunk(1, 8000, 16);
    std::string pcm = PcmRamp(16, 1, 16);
    std::string good = WriteWavFixture(1, 8000, 16, pcm);
    // Bytes that are not RIFF/WAVE at all are refused silently. Every later case is a damaged
    // RIFF/WAVE file and must be refused with exactly one log line.
    std::vector<DamagedWav> cases = {
        {"empty", "", false},
        {"not RIFF", "RIFX" + good.substr(4), false},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12), false},
        {"header only", good.substr(0, 12), true},
        {"no fmt", WriteRiffFixture({{"data", pcm}}), true},
        {"fmt of 14 bytes", WriteRiffFixture({{"fmt ", fmt.substr(0, 14)}, {"data", pcm}}), true},
        {"fmt cut by the end", good.substr(0, 28), true},
        {"float samples", WriteRiffFixture({{"fmt ", WavFormatChunk(1, 8000, 32, 3)}, {"data", pcm}}), true},
        {"24-bit", WriteRiffFixture({{"fmt ", WavFormatChunk(1, 8000, 24)}, {"data", pcm}}), true},
        {"no channels", WriteRiffFixture({{"fmt ", WavFormatChunk(0, 8000, 16)}, {"data", pcm}}), true},
        {"six channels", WriteRiffFixture({{"fmt ", WavFormatChunk(6, 8000, 16)}, {"data", pcm}}), true},
        {"rate 0", WriteRiffFixture({{"fmt ", WavFormatChunk(1, 0, 16)}, {"data", pcm}}), true},
        {"wrong block align", WriteRiffFixture({{"fmt ", fmt.substr(0, 12) + std::string("\x07\x00", 2) + fmt.substr(14)}, {"data", pcm}}), true},
        {"no data", WriteRiffFixture({{"fmt ", fmt}}), true},
        {"empty data", WriteRiffFixture({{"fmt ", fmt}, {"data", ""}}), true},
        {"data of half a frame", WriteRiffFixture({{"fmt ", fmt}, {"data", "x"}}), true},
        {"chunk size past the end", good.substr(0, 12) + "LIST" + std::string("\xF0\xFF\xFF\xFF", 4) + good.substr(12), true},
    };
    for (const DamagedWav& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        MemoryWindow m(c.bytes);
        // Probe starts from byte 3 so the check below can see the window put back where it was. An
        // empty source clamps that position to 0.
        m.window.Seek(3, cStream::Begin);
        std::unique_ptr<cSoundDecoder> d(cWavDecoder::Probe(m.window));
        EXPECT_FALSE(d);
        EXPECT_EQ(m.window.Tell(), std::min<int32_t>(3, m.window.Size())); // put back
        EXPECT_EQ(log.Count("WAV sound refused"), c.reported ? 1 : 0);
    }
}

TEST(WavDecoder, DataSizeBeyondTheFileIsCutToTheFile)
{
    std::string pcm = PcmRamp(10, 1, 16);
    std::string bytes = WriteWavFixture(1, 8000, 16, pcm);
    // The pcm is the last 20 bytes of the file, so the data chunk's size field is the 4 bytes just
    // before it. Length must still come out as the 20 bytes the file actually holds.
    bytes.replace(bytes.size() - 20 - 4, 4, std::string("\x00\x00\x10\x00", 4)); // data size 1 MiB
    MemoryWindow m(bytes);
    std::unique_ptr<cSoundDecoder> d(cWavDecoder::Probe(m.window));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Length(), 20);
}

TEST(OggDecoder, FormatLengthAndOneShotEnd)
{
    std::string ogg = WriteOggFixture(2, 22050, 11025); // 0.5 s stereo
    ASSERT_FALSE(ogg.empty());
    MemoryWindow m(ogg);
    std::unique_ptr<cSoundDecoder> d(cOggDecoder::Probe(m.window));
    ASSERT_TRUE(d);
    // Probing leaves the window at its start.
    EXPECT_EQ(m.window.Tell(), 0);
    const cWaveFormat* f = d->Format();
    EXPECT_EQ(f->tag, 1);
    EXPECT_EQ(f->channels, 2);
    EXPECT_EQ(f->samplesPerSec, 22050u);
    EXPECT_EQ(f->blockAlign, 4);
    // 22050 frames per second times 4 bytes per stereo 16-bit frame gives 88200.
    EXPECT_EQ(f->avgBytesPerSec, 88200u);
    EXPECT_EQ(f->bitsPerSample, 16);
    EXPECT_EQ(d->Length(), 11025 * 4);
    // 11025 frames at 22050 Hz is half a second.
    EXPECT_NEAR(d->Duration(), 0.5f, 1e-3);

    cSoundCursor c;
    std::string first = ReadAll(*d, c, 40000);
    EXPECT_EQ(first.size(), 40000u);
    // Here position counts frames: 40000 bytes at 4 bytes a frame is 10000. Time passes 0.4
    // because 10000 / 22050 is about 0.45 s.
    EXPECT_EQ(c.position, 10000);
    EXPECT_FALSE(c.ended);
    EXPECT_GT(c.time, 0.4f);
    std::string rest = ReadAll(*d, c, 40000);
    // The whole sound is 44100 bytes, so 4100 remain and the one-shot cursor ends.
    EXPECT_EQ(rest.size(), 4100u);
    EXPECT_TRUE(c.ended);

    // Two cursors share the decoder: each read starts at its own place.
    cSoundCursor a, b;
    std::string fromA = ReadAll(*d, a, 400);
    std::string fromB = ReadAll(*d, b, 400);
    EXPECT_EQ(fromA, fromB);
    EXPECT_EQ(fromA, first.substr(0, 400));
}

TEST(OggDecoder, LoopingReadWrapsToTheStart)
{
    MemoryWindow m(WriteOggFixture(1, 8000, 4000));
    std::unique_ptr<cSoundDecoder> d(cOggDecoder::Probe(m.window));
    ASSERT_TRUE(d);
    cSoundCursor whole;
    std::string once = ReadAll(*d, whole, 8000);
    ASSERT_EQ(once.size(), 8000u);
    cSoundCursor c;
    c.loop = true;
    c.position = 3000;
    // Mono 16-bit with 4000 frames makes 8000 bytes, and frame 3000 is byte 6000. Asking 6000
    // gives the last 2000 bytes, then 4000 from the start, leaving the cursor at frame 2000.
    std::string got = ReadAll(*d, c, 6000);
    ASSERT_EQ(got.size(), 6000u);
    EXPECT_EQ(got.substr(0, 2000), once.substr(6000));
    EXPECT_EQ(got.substr(2000), once.substr(0, 4000));
    EXPECT_FALSE(c.ended);
    EXPECT_EQ(c.position, 2000);
}

TEST(OggDecoder, OggIsTriedBeforeWav)
{
    LogCapture log;
    MemoryWindow ogg(WriteOggFixture(1, 8000, 800));
    std::unique_ptr<cSoundDecoder> d(cSnd::ProbeDecoder(ogg.window));
    // ProbeDecoder picks the decoder kind from the content and gives null for bytes that are
    // neither.
    EXPECT_TRUE(dynamic_cast<cOggDecoder*>(d.get()));
    MemoryWindow wav(WriteWavFixture(1, 8000, 8, PcmRamp(8, 1, 8)));
    std::unique_ptr<cSoundDecoder> w(cSnd::ProbeDecoder(wav.window));
    EXPECT_TRUE(dynamic_cast<cWavDecoder*>(w.get()));
    MemoryWindow neither("plain text, not a sound");
    EXPECT_EQ(cSnd::ProbeDecoder(neither.window), nullptr);
}

TEST(OggDecoder, DamagedStreamsAreRefusedOrEndEarly)
{
    std::string good = WriteOggFixture(1, 8000, 8000);
    ASSERT_GT(good.size(), 400u);
    std::string flipped = good;
    // XORs 64 bytes starting at the middle of the stream, leaving its start untouched.
    for (size_t i = good.size() / 2; i < good.size() / 2 + 64; ++i)
        flipped[i] = char(flipped[i] ^ 0x5A);
    // Two links joined end to end with different sample rates.
    std::string chained = WriteOggFixture(1, 8000, 800, 1) + WriteOggFixture(1, 16000, 800, 2);
    struct Case
    {
        const char* what;
        std::string bytes;
        bool mustRefuse;
    };
    // Cut or damaged streams may be either accepted or refused. Only the cases marked mustRefuse
    // have to be refused.
    std::vector<Case> cases = {
        {"headers only", good.substr(0, 200), false},
        {"cut in the middle", good.substr(0, good.size() / 2), false},
        {"damaged audio pages", flipped, false},
        {"three channels", WriteOggFixture(3, 8000, 800), true},
        {"links of different rates", chained, true},
        {"zero bytes after the capture pattern", std::string("OggS") + std::string(60, '\0'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        MemoryWindow m(c.bytes);
        std::unique_ptr<cSoundDecoder> d(cOggDecoder::Probe(m.window));
        if (c.mustRefuse) {
            EXPECT_FALSE(d);
        }
        if (!d)
            continue;
        // Accepted: reads stay inside the request and end.
        for (bool loop : {false, true}) {
            cSoundCursor cursor;
            cursor.loop = loop;
            std::string out = ReadAll(*d, cursor, 40000);
            EXPECT_LE(out.size(), 40000u);
            if (!loop) {
                EXPECT_TRUE(cursor.ended);
            }
        }
    }
}

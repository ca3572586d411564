#include <gtest/gtest.h>

#include "LogCapture.h"
#include "MovieTestSupport.h"
#include "VideoStartup.h"

namespace {

using Audio = MovieFixtureOptions::Audio;

MovieFixtureOptions Movie(uint32_t frames, Audio audio = Audio::None, bool extra = false)
{
    MovieFixtureOptions o;
    o.frames = frames;
    o.audio = audio;
    o.extraStream = extra;
    return o;
}

} // namespace

// Frame k is shown after k frame times of 0.04 s, whatever else the file
// carries, and the movie ends after its last frame.
TEST(MovieDecode, ShowsFrameKAtUpdateKAndEnds)
{
    LogCapture log;
    struct Case
    {
        const char* name;
        Audio audio;
        bool extra;
        bool hasAudio;
    } cases[] = {
        {"no audio", Audio::None, false, false},
        {"22050 mono", Audio::Mono22050, false, true},
        {"48000 stereo", Audio::Stereo48000, false, true},
        {"extra stream", Audio::Mono22050, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMovie movie("frames", WriteMovieFixture(Movie(12, c.audio, c.extra)));
        cMovieClip& clip = movie.Clip();
        EXPECT_EQ(clip.GetWidth(), 32);
        EXPECT_EQ(clip.GetHeight(), 24);
        EXPECT_EQ(clip.HasAudio(), c.hasAudio);
        EXPECT_EQ(movie.resource->GetDecoder() != nullptr, c.hasAudio);
        SilentPlayback play(clip);
        std::vector<uint32_t> pixels;
        for (int32_t k = 0; k < 12; ++k) {
            ASSERT_TRUE(play.Show(pixels)) << "update " << k;
            EXPECT_EQ(SilentPlayback::FrameOf(pixels), k);
            EXPECT_NEAR(clip.Time(play.cursor), 0.04 * k, 1e-5) << "update " << k;
            EXPECT_TRUE(clip.IsActive(play.cursor));
            clip.Advance(play.cursor, 0.04f);
        }
        EXPECT_FALSE(play.Show(pixels));
        EXPECT_FALSE(clip.IsActive(play.cursor));
        EXPECT_EQ(play.Context().GetVideo()->GetFramesDecoded(), 12);
    }
    EXPECT_EQ(log.Count("damaged"), 0);
}

// Every audio layout reaches the device as 44100 Hz stereo 16-bit, and all
// of it arrives: only converted bytes count, so the total matches the
// duration within one Vorbis packet.
TEST(MovieDecode, AudioIsConvertedWhole)
{
    for (Audio audio : {Audio::Mono22050, Audio::Stereo48000}) {
        SCOPED_TRACE(audio == Audio::Mono22050 ? "mono" : "stereo");
        MovieFixtureOptions o = Movie(5, audio);
        o.audioSeconds = 1.5;
        TestMovie movie("sound", WriteMovieFixture(o));
        cMovieClip& clip = movie.Clip();
        const cWaveFormat* f = clip.Format();
        EXPECT_EQ(f->channels, 2);
        EXPECT_EQ(f->samplesPerSec, 44100u);
        EXPECT_EQ(f->avgBytesPerSec, 176400u);
        EXPECT_EQ(f->blockAlign, 4);
        EXPECT_EQ(f->bitsPerSample, 16);
        EXPECT_GE(clip.Length(), 3 * 176400);

        cSoundCursor cursor;
        clip.Reset(cursor);
        std::vector<int16_t> pcm;
        std::vector<int16_t> chunk(4096);
        int64_t total = 0;
        for (int i = 0; i < 1000 && !cursor.ended; ++i) {
            int32_t got = clip.Read(cursor, chunk.data(), int32_t(chunk.size() * 2));
            total += got;
            pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + got / 2);
        }
        EXPECT_TRUE(cursor.ended);
        const int64_t expected = int64_t(1.5 * 44100) * 4;
        // A long Vorbis block at 22050 Hz: 2048 samples, 4096 at 44100.
        EXPECT_NEAR(double(total), double(expected), 4096.0 * 4) << "bytes";
        ASSERT_GT(pcm.size(), 10000u);
        int peak = 0;
        bool same = true;
        for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
            peak = std::max(peak, std::abs(int(pcm[i])));
            if (std::abs(pcm[i] - pcm[i + 1]) > 1)
                same = false;
        }
        EXPECT_GT(peak, 8000) << "the tone is there";
        EXPECT_TRUE(same) << "both channels carry the same tone";
        EXPECT_EQ(clip.Read(cursor, chunk.data(), 4096), 0);
    }
}

// The audio's length comes from its last page: whether it runs past a
// voice's buffer (the voice then starts with a part of it).
TEST(MovieDecode, AudioLengthComesFromItsLastPage)
{
    struct Case
    {
        double seconds;
        Audio audio;
        bool pastThreeSeconds;
    } cases[] = {
        {1.5, Audio::Mono22050, false},
        {4.0, Audio::Mono22050, true},
        {4.0, Audio::Stereo48000, true},
        {4.0, Audio::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, audio " << int(c.audio));
        TestMovie movie("length", WriteMovieFixture(Movie(uint32_t(c.seconds * 25), c.audio)));
        EXPECT_EQ(movie.Clip().RunsPast(3 * 176400), c.pastThreeSeconds);
        EXPECT_EQ(movie.Clip().RunsPast(176400), c.audio != Audio::None);
    }
}

// A 3 s stall: the frames whose time passed are decoded but never shown,
// and each lowers post-processing one step (down to 0).
TEST(MovieDecode, StallSkipsLateFramesAndLowersPostProcessing)
{
    TestMovie movie("stall", WriteMovieFixture(Movie(100)));
    cMovieClip& clip = movie.Clip();
    {
        SilentPlayback play(clip);
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(play.Show(pixels));
        cTheoraStream& video = *play.Context().GetVideo();
        const int32_t max = video.GetPostProcessingMax();
        ASSERT_GE(max, 4);
        EXPECT_EQ(video.GetPostProcessingLevel(), max);
        // 0.2 s: frames 1 to 4 are late, frame 5 is shown.
        clip.Advance(play.cursor, 0.2f);
        ASSERT_TRUE(play.Show(pixels));
        EXPECT_EQ(SilentPlayback::FrameOf(pixels), 5);
        EXPECT_EQ(video.GetFramesSkipped(), 4);
        EXPECT_EQ(video.GetPostProcessingLevel(), max - 4);
        // A 3 s stall: everything up to frame 80 is late.
        clip.Advance(play.cursor, 3.0f);
        ASSERT_TRUE(play.Show(pixels));
        EXPECT_EQ(SilentPlayback::FrameOf(pixels), 80 % 28);
        EXPECT_EQ(video.GetFramesSkipped(), 4 + 74);
        EXPECT_EQ(video.GetPostProcessingLevel(), 0);
        EXPECT_EQ(video.GetFramesDecoded(), 3);
    }
}

// A file without Theora plays its sound and makes no frame texture.
TEST(MovieDecode, NoTheoraMeansNoPicture)
{
    TexRig rig;
    MovieFixtureOptions o = Movie(10, Audio::Mono22050);
    o.noVideo = true;
    TestMovie movie("sound_only", WriteMovieFixture(o));
    cMovieClip& clip = movie.Clip();
    EXPECT_FALSE(clip.HasVideo());
    EXPECT_TRUE(clip.HasAudio());
    EXPECT_EQ(clip.CreateFrameTexture(), nullptr);
    SilentPlayback play(clip, true);
    std::vector<uint32_t> pixels;
    clip.Advance(play.cursor, 0.5f);
    clip.Sync(play.cursor);
    EXPECT_FLOAT_EQ(clip.Time(play.cursor), 0.5f) << "the shown time is the clock";
    EXPECT_FALSE(clip.UpdateRGB(play.cursor, nullptr));
}

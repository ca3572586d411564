#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LogCapture.h"
#include "MovieTestSupport.h"
#include "PlatAudio.h"
#include "cDSVoice.h"
#include "cMovieController.h"
#include "cSnd.h"

namespace {

// A sound system on the silent output that moves only when told.
struct SilentSound
{
    LogCapture log;
    plat::HeadlessAudioDevice* output = nullptr;
    std::unique_ptr<cSnd> snd;

    explicit SilentSound(bool clocked = false)
    {
        auto device = std::make_unique<plat::HeadlessAudioDevice>(clocked);
        output = device.get();
        snd = std::make_unique<cSnd>(std::move(device));
    }
};

const cName& MovieName()
{
    static const cName name("movie");
    return name;
}

MovieFixtureOptions AvMovie(double seconds)
{
    MovieFixtureOptions o;
    o.frames = uint32_t(seconds * 25);
    o.audio = MovieFixtureOptions::Audio::Stereo48000;
    return o;
}

} // namespace

// The frame clock runs 10 % fast; the timing points of the audio the
// device has played pull the shown time back onto the sound.
TEST(MovieClock, AudioCorrectsAFastFrameClock)
{
    TestMovie movie("av_fast", WriteMovieFixture(AvMovie(4.0)));
    SilentSound sound;
    cMovieController controller;
    controller.GetNames()[MovieName()] = 1.0f;
    controller.SetMovie(cName("av_fast"), nullptr);
    controller.Start(MovieName());
    ASSERT_NE(controller.GetVoice(), nullptr);
    cMovieClip& clip = *movie.resource->GetMovieClip();
    cSoundCursor& cursor = controller.ActiveCursor();
    ASSERT_EQ(&cursor, &controller.GetVoice()->GetCursor());

    const double step = 0.02;
    for (int i = 1; i <= 50; ++i) {
        sound.output->Advance(step);
        if (i % 10 == 0)
            sound.snd->RefillPass(); // every 200 ms, as the thread does
        controller.Update(float(step * 1.1));
        clip.Sync(cursor);
    }
    const double heard = 1.0; // what the output has played
    EXPECT_NEAR(cMovieClip::ContextOf(cursor)->clock, 1.1, 1e-4) << "the uncorrected clock";
    EXPECT_NEAR(clip.Time(cursor), heard, 0.25);
    EXPECT_NEAR(clip.Time(cursor), heard, 0.05) << "right after a refill the correction is fresh";
}

// All the movie's audio reaches the voice: the converted total equals the
// duration at 176400 bytes per second within one packet; then the movie
// ends by itself.
TEST(MovieClock, TotalAudioMatchesTheDurationAndTheMovieEnds)
{
    TestMovie movie("av_total", WriteMovieFixture(AvMovie(4.0)));
    SilentSound sound;
    cMovieController controller;
    controller.GetNames()[MovieName()] = 1.0f;
    controller.SetMovie(cName("av_total"), nullptr);
    controller.Start(MovieName());
    ASSERT_NE(controller.GetVoice(), nullptr);
    cSoundCursor& cursor = controller.ActiveCursor();
    cVorbisStream* audio = cMovieClip::ContextOf(cursor)->GetAudio();
    ASSERT_NE(audio, nullptr);
    int frames = 0;
    for (; frames < 400 && controller.IsPlaying(); ++frames) {
        sound.output->Advance(0.04);
        if (frames % 5 == 4)
            sound.snd->RefillPass();
        sound.snd->Update(0.04f);
        controller.Update(0.04f);
        movie.Clip().Sync(controller.ActiveCursor());
        std::vector<uint32_t> pixels(32 * 24);
        movie.Clip().UpdatePixels(controller.ActiveCursor(), pixels.data(), 32 * 4, 32, 24, false);
    }
    EXPECT_FALSE(controller.IsPlaying());
    EXPECT_GT(frames, 95);
    EXPECT_LT(frames, 130);
    // One long block at 48000 Hz is 1024 output frames after overlap.
    EXPECT_NEAR(double(audio->GetConvertedTotal()), 4.0 * 176400, 2048.0 * 4);
}

// The sound thread feeds the voice's context while the main thread runs
// frames on it (run under ThreadSanitizer through scripts/tsan.sh).
TEST(MovieThreads, SoundThreadAndFramesShareAContext)
{
    TestMovie movie("av_threads", WriteMovieFixture(AvMovie(1.0)));
    SilentSound sound(true);
    cMovieController controller;
    controller.GetNames()[MovieName()] = 1.0f;
    controller.SetMovie(cName("av_threads"), nullptr);
    sound.snd->GetDevice()->StartThread();
    for (int round = 0; round < 2; ++round) {
        controller.Start(MovieName());
        ASSERT_NE(controller.GetVoice(), nullptr);
        std::vector<uint32_t> pixels(32 * 24);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (controller.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
            sound.snd->GetDevice()->WakeThread();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            sound.snd->Update(0.01f);
            controller.Update(0.01f);
            movie.Clip().Sync(controller.ActiveCursor());
            movie.Clip().UpdatePixels(controller.ActiveCursor(), pixels.data(), 32 * 4, 32, 24, false);
        }
        EXPECT_FALSE(controller.IsPlaying());
    }
    controller.Stop();
    sound.snd->GetDevice()->StopThread();
}

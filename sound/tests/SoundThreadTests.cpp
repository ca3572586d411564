/*
 * Checks the sound device's worker thread while the test thread drives the headless output and
 * frames: a long voice must be captured intact while short clicks start and the system is
 * deactivated and reactivated, and the thread must stop and start again on demand. AwaitFreshPass
 * paces each step, and StopThread runs before results are read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SoundFixtures.h"
#include "SoundTestSupport.h"

namespace {

// Wakes the thread until it has finished two more passes, so that one whole
// pass ran after the caller's changes.
bool AwaitFreshPass(cSnd& snd)
{
    // Plus two, because the pass under way when this is read may have begun before the caller's
    // changes; only the second pass to finish surely started after them.
    uint64_t target = snd.GetThreadPasses() + 2;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (snd.GetThreadPasses() < target) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        snd.GetDevice()->WakeThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

TEST(SoundThread, RefillsTheRingWhileTheMainThreadRunsFrames)
{
    SoundSystemTest t;
    // Six seconds of 8 kHz mono ramp; 35 frames of 0.2 s give seven seconds of output, so the
    // voice has played to its end when the loop is done.
    std::string pcm = PcmRamp(8000 * 6, 1, 16);
    t.Mount({{"long.wav", WriteWavFixture(1, 8000, 16, pcm)}, {"click.wav", WriteWavFixture(1, 8000, 16, pcm.substr(0, 4000))}});
    cSndResourcePtr sound = t.Sound("long");
    cSndResourcePtr click = t.Sound("click");
    cSndVoice* v = t.mSnd->GetSoundGroup().CreateVoice(sound);
    ASSERT_TRUE(v);
    v->SetKept(true);
    v->Play();
    t.mSnd->GetDevice()->StartThread();
    for (int i = 0; i < 35; ++i) {
        t.mOutput->Advance(0.2);
        t.mSnd->Update(0.2f);
        if (i % 5 == 0)
            t.mSnd->GetSoundGroup().Play(click, false); // voices come and go meanwhile
        if (i == 10)
            t.mSnd->OnActivate(false);
        if (i == 12)
            t.mSnd->OnActivate(true);
        ASSERT_TRUE(AwaitFreshPass(*t.mSnd));
    }
    t.mSnd->GetDevice()->StopThread();
    EXPECT_EQ(v->GetState(), kVoiceStopped);
    std::string heard = t.Heard(v);
    ASSERT_GE(heard.size(), pcm.size());
    EXPECT_EQ(heard.substr(0, pcm.size()), pcm);
}

TEST(SoundThread, StopsPromptlyAndStartsAgain)
{
    SoundSystemTest t;
    cSoundDevice* device = t.mSnd->GetDevice();
    for (int round = 0; round < 3; ++round) {
        device->StartThread();
        ASSERT_TRUE(AwaitFreshPass(*t.mSnd));
        auto before = std::chrono::steady_clock::now();
        device->StopThread();
        // The 200 ms wait is cut short by the stop.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    }
}

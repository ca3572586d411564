#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "PlatAudio.h"
#include "PlatClock.h"
#include "PlatKeptAudioDevice.h"

namespace {

const plat::AudioFormat kMono16{1, 1, 8000, 16000, 2, 16};

void Write(plat::AudioBuffer& b, uint32_t offset, const std::string& bytes)
{
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    ASSERT_TRUE(b.Lock(offset, uint32_t(bytes.size()), &p1, &n1, &p2, &n2));
    std::memcpy(p1, bytes.data(), n1);
    if (p2)
        std::memcpy(p2, bytes.data() + n1, n2);
    ASSERT_TRUE(b.Unlock(p1, n1, p2, n2));
}

std::string Text(const std::vector<uint8_t>& v)
{
    return std::string(v.begin(), v.end());
}

} // namespace

TEST(AudioLayer, LockWrapsAtTheEndOfTheRing)
{
    plat::HeadlessAudioDevice device;
    auto b = device.CreateBuffer(kMono16, 8);
    ASSERT_TRUE(b);
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    ASSERT_TRUE(b->Lock(6, 6, &p1, &n1, &p2, &n2));
    EXPECT_EQ(n1, 2u);
    EXPECT_EQ(n2, 4u);
    EXPECT_FALSE(b->Lock(0, 2, &p1, &n1, &p2, &n2)); // one lock at a time
    std::memcpy(p1, "ab", 2);
    std::memcpy(p2, "cdef", 4);
    // Only the sizes given to Unlock land in the ring.
    ASSERT_TRUE(b->Unlock(p1, 2, p2, 2));
    EXPECT_FALSE(b->Lock(8, 1, &p1, &n1, &p2, &n2));
    EXPECT_FALSE(b->Lock(0, 9, &p1, &n1, &p2, &n2));
    device.SetCapture(true);
    b->Play(true);
    device.AdvanceBytes(b.get(), 8);
    EXPECT_EQ(Text(device.Captured(b.get())), std::string("cd\0\0\0\0ab", 8));
}

TEST(AudioLayer, OneShotBufferStopsAtItsEndAndLoopingOneWraps)
{
    plat::HeadlessAudioDevice device;
    device.SetCapture(true);
    auto once = device.CreateBuffer(kMono16, 8000);
    auto loop = device.CreateBuffer(kMono16, 8000);
    Write(*once, 0, std::string(8000, 'o'));
    Write(*loop, 0, std::string(8000, 'l'));
    once->Play(false);
    loop->Play(true);
    EXPECT_EQ(once->GetStatus(), plat::kAudioPlaying);
    EXPECT_EQ(loop->GetStatus(), plat::kAudioPlaying | plat::kAudioLooping);
    device.Advance(0.2); // 3200 bytes
    uint32_t play = 0;
    loop->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 3200u);
    device.Advance(0.5);
    EXPECT_EQ(once->GetStatus(), 0u);
    EXPECT_EQ(device.Captured(once.get()).size(), 8000u);
    loop->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 3200u);
    EXPECT_EQ(device.Captured(loop.get()).size(), 11200u);
    // Stopped buffers keep their place.
    loop->Stop();
    device.Advance(1.0);
    loop->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 3200u);
}

TEST(AudioLayer, PlayCursorsFollowAGivenClockInWholeMilliseconds)
{
    plat::FakeClock clock(10000); // 10 ticks per millisecond
    plat::HeadlessAudioDevice device(true);
    auto b = device.CreateBuffer(kMono16, 16000);
    b->Play(true);
    device.FollowClock(&clock);
    uint32_t play = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    b->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 0u); // the system's time no longer counts
    clock.Advance(2505); // 250.5 ms: 250 of them now, the half kept
    b->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 4000u);
    clock.Advance(5);
    b->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 4016u);
    // Back on the system's clock, the fake one's moves are ignored.
    device.FollowClock(nullptr);
    clock.Advance(100000);
    b->GetCurrentPosition(&play, nullptr);
    EXPECT_LT(play, 8000u);
}

TEST(AudioLayer, RefusedFormatsAndVolumeGain)
{
    plat::HeadlessAudioDevice device;
    for (plat::AudioFormat f : {plat::AudioFormat{1, 3, 8000, 48000, 6, 16}, plat::AudioFormat{3, 1, 8000, 32000, 4, 32},
                                plat::AudioFormat{1, 1, 8000, 16000, 4, 16}, plat::AudioFormat{1, 1, 0, 0, 2, 16}})
        EXPECT_FALSE(device.CreateBuffer(f, 64));
    EXPECT_FALSE(device.CreateBuffer(kMono16, 1)); // less than a frame
    EXPECT_FLOAT_EQ(plat::AudioGain(0), 1.0f);
    EXPECT_FLOAT_EQ(plat::AudioGain(plat::kAudioSilence), 0.0f);
    EXPECT_NEAR(plat::AudioGain(-2000), 0.1f, 1e-6);
}

TEST(AudioLayer, SdlOutputConsumesPlayingBuffers)
{
    std::string error;
    auto device = plat::CreateAudioDevice(plat::AudioBackend::Sdl, &error);
    if (!device)
        GTEST_SKIP() << "no SDL audio output: " << error;
    EXPECT_STREQ(device->BackendName(), "sdl");
    EXPECT_EQ(device->GetPrimaryFormat().channels, 2);
    auto b = device->CreateBuffer(plat::AudioFormat{1, 2, 22050, 22050 * 4, 4, 16}, 22050 * 4 / 4);
    ASSERT_TRUE(b);
    Write(*b, 0, std::string(b->GetSize(), '\x10'));
    b->SetVolume(-600);
    ASSERT_TRUE(b->Play(false));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (b->GetStatus() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(b->GetStatus(), 0u); // the quarter second was played out
    b.reset();
    device.reset();
}

namespace {

// An output the test answers, on a script both share: each Open waits for
// the test's answer (a server that does not answer until told), Lost says
// what the test set, Close waits while the test holds it (a stalled server
// at the end). The test plays the output's period itself through Play.
struct OutputScript
{
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<bool, std::string>> answers;
    int opens = 0;
    bool mayOpenLater = false;
    std::string lost;
    bool holdClose = false;
    bool gone = false; // the output was destroyed
    plat::AudioPull pull;

    void Answer(bool willOpen, const std::string& detail)
    {
        std::lock_guard<std::mutex> lock(mutex);
        answers.emplace_back(willOpen, detail);
        changed.notify_all();
    }
    void Lose(const std::string& why)
    {
        std::lock_guard<std::mutex> lock(mutex);
        lost = why;
    }
    void HoldClose(bool hold)
    {
        std::lock_guard<std::mutex> lock(mutex);
        holdClose = hold;
        changed.notify_all();
    }
    // Waits until Open has been called `n` times.
    bool WaitForOpens(int n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return opens >= n; });
    }
    bool WaitUntilGone()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return gone; });
    }
    // One period of the open output: what it pulled.
    std::vector<float> Play(int frames)
    {
        plat::AudioPull p;
        {
            std::lock_guard<std::mutex> lock(mutex);
            p = pull;
        }
        std::vector<float> out(size_t(frames) * 2, -9.0f);
        if (p)
            p(out.data(), frames);
        return out;
    }
};

class ScriptedOutput : public plat::AudioOutput
{
public:
    explicit ScriptedOutput(std::shared_ptr<OutputScript> script) : mScript(std::move(script)) {}
    ~ScriptedOutput() override
    {
        std::lock_guard<std::mutex> lock(mScript->mutex);
        mScript->gone = true;
        mScript->changed.notify_all();
    }
    const char* Name() const override { return "scripted"; }
    bool Open(const plat::AudioFormat& format, plat::AudioPull pull, std::string* detail) override
    {
        EXPECT_EQ(format.channels, 2);
        EXPECT_EQ(format.rate, 44100u);
        std::unique_lock<std::mutex> lock(mScript->mutex);
        ++mScript->opens;
        mScript->changed.notify_all();
        mScript->changed.wait(lock, [&] { return !mScript->answers.empty(); });
        const auto [opens, said] = mScript->answers.front();
        mScript->answers.pop_front();
        *detail = said;
        if (opens) {
            mScript->lost.clear();
            mScript->pull = std::move(pull);
        }
        return opens;
    }
    bool MayOpenLater() const override
    {
        std::lock_guard<std::mutex> lock(mScript->mutex);
        return mScript->mayOpenLater;
    }
    std::string Lost() override
    {
        std::lock_guard<std::mutex> lock(mScript->mutex);
        return mScript->lost;
    }
    void Close() override
    {
        std::unique_lock<std::mutex> lock(mScript->mutex);
        mScript->changed.wait(lock, [&] { return !mScript->holdClose; });
        mScript->pull = nullptr;
    }

private:
    std::shared_ptr<OutputScript> mScript;
};

// Never stalled: these tests pull when they choose.
constexpr plat::AudioKeeperPace kQuickPace{5, 5, 200, 600000};
const plat::AudioFormat kStereo44{1, 2, 44100, 44100 * 4, 4, 16};

// Frame i of the ramp: left i, right -i (mod 30000).
int16_t RampSample(uint32_t frame, int channel)
{
    const int16_t v = int16_t(frame % 30000);
    return channel == 0 ? v : int16_t(-v);
}

std::string Ramp(uint32_t frames)
{
    std::string bytes(size_t(frames) * 4, '\0');
    for (uint32_t f = 0; f < frames; ++f)
        for (int c = 0; c < 2; ++c) {
            const int16_t v = RampSample(f, c);
            std::memcpy(&bytes[size_t(f) * 4 + size_t(c) * 2], &v, 2);
        }
    return bytes;
}

// The ramp's frames from `first` on as the output hears them (no volume
// change, the mixing format's own rate): every sample in order.
void ExpectRampHeard(const std::vector<float>& heard, uint32_t first)
{
    for (size_t i = 0; i < heard.size(); ++i) {
        const uint32_t frame = first + uint32_t(i / 2);
        ASSERT_EQ(heard[i], float(RampSample(frame, int(i % 2))) / 32768.0f) << "frame " << frame;
    }
}

uint32_t PlayCursor(plat::AudioBuffer& b)
{
    uint32_t play = 0;
    b.GetCurrentPosition(&play, nullptr);
    return play;
}

} // namespace

// The buffers play on the clock until the output opens, on the output while
// it plays, on the clock again once it is lost and on the output once it is
// back: each feed goes on from where the other left the play cursor, nothing
// heard twice or skipped; one log line for the loss and one for the return.
TEST(KeptAudioDevice, FeedsSwitchBetweenClockAndOutputKeepingThePlace)
{
    auto script = std::make_shared<OutputScript>();
    plat::FakeClock clock(1000000);
    plat::KeptAudioDevice device(std::make_unique<ScriptedOutput>(script), kQuickPace);
    device.FollowClock(&clock);
    device.SetCapture(true);
    EXPECT_STREQ(device.BackendName(), "scripted");
    const uint32_t ringFrames = 44100;
    auto b = device.CreateBuffer(kStereo44, ringFrames * 4);
    ASSERT_TRUE(b);
    const std::string ramp = Ramp(ringFrames);
    Write(*b, 0, ramp);
    ASSERT_TRUE(b->Play(true));

    // The first open has not answered: the clock plays.
    ASSERT_TRUE(script->WaitForOpens(1));
    EXPECT_EQ(device.GetOutputState(), plat::AudioOutputState::Opening);
    clock.AdvanceSeconds(0.1);
    EXPECT_EQ(PlayCursor(*b), 4410u * 4);

    script->Answer(true, "scripted output");
    ASSERT_EQ(device.WaitWhile(plat::AudioOutputState::Opening, 30000), plat::AudioOutputState::Open);
    clock.AdvanceSeconds(0.1);
    EXPECT_EQ(PlayCursor(*b), 4410u * 4) << "the clock still plays while the output does";
    ExpectRampHeard(script->Play(4410), 4410);
    EXPECT_EQ(PlayCursor(*b), 8820u * 4);
    EXPECT_EQ(device.TakeNote(), "") << "the first open is no news";

    // Lost: what the output still pulls before it is closed is silence.
    script->HoldClose(true);
    script->Lose("the server went away");
    ASSERT_EQ(device.WaitWhile(plat::AudioOutputState::Open, 30000), plat::AudioOutputState::Lost);
    EXPECT_EQ(device.TakeNote(),
              "The sound output was lost (the server went away): sounds play silently until it comes back\n");
    const std::vector<float> late = script->Play(441);
    EXPECT_EQ(std::count(late.begin(), late.end(), 0.0f), 882);
    script->HoldClose(false);
    // The clock counts from its first look on, the time the output was lost
    // in not at all.
    EXPECT_EQ(PlayCursor(*b), 8820u * 4);
    clock.AdvanceSeconds(0.2);
    EXPECT_EQ(PlayCursor(*b), 17640u * 4);
    const std::string clocked = Text(device.Captured(b.get()));
    EXPECT_EQ(clocked.size(), 13230u * 4);
    EXPECT_TRUE(clocked == ramp.substr(0, 4410 * 4) + ramp.substr(8820 * 4, 8820 * 4))
        << "the clock took what the output did not";

    // Tried again at the keeper's pace: a failed try says nothing, the
    // return says so once.
    ASSERT_TRUE(script->WaitForOpens(2));
    script->Answer(false, "no server");
    ASSERT_TRUE(script->WaitForOpens(3));
    EXPECT_EQ(device.GetOutputState(), plat::AudioOutputState::Lost);
    script->Answer(true, "scripted output again");
    ASSERT_EQ(device.WaitWhile(plat::AudioOutputState::Lost, 30000), plat::AudioOutputState::Open);
    EXPECT_EQ(device.TakeNote(), "The sound output is back (scripted output again)\n");
    clock.AdvanceSeconds(0.1);
    EXPECT_EQ(PlayCursor(*b), 17640u * 4);
    ExpectRampHeard(script->Play(4410), 17640);
    EXPECT_EQ(device.TakeNote(), "");
    b.reset();
}

// An output whose server does not answer holds nothing of the game: not its
// buffers, not the clock's play, not the device's end, which leaves the
// keeper where it waits; what that output pulls afterwards reaches no
// buffer. An output that does not open at all is said once and the clock
// plays on.
TEST(KeptAudioDevice, AnOutputThatDoesNotAnswerHoldsNothing)
{
    struct Case
    {
        const char* what;
        bool openAnswered;
        bool opens;
    };
    for (const Case& c : {Case{"an open that never answers", false, false},
                          Case{"a close that never answers", true, true},
                          Case{"an open that fails", true, false}}) {
        SCOPED_TRACE(c.what);
        auto script = std::make_shared<OutputScript>();
        plat::FakeClock clock(1000000);
        {
            auto device = std::make_unique<plat::KeptAudioDevice>(std::make_unique<ScriptedOutput>(script), kQuickPace);
            device->FollowClock(&clock);
            ASSERT_TRUE(script->WaitForOpens(1));
            if (c.openAnswered)
                script->Answer(c.opens, c.opens ? "scripted output" : "refused");
            const plat::AudioOutputState expected = !c.openAnswered ? plat::AudioOutputState::Opening
                                                    : c.opens      ? plat::AudioOutputState::Open
                                                                   : plat::AudioOutputState::None;
            EXPECT_EQ(device->WaitWhile(plat::AudioOutputState::Opening, c.openAnswered ? 30000 : 0), expected);
            EXPECT_EQ(device->TakeNote(), c.openAnswered && !c.opens ? "No sound output (refused): sounds play silently\n"
                                                                   : "");
            auto b = device->CreateBuffer(kStereo44, 44100 * 4);
            ASSERT_TRUE(b);
            Write(*b, 0, Ramp(44100));
            ASSERT_TRUE(b->Play(true));
            clock.AdvanceSeconds(0.25);
            EXPECT_EQ(PlayCursor(*b), c.opens ? 0u : 11025u * 4);
            b.reset();
            script->HoldClose(true);
            device.reset();
        }
        // Still inside the output: its late periods are silence.
        const std::vector<float> late = script->Play(1024);
        EXPECT_EQ(std::count(late.begin(), late.end(), 0.0f), c.opens ? 2048 : 0);
        script->HoldClose(false);
        if (!c.openAnswered)
            script->Answer(true, "scripted output, late");
        EXPECT_TRUE(script->WaitUntilGone()) << "the keeper left behind never ended";
    }
}

// A first open that fails where the output may still come (a server with no
// output yet) is tried again at the keeper's pace, as a lost output is: the
// clock plays meanwhile, the start and the late opening are said once each,
// and the output takes the buffers on from where the clock left them.
TEST(KeptAudioDevice, AStartWithoutOutputIsTriedAgainWhenTheOutputMayCome)
{
    auto script = std::make_shared<OutputScript>();
    script->mayOpenLater = true;
    plat::FakeClock clock(1000000);
    plat::KeptAudioDevice device(std::make_unique<ScriptedOutput>(script), kQuickPace);
    device.FollowClock(&clock);
    auto b = device.CreateBuffer(kStereo44, 44100 * 4);
    ASSERT_TRUE(b);
    Write(*b, 0, Ramp(44100));
    ASSERT_TRUE(b->Play(true));

    ASSERT_TRUE(script->WaitForOpens(1));
    script->Answer(false, "no sink");
    ASSERT_EQ(device.WaitWhile(plat::AudioOutputState::Opening, 30000), plat::AudioOutputState::NotYet);
    EXPECT_EQ(device.TakeNote(), "No sound output yet (no sink): sounds play silently until it opens\n");
    clock.AdvanceSeconds(0.1);
    EXPECT_EQ(PlayCursor(*b), 4410u * 4);

    ASSERT_TRUE(script->WaitForOpens(2));
    script->Answer(false, "no sink");
    ASSERT_TRUE(script->WaitForOpens(3));
    EXPECT_EQ(device.GetOutputState(), plat::AudioOutputState::NotYet);
    EXPECT_EQ(device.TakeNote(), "") << "a failed try says nothing";
    script->Answer(true, "scripted output");
    ASSERT_EQ(device.WaitWhile(plat::AudioOutputState::NotYet, 30000), plat::AudioOutputState::Open);
    EXPECT_EQ(device.TakeNote(), "The sound output opened late (scripted output)\n");
    clock.AdvanceSeconds(0.1);
    EXPECT_EQ(PlayCursor(*b), 4410u * 4) << "the clock still plays while the output does";
    ExpectRampHeard(script->Play(4410), 4410);
    b.reset();
}

// An open output that stops pulling (its server stopped or hung) leaves the
// buffers to the clock, said once; when it pulls again it takes them on
// from where the clock left them, said once, nothing heard twice or skipped.
TEST(KeptAudioDevice, AStalledOutputLeavesTheBuffersToTheClockUntilItPullsAgain)
{
    auto script = std::make_shared<OutputScript>();
    plat::FakeClock clock(1000000);
    plat::KeptAudioDevice device(std::make_unique<ScriptedOutput>(script), plat::AudioKeeperPace{5, 5, 200, 50, &clock});
    device.FollowClock(&clock);
    device.SetCapture(true);
    auto b = device.CreateBuffer(kStereo44, 44100 * 4);
    ASSERT_TRUE(b);
    const std::string ramp = Ramp(44100);
    Write(*b, 0, ramp);
    ASSERT_TRUE(b->Play(true));
    ASSERT_TRUE(script->WaitForOpens(1));
    script->Answer(true, "scripted output");
    ASSERT_EQ(device.WaitWhile(plat::AudioOutputState::Opening, 30000), plat::AudioOutputState::Open);
    ExpectRampHeard(script->Play(441), 0);
    // The pace counts on its clock: no stall while it stands.
    EXPECT_EQ(device.WaitWhile(plat::AudioOutputState::Open, 100), plat::AudioOutputState::Open);

    // No pull for longer than the pace allows: the clock plays, from the
    // moment it takes over.
    clock.AdvanceSeconds(0.06);
    ASSERT_EQ(device.WaitWhile(plat::AudioOutputState::Open, 30000), plat::AudioOutputState::Stalled);
    EXPECT_EQ(device.TakeNote(), "The sound output stopped answering: sounds play silently until it answers again\n");
    EXPECT_EQ(PlayCursor(*b), 441u * 4);
    clock.AdvanceSeconds(0.1);
    EXPECT_EQ(PlayCursor(*b), (441u + 4410u) * 4);
    EXPECT_TRUE(Text(device.Captured(b.get())) == ramp.substr(441 * 4, 4410 * 4));

    // It pulls again: from where the clock left the cursor, the clock still.
    ExpectRampHeard(script->Play(4410), 441 + 4410);
    EXPECT_EQ(device.GetOutputState(), plat::AudioOutputState::Open);
    EXPECT_EQ(device.TakeNote(), "The sound output answers again\n");
    clock.AdvanceSeconds(0.1);
    EXPECT_EQ(PlayCursor(*b), (441u + 8820u) * 4);
    b.reset();
}

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "PlatAudio.h"
#include "PlatClock.h"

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

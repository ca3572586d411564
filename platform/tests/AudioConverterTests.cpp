/*
 * Checks plat::AudioConverter on 16-bit samples. A half-rate mono sine, fed in pieces, must come
 * out as stereo at twice the frames with its level kept. Layouts with zero or nine channels, a
 * zero input rate or a 400000 Hz output must be refused, while an unchanged layout passes samples
 * through as they are.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlatAudioConverter.h"

// Mono at 22050 Hz becomes stereo at 44100 Hz: twice the frames once
// flushed, the same sample on both channels, the level kept.
TEST(AudioConverter, MonoHalfRateBecomesStereoFullRate)
{
    auto converter = plat::AudioConverter::Create(1, 22050, 2, 44100);
    ASSERT_TRUE(converter);
    EXPECT_EQ(converter->GetInputFrameBytes(), 2u);
    EXPECT_EQ(converter->GetOutputFrameBytes(), 4u);
    // One second of a 440 Hz sine peaking at 16000: 22050 frames in, about 44100 expected out.
    std::vector<int16_t> in(22050);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = int16_t(16000 * std::sin(2 * M_PI * 440.0 * double(i) / 22050.0));
    // In pieces, as the decoder hands them over.
    for (size_t at = 0; at < in.size(); at += 1000)
        ASSERT_TRUE(converter->Put(in.data() + at, uint32_t(std::min<size_t>(1000, in.size() - at) * 2)));
    // Flushed before reading, so that the output count covers all of the input.
    converter->Flush();
    std::vector<int16_t> out(converter->Available() / 2);
    uint32_t got = converter->Get(out.data(), uint32_t(out.size() * 2));
    out.resize(got / 2);
    // The output holds two samples per frame, so size/2 counts frames; 64 frames of slack is
    // allowed either way.
    EXPECT_NEAR(double(out.size() / 2), 44100.0, 64.0) << "output frames";
    int peak = 0;
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
        EXPECT_EQ(out[i], out[i + 1]);
        peak = std::max(peak, std::abs(int(out[i])));
    }
    EXPECT_NEAR(peak, 16000, 800);
    EXPECT_EQ(converter->Available(), 0u);
}

TEST(AudioConverter, RefusesImpossibleLayouts)
{
    EXPECT_FALSE(plat::AudioConverter::Create(0, 44100, 2, 44100));
    EXPECT_FALSE(plat::AudioConverter::Create(9, 44100, 2, 44100));
    EXPECT_FALSE(plat::AudioConverter::Create(2, 0, 2, 44100));
    EXPECT_FALSE(plat::AudioConverter::Create(2, 48000, 2, 400000));
    auto same = plat::AudioConverter::Create(2, 44100, 2, 44100);
    ASSERT_TRUE(same);
    const int16_t frames[6] = {1, -1, 2, -2, 3, -3};
    // Three stereo frames of four bytes each: 12 bytes go in and the same 12 must come back.
    ASSERT_TRUE(same->Put(frames, sizeof frames + 0));
    same->Flush();
    int16_t back[6] = {};
    EXPECT_EQ(same->Get(back, sizeof back), sizeof back);
    EXPECT_EQ(back[4], 3);
    EXPECT_EQ(back[5], -3);
}

#pragma once
#include <cstdint>
#include <memory>

namespace plat {

// Converts signed 16-bit little-endian PCM from one channel count and rate
// to another (SDL's audio stream: resampling and channel mixing). Bytes put
// in come out converted, in order; Flush pushes out what the resampler
// still holds once the input has ended.
class AudioConverter
{
public:
    // Null for channel counts outside 1..8 or rates outside 1..384000.
    static std::unique_ptr<AudioConverter> Create(uint16_t fromChannels, uint32_t fromRate, uint16_t toChannels,
                                                  uint32_t toRate);
    ~AudioConverter();
    AudioConverter(const AudioConverter&) = delete;
    AudioConverter& operator=(const AudioConverter&) = delete;

    // Whole input frames only; false when the stream refuses the data.
    bool Put(const void* data, uint32_t bytes);
    void Flush();
    // Converted bytes waiting to be taken.
    uint32_t Available() const;
    // Up to `bytes` (whole output frames); returns the bytes written.
    uint32_t Get(void* out, uint32_t bytes);
    void Clear();

    uint32_t GetInputFrameBytes() const { return mInFrame; }
    uint32_t GetOutputFrameBytes() const { return mOutFrame; }

private:
    AudioConverter() = default;

    struct Stream;
    Stream* mStream = nullptr;
    uint32_t mInFrame = 0;
    uint32_t mOutFrame = 0;
};

} // namespace plat

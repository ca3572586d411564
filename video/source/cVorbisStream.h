#pragma once
#include <vorbis/codec.h>

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "cAudioTimingPoint.h"
#include "cOggStream.h"

namespace plat {
class AudioConverter;
}

// The Vorbis stream of a movie, decoded and converted to the fixed output
// format (16-bit stereo at 44100 Hz). ReadAudio runs on the sound thread;
// RateCorrect and the flags are used by the main thread: the timing points
// are handed over under a lock and the counters are atomic.
class cVorbisStream : public cOggStream
{
public:
    static constexpr uint32_t kOutputRate = 44100;
    static constexpr uint32_t kOutputFrameBytes = 4;

    cVorbisStream(cSoundStreamWindow* window, cCriticalSection* lock, std::string name);
    ~cVorbisStream() override;

    bool IsFirstHeader(ogg_packet& packet) override;
    int NextHeader() override;

    // Fills up to n bytes; `playedBytes` is what the device has played of
    // this stream so far. Returns the bytes written (fewer only at the end).
    int32_t ReadAudio(void* buffer, int32_t n, int32_t playedBytes);
    // The clock time t scaled by the ratio of the last timing point the
    // device has played past.
    double RateCorrect(double t);

    bool IsAudioActive() const { return mAudioActive.load(); }
    void SetAudioActive(bool active) { mAudioActive = active; }
    // Every byte of audio has been handed out.
    bool IsDrained() const { return mDrained.load(); }
    int32_t GetConvertedTotal() const { return mConvertedTotal.load(); }
    int32_t GetRate() const { return int32_t(mInfo.rate); }
    int32_t GetChannels() const { return mInfo.channels; }
    size_t PendingTimingPoints() const;

private:
    // Decodes the next samples into the converter; false at the end.
    bool DecodeMore();
    void AddTimingPoint();

    std::string mName;
    vorbis_info mInfo{};
    vorbis_comment mComment{};
    vorbis_dsp_state mDsp{};
    vorbis_block mBlock{};
    bool mSynthesis = false;
    std::unique_ptr<plat::AudioConverter> mConverter;
    std::vector<uint8_t> mStaging;
    size_t mStagingStart = 0;
    std::vector<int16_t> mInterleaved;
    int64_t mInputFrames = 0;
    bool mFlushed = false;
    bool mReported = false;

    mutable cCriticalSection mPointsLock;
    std::deque<cAudioTimingPoint> mPoints;
    std::atomic<int32_t> mPlayedBytes{0};
    std::atomic<int32_t> mConvertedTotal{0};
    std::atomic<bool> mAudioActive{true};
    std::atomic<bool> mDrained{false};
    double mRateRatio = 1.0; // main thread only
};

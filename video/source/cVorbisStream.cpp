/*
 * Decodes a movie's Vorbis packets to interleaved 16-bit samples and passes them through a
 * platform converter to 44100 Hz stereo, which the sound thread pulls with ReadAudio. ReadAudio
 * hands out staged converter output first, then asks DecodeMore for more packets, and at the end
 * flushes the converter once. Each decoded batch records a timing point, pairing a converted byte
 * position with a stream time, in a deque guarded by mPointsLock. RateCorrect, on the main thread,
 * consumes the points the device has played past to rescale the clock.
 */
#include "cVorbisStream.h"
#include "VideoReportSites.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "ErrorReport.h"
#include "PlatAudioConverter.h"

cVorbisStream::cVorbisStream(cSoundStreamWindow* window, cCriticalSection* lock, std::string name)
    : cOggStream(window, lock), mName(std::move(name))
{
    vorbis_info_init(&mInfo);
    vorbis_comment_init(&mComment);
    if (!FindStream())
        return;
    // Once the stream is found, it is valid only if every later step succeeds.
    mValid = false;
    // Rates outside 1 to 384000 Hz are refused, and the channel count passed to the converter is
    // capped at 255.
    if (mInfo.channels < 1 || mInfo.rate < 1 || mInfo.rate > 384000)
        return;
    mConverter = plat::AudioConverter::Create(uint16_t(std::min(mInfo.channels, 255)), uint32_t(mInfo.rate), 2,
                                              kOutputRate);
    if (!mConverter)
        return;
    if (vorbis_synthesis_init(&mDsp, &mInfo) != 0)
        return;
    // From here on the destructor must clear the synthesis state.
    mSynthesis = true;
    if (vorbis_block_init(&mDsp, &mBlock) != 0)
        return;
    mValid = true;
}

cVorbisStream::~cVorbisStream()
{
    if (mSynthesis) {
        vorbis_block_clear(&mBlock);
        vorbis_dsp_clear(&mDsp);
    }
    vorbis_comment_clear(&mComment);
    vorbis_info_clear(&mInfo);
}

bool cVorbisStream::IsFirstHeader(ogg_packet& packet)
{
    if (mHasStream)
        return false;
    if (vorbis_synthesis_headerin(&mInfo, &mComment, &packet) == 0)
        return true;
    // A refused packet may have left partial state behind.
    vorbis_comment_clear(&mComment);
    vorbis_info_clear(&mInfo);
    vorbis_info_init(&mInfo);
    vorbis_comment_init(&mComment);
    return false;
}

int cVorbisStream::NextHeader()
{
    // TakePacket gives 0 when no packet is ready yet and a negative value for a gap; a rejected
    // header also yields -1.
    int r = TakePacket();
    if (r == 0)
        return 0;
    if (r < 0)
        return -1;
    return vorbis_synthesis_headerin(&mInfo, &mComment, &mPacket) == 0 ? 1 : -1;
}

void cVorbisStream::AddTimingPoint()
{
    // The byte of the converted output where the decoded input ends.
    int64_t frames = mInputFrames * kOutputRate / int64_t(mInfo.rate);
    int64_t bytes = std::min<int64_t>(frames * kOutputFrameBytes, INT32_MAX);
    // Until a page end has told the granule position (the first page can
    // hold seconds of sound), the samples decoded so far tell the time.
    int64_t granule = mDsp.granulepos > 0 ? int64_t(mDsp.granulepos) : mInputFrames;
    double time = double(granule) / double(mInfo.rate);
    // A point at time zero would set the rate ratio to zero and freeze the corrected clock.
    if (time <= 0.0)
        return;
    cScopedLock lock(&mPointsLock);
    mPoints.push_back({int32_t(bytes), time});
}

bool cVorbisStream::DecodeMore()
{
    for (;;) {
        float** pcm = nullptr;
        int k = vorbis_synthesis_pcmout(&mDsp, &pcm);
        if (k > 0) {
            const int channels = mInfo.channels;
            mInterleaved.resize(size_t(k) * size_t(channels));
            int16_t* out = mInterleaved.data();
            for (int i = 0; i < k; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // NaN fails the >= test, so it is clamped to the low end.
                    float v = pcm[c][i] * 32767.0f;
                    // Damaged data can decode to any float, NaN included.
                    if (!(v >= -32768.0f))
                        v = -32768.0f;
                    else if (v > 32767.0f)
                        v = 32767.0f;
                    *out++ = int16_t(v);
                }
            }
            // The read frames are released before more packets go in.
            vorbis_synthesis_read(&mDsp, k);
            mConverter->Put(mInterleaved.data(), uint32_t(mInterleaved.size() * sizeof(int16_t)));
            mInputFrames += k;
            AddTimingPoint();
            // The function returns after one batch so ReadAudio can take the converter's output
            // before decoding further.
            return true;
        }
        int r = TakePacket();
        if (r > 0) {
            if (vorbis_synthesis(&mBlock, &mPacket) == 0) {
                vorbis_synthesis_blockin(&mDsp, &mBlock);
            } else if (!mReported) {
                mReported = true;
                ENGINE_REPORT(REPORT_ERROR, kSiteMovieAudioDamaged, "Movie \"%s\": damaged audio packets are skipped\n", mName.c_str());
            }
            continue;
        }
        if (r < 0)
            continue; // a gap: decoding goes on after it
        if (mEnd)
            return false;
        // No packet is ready and the input has more, so pages are read and fed until a packet
        // appears.
        ReadMore();
        AddPages();
    }
}

int32_t cVorbisStream::ReadAudio(void* buffer, int32_t n, int32_t playedBytes)
{
    // This is stored before the checks, so RateCorrect sees the device's progress even when
    // nothing is read.
    mPlayedBytes = playedBytes;
    if (!buffer || n <= 0 || !mValid)
        return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    int32_t produced = 0;
    while (produced < n) {
        size_t staged = mStaging.size() - mStagingStart;
        if (staged > 0) {
            size_t take = std::min<size_t>(staged, size_t(n - produced));
            std::memcpy(out + produced, mStaging.data() + mStagingStart, take);
            mStagingStart += take;
            produced += int32_t(take);
            continue;
        }
        uint32_t available = mConverter->Available();
        if (available > 0) {
            // Only bytes that really came out of the conversion count.
            mStaging.resize(available);
            mStagingStart = 0;
            uint32_t got = mConverter->Get(mStaging.data(), available);
            mStaging.resize(got);
            mConvertedTotal += int32_t(got);
            if (got > 0)
                continue;
        }
        if (DecodeMore())
            continue;
        // The converter is flushed exactly once after decoding ends, to release the samples it
        // still holds.
        if (!mFlushed) {
            mFlushed = true;
            mConverter->Flush();
            continue;
        }
        // Everything is handed out; the voice says when it has been heard.
        mDrained = true;
        mAudioActive = false;
        break;
    }
    return produced;
}

double cVorbisStream::RateCorrect(double t)
{
    const int32_t played = mPlayedBytes.load();
    {
        cScopedLock lock(&mPointsLock);
        // Every point already played is consumed, and the last one sets the ratio. For example, a
        // point at 1.0 s reached when t is 1.1 gives a ratio of about 0.909, so 1.0 is returned.
        // The lower bound on t prevents division by zero.
        while (t >= 0.0001 && !mPoints.empty() && played >= mPoints.front().bytePosition) {
            mRateRatio = mPoints.front().time / t;
            mPoints.pop_front();
        }
    }
    return mRateRatio * t;
}

size_t cVorbisStream::PendingTimingPoints() const
{
    cScopedLock lock(&mPointsLock);
    return mPoints.size();
}

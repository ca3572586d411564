#include "cDSVoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cDirectSound.h"

cDSVoice::cDSVoice(cDirectSound* device, cSndGroup* group, const cSndResourcePtr& resource)
    : cSndVoice(group, resource), mDevice(device)
{
    mBuffer = mDevice->CreateSecondaryBuffer(GetDecoder());
    if (mBuffer)
        mBufferBytes = int32_t(mBuffer->GetSize());
}

cDSVoice::~cDSVoice()
{
    mBuffer.reset();
}

namespace {

// NaN is silence: it would pass a plain clamp and make the level undefined.
float ClampVolume(float volume)
{
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

} // namespace

int32_t cDSVoice::VolumeLevel(float volume)
{
    float x = ClampVolume(volume);
    int32_t level = int32_t((1.0f - x) * -4500.0f);
    if (level < -4300)
        level = plat::kAudioSilence;
    return level;
}

void cDSVoice::SetDeviceVolume(float volume)
{
    mDeviceVolume = ClampVolume(volume);
    if (mBuffer)
        mBuffer->SetVolume(VolumeLevel(mDeviceVolume));
}

void cDSVoice::Fill(int32_t offset, int32_t bytes, uint8_t value)
{
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    if (!mBuffer->Lock(uint32_t(offset), uint32_t(bytes), &p1, &n1, &p2, &n2))
        return;
    std::memset(p1, value, n1);
    if (p2)
        std::memset(p2, value, n2);
    mBuffer->Unlock(p1, n1, p2, n2);
}

int32_t cDSVoice::SecondsOfBytes(float seconds) const
{
    cSoundDecoder* decoder = GetDecoder();
    const cWaveFormat* f = decoder ? decoder->Format() : nullptr;
    if (!f || f->blockAlign == 0)
        return mBufferBytes;
    const int64_t bytes = int64_t(double(seconds) * f->samplesPerSec) * f->blockAlign;
    return int32_t(std::min<int64_t>(std::max<int64_t>(bytes, f->blockAlign), mBufferBytes));
}

void cDSVoice::Refill()
{
    cSoundDecoder* decoder = GetDecoder();
    const bool streams = decoder && decoder->RunsPast(mBufferBytes);
    FillAhead(streams ? SecondsOfBytes(kCatchUpSeconds) : mBufferBytes);
}

void cDSVoice::FillAhead(int32_t limit)
{
    cSoundDecoder* decoder = GetDecoder();
    if (!mBuffer || !decoder || mBufferBytes <= 0)
        return;
    uint32_t play32 = 0;
    mBuffer->GetCurrentPosition(&play32, nullptr);
    int32_t play = int32_t(play32);
    int32_t played = 0;
    if (mPendingBytes == 0) {
        // Nothing of ours is left ahead of the play cursor: the whole ring,
        // from where it plays.
        mAheadBytes = 0;
        mCursor.playedBytes = 0;
    } else {
        played = play >= mWritePosition ? play - mWritePosition : mBufferBytes - mWritePosition + play;
        mCursor.playedBytes += played;
        mAheadBytes = std::max(0, mAheadBytes - played);
    }
    mPendingBytes = std::max(0, mPendingBytes - played);
    // What the play cursor reaches next without anything written there.
    int32_t free = mBufferBytes - mAheadBytes;
    const int32_t at = (play + mAheadBytes) % mBufferBytes;
    const int32_t want = std::min(free, played + std::max(limit, 0));

    int32_t r1 = 0, written = 0;
    if (!mCursor.ended && want > 0) {
        void* p1 = nullptr;
        void* p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        if (mBuffer->Lock(uint32_t(at), uint32_t(want), &p1, &n1, &p2, &n2)) {
            r1 = decoder->Read(mCursor, p1, int32_t(n1));
            int32_t r2 = 0;
            if (!mCursor.ended && p2 && n2 > 0 && r1 == int32_t(n1))
                r2 = decoder->Read(mCursor, p2, int32_t(n2));
            mBuffer->Unlock(p1, uint32_t(r1), p2, uint32_t(r2));
            written = r1 + r2;
        }
    }
    mPendingBytes += written;
    mAheadBytes += written;
    free -= written;
    if (mCursor.ended && r1 == 0 && mPendingBytes == 0)
        Stop(); // everything written has been heard
    if (free > 0 && (mCursor.ended || written < want)) {
        // Silence: 8-bit samples are unsigned, centred on 0x80.
        const cWaveFormat* f = decoder->Format();
        Fill((play + mAheadBytes) % mBufferBytes, free, f && f->bitsPerSample == 8 ? 0x80 : 0x00);
        mAheadBytes = mBufferBytes;
    }
    mWritePosition = play;
}

bool cDSVoice::IsPlaying()
{
    if (!mBuffer)
        return false;
    return (mState == kVoicePlaying || mSavedState == kVoicePlaying) &&
           (mBuffer->GetStatus() & plat::kAudioPlaying) != 0;
}

void cDSVoice::Play()
{
    if (mState == kVoicePaused && (mSavedState == kVoiceFadingIn || mSavedState == kVoicePlaying)) {
        Resume();
        return;
    }
    if (!mBuffer)
        return;
    bool started;
    {
        cSoundDeviceLock lock(mDevice);
        if (cSoundDecoder* decoder = GetDecoder())
            decoder->Reset(mCursor);
        mBuffer->Stop();
        mBuffer->SetCurrentPosition(0);
        mPendingBytes = 0;
        mWritePosition = 0;
        mAheadBytes = 0;
        // Filled whatever the state was: a stopped or paused voice started
        // again must not replay what its buffer still holds.
        cSoundDecoder* decoder = GetDecoder();
        FillAhead(decoder && decoder->RunsPast(mBufferBytes) ? SecondsOfBytes(kLeadSeconds) : mBufferBytes);
        // What the passes have yet to write still holds the last play's
        // audio: a stalled thread must let the cursor run into silence. It
        // stays not ahead, so the passes write over it.
        if (mAheadBytes < mBufferBytes) {
            const cWaveFormat* f = decoder ? decoder->Format() : nullptr;
            Fill(mAheadBytes, mBufferBytes - mAheadBytes, f && f->bitsPerSample == 8 ? 0x80 : 0x00);
        }
        if (mCursor.loop) {
            SetDeviceVolume(0.0f);
            mFadeTimer = 1.0f;
            mState = kVoiceFadingIn;
        } else {
            SetDeviceVolume(mVolume);
            mState = kVoicePlaying;
        }
        // A one-shot sound that fitted into the buffer plays once.
        mBufferLoops = !(mCursor.ended && !mCursor.loop);
        started = mBuffer->Play(mBufferLoops);
    }
    if (!started)
        Stop();
}

void cDSVoice::Stop()
{
    mState = kVoiceStopped;
    mSavedState = kVoiceStopped;
    mCursor.ended = true;
    if (mBuffer)
        mBuffer->Stop();
}

void cDSVoice::Pause()
{
    if (mState == kVoicePaused)
        return;
    mSavedState = mState;
    mState = kVoicePaused;
    if (mBuffer)
        mBuffer->Stop();
}

void cDSVoice::Resume()
{
    if (mState != kVoicePaused)
        return;
    SetDeviceVolume(mDeviceVolume);
    mState = mSavedState;
    mSavedState = 0;
    // Only a voice that was sounding starts again; a new or stopped one
    // stays silent.
    if (mBuffer && mState >= kVoiceFadingIn && mState <= kVoiceFadingOut)
        mBuffer->Play(mBufferLoops);
}

void cDSVoice::Rewind()
{
    cSndVoice::Rewind();
    if (!mBuffer)
        return;
    mBuffer->Stop();
    mPendingBytes = 0;
    mWritePosition = 0;
    mAheadBytes = 0;
}

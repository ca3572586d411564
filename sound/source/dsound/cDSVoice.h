#pragma once
#include <memory>

#include "PlatAudio.h"
#include "cSndVoice.h"

class cDirectSound;

// A voice streaming its decoder's PCM into a ring buffer of the device:
// the buffer is filled whole at Play and the thread refills what has been
// played; silence covers what the decoder cannot supply. A sound longer
// than its buffer starts with its first half second, the rest of the buffer
// silent, and catches up with a whole buffer over the next passes, so that
// starting it (on the caller's thread) does not decode seconds of it.
class cDSVoice : public cSndVoice
{
public:
    cDSVoice(cDirectSound* device, cSndGroup* group, const cSndResourcePtr& resource);
    ~cDSVoice() override;

    void SetDeviceVolume(float volume) override;
    void Refill() override;
    bool IsPlaying() override;
    void Play() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    void Rewind() override;
    int32_t GetResumeState() const override { return mState == kVoicePaused ? mSavedState : mState; }

    bool HasBuffer() const { return mBuffer != nullptr; }
    plat::AudioBuffer* GetBuffer() const { return mBuffer.get(); }
    int32_t GetBufferBytes() const { return mBufferBytes; }
    int32_t GetPendingBytes() const { return mPendingBytes; }
    int32_t GetWritePosition() const { return mWritePosition; }
    int32_t GetSavedState() const { return mSavedState; }
    float GetDeviceVolume() const { return mDeviceVolume; }

    // Volume level in hundredths of a decibel for a 0..1 volume.
    static int32_t VolumeLevel(float volume);

    int32_t GetAheadBytes() const { return mAheadBytes; }

    // Of a sound longer than its buffer: what Play decodes, and what a pass
    // decodes beyond what was played since the last.
    static constexpr float kLeadSeconds = 0.5f;
    static constexpr float kCatchUpSeconds = 0.5f;

private:
    void Fill(int32_t offset, int32_t bytes, uint8_t value);
    // Refill, decoding at most `limit` bytes beyond what was played.
    void FillAhead(int32_t limit);
    int32_t SecondsOfBytes(float seconds) const;

    cDirectSound* mDevice;
    int32_t mSavedState = 0;
    std::unique_ptr<plat::AudioBuffer> mBuffer;
    int32_t mBufferBytes = 0;
    int32_t mPendingBytes = 0;
    int32_t mWritePosition = 0; // the play position at the last pass
    int32_t mAheadBytes = 0; // written ahead of the play position (data or silence)
    float mDeviceVolume = 0.0f;
    bool mBufferLoops = true; // how the buffer was last started
};

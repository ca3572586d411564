#pragma once
#include <cstdint>

#include "cSndResource.h"
#include "cSoundCursor.h"

class cSndGroup;

// Voice states.
enum : int32_t
{
    kVoiceNew = 0,
    kVoiceFadingIn = 1,
    kVoicePlaying = 2,
    kVoiceFadingOut = 3,
    kVoicePaused = 4,
    kVoiceStopped = 5,
};

// One playing instance of a sound resource inside a group; the device
// implements the playback (cDSVoice).
class cSndVoice
{
public:
    cSndVoice(cSndGroup* group, const cSndResourcePtr& resource);
    virtual ~cSndVoice();
    cSndVoice(const cSndVoice&) = delete;
    cSndVoice& operator=(const cSndVoice&) = delete;

    virtual void SetDeviceVolume(float volume) = 0;
    // Streams the next data into the device buffer.
    virtual void Refill() = 0;
    virtual bool IsPlaying() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Back to the start of the data (the cursor through the decoder).
    virtual void Rewind();
    // The state Resume returns to (the state itself unless paused).
    virtual int32_t GetResumeState() const { return mState; }

    void SetVolume(float volume);
    void FadeOut();
    // The fades of one frame.
    void Step(float frameTime);

    cSndResource* GetResource() const { return mResource.Get(); }
    cSoundDecoder* GetDecoder() const { return mResource ? mResource->GetDecoder() : nullptr; }
    cSoundCursor& GetCursor() { return mCursor; }
    cSndGroup* GetGroup() const { return mGroup; }
    int32_t GetState() const { return mState; }
    float GetVolume() const { return mVolume; }
    float GetFadeTimer() const { return mFadeTimer; }
    bool IsReleased() const { return mReleased; }
    // The owner lets the voice go: removed at the next group update.
    void Release() { mReleased = true; }
    bool IsKept() const { return mKept; }
    // A kept voice is not removed when it ends by itself.
    void SetKept(bool kept) { mKept = kept; }

    static constexpr float kFadeLength = 1.5f;

protected:
    cSndResourcePtr mResource;
    cSoundCursor mCursor;
    cSndGroup* mGroup;
    bool mReleased = false;
    bool mKept = false;
    int32_t mState = kVoiceNew;
    float mVolume = 1.0f;
    float mFadeTimer = 0.0f;
    float mFadeLength = kFadeLength;
};

// The decoded length in seconds of what the voice plays; 0 without a voice
// or a sound.
float GetVoiceLength(cSndVoice* voice);

/*
 * Holds the voice behaviour shared by device voices: volume changes, fade requests and the
 * per-frame Step. Step moves the state from fading in to playing to stopped through the device's
 * SetDeviceVolume, IsPlaying and Stop.
 */
#include "cSndVoice.h"

#include <algorithm>

cSndVoice::cSndVoice(cSndGroup* group, const cSndResourcePtr& resource) : mResource(resource), mGroup(group) {}

cSndVoice::~cSndVoice() = default;

void cSndVoice::Rewind()
{
    if (cSoundDecoder* decoder = GetDecoder())
        decoder->Reset(mCursor);
}

void cSndVoice::SetVolume(float volume)
{
    // An unchanged volume makes no device call.
    if (volume == mVolume)
        return;
    mVolume = volume;
    SetDeviceVolume(volume);
}

void cSndVoice::FadeOut()
{
    mState = kVoiceFadingOut;
    mFadeTimer = mFadeLength;
}

void cSndVoice::Step(float frameTime)
{
    // A long frame hitch advances a fade by at most 0.1 s, and a negative time never runs it
    // backwards.
    float d = std::clamp(frameTime, 0.0f, 0.1f);
    mFadeTimer -= d;
    switch (mState) {
    case kVoiceFadingIn:
        if (mFadeTimer > 0) {
            // With a fade length of 1.5 s and 0.75 s left, the device gets half of mVolume.
            SetDeviceVolume(mVolume * (1.0f - mFadeTimer / mFadeLength));
        } else {
            SetDeviceVolume(mVolume);
            mState = kVoicePlaying;
        }
        break;
    case kVoicePlaying:
        // The device buffer stopped by itself, for example a one-shot sound that has finished, so
        // the voice is marked stopped.
        if (!IsPlaying())
            Stop();
        break;
    case kVoiceFadingOut:
        if (mFadeTimer > 0) {
            SetDeviceVolume(mFadeTimer * mVolume / mFadeLength);
        } else {
            SetDeviceVolume(0.0f);
            Stop();
        }
        break;
    default:
        break;
    }
}

float GetVoiceLength(cSndVoice* voice)
{
    cSoundDecoder* decoder = voice ? voice->GetDecoder() : nullptr;
    return decoder ? decoder->Duration() : 0.0f;
}

/*
 * Owns one group's voices in a list whose back is the newest voice. Every change to the voices or
 * their states takes the device lock; with no owner, the lock is given a null device. Update steps
 * the fades and then removes voices that are released, or ended and neither playing nor kept.
 */
#include "cSndGroup.h"

#include "cSnd.h"

cSndGroup::cSndGroup(cSnd* owner, bool music) : mOwner(owner), mMusic(music) {}

cSndGroup::~cSndGroup()
{
    Clear();
}

void cSndGroup::Clear()
{
    // The streaming thread may be refilling these voices, so deleting them happens under the lock.
    cSoundDeviceLock lock(mOwner ? mOwner->GetDevice() : nullptr);
    mVoices.clear();
}

cSndVoice* cSndGroup::CreateVoice(const cSndResourcePtr& resource)
{
    cSoundDevice* device = mOwner ? mOwner->GetDevice() : nullptr;
    if (!resource || !resource->GetDecoder() || !device || !device->IsReady())
        return nullptr;
    cSoundDeviceLock lock(device);
    cSndVoice* voice = device->CreateVoice(this, resource);
    if (!voice)
        return nullptr;
    // In the music group, the previous newest track fades out as the new one is appended behind
    // it.
    if (mMusic && !mVoices.empty())
        mVoices.back()->FadeOut();
    mVoices.emplace_back(voice);
    voice->SetVolume(mVolume);
    if (mMusic)
        voice->GetCursor().loop = true;
    return voice;
}

void cSndGroup::Play(const cSndResourcePtr& resource, bool loop)
{
    if (!resource)
        return;
    cSoundDevice* device = mOwner ? mOwner->GetDevice() : nullptr;
    cSoundDeviceLock lock(device);
    // Replaying the newest music track while it is fading in or playing does nothing. A paused
    // track is judged by the state it will resume to.
    if (mMusic && !mVoices.empty()) {
        cSndVoice* newest = mVoices.back().get();
        // The same music paused with the application counts as playing.
        int32_t state = newest->GetState() == kVoicePaused ? newest->GetResumeState() : newest->GetState();
        if (newest->GetResource() == resource.Get() && (state == kVoiceFadingIn || state == kVoicePlaying))
            return;
    }
    cSndVoice* voice = CreateVoice(resource);
    if (!voice)
        return;
    // Effects loop only on request. Music always loops.
    voice->GetCursor().loop = loop || mMusic;
    voice->Play();
    // While the application is inactive, the voice is started and then paused, so OnActivate
    // resumes it later.
    if (mOwner && !mOwner->IsActive())
        voice->Pause();
}

// Voices are matched by resource pointer, whatever their state, including fading out.
bool cSndGroup::IsPlaying(const cSndResourcePtr& resource) const
{
    for (const auto& v : mVoices)
        if (v->GetResource() == resource.Get())
            return true;
    return false;
}

void cSndGroup::Stop(const cSndResourcePtr& resource)
{
    cSoundDeviceLock lock(mOwner ? mOwner->GetDevice() : nullptr);
    for (auto& v : mVoices)
        if (v->GetResource() == resource.Get())
            v->Stop();
}

void cSndGroup::FadeOut(const cSndResourcePtr& resource)
{
    cSoundDeviceLock lock(mOwner ? mOwner->GetDevice() : nullptr);
    for (auto& v : mVoices)
        if (v->GetResource() == resource.Get())
            v->FadeOut();
}

void cSndGroup::StopAll()
{
    cSoundDeviceLock lock(mOwner ? mOwner->GetDevice() : nullptr);
    for (auto& v : mVoices) {
        if (mMusic)
            v->FadeOut();
        else
            v->Stop();
    }
}

void cSndGroup::SetVolume(float volume)
{
    cSoundDeviceLock lock(mOwner ? mOwner->GetDevice() : nullptr);
    mVolume = volume;
    for (auto& v : mVoices)
        v->SetVolume(volume);
}

// A disabled group is neither stepped nor pruned, so its voices stay as they are.
void cSndGroup::Update(float frameTime)
{
    if (!mEnabled)
        return;
    // The fades change voice states that the streaming thread reads: under
    // the device lock like the rest.
    cSoundDeviceLock lock(mOwner ? mOwner->GetDevice() : nullptr);
    for (auto& v : mVoices)
        v->Step(frameTime);
    for (auto it = mVoices.begin(); it != mVoices.end();) {
        cSndVoice* v = it->get();
        // A voice that is kept or still playing survives even after its cursor has ended, for
        // example after a non-looping voice reaches its end.
        bool finished = v->GetCursor().ended && !v->IsPlaying() && !v->IsKept();
        if (v->IsReleased() || finished)
            it = mVoices.erase(it);
        else
            ++it;
    }
}

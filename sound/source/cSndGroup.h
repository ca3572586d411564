#pragma once
#include <list>
#include <memory>

#include "cSndResource.h"
#include "cSndVoice.h"

class cSnd;

// The voices of one kind (effects or music) with one volume. A new music
// track fades in over the old one, which fades out; music always loops.
class cSndGroup
{
public:
    cSndGroup(cSnd* owner, bool music);
    ~cSndGroup();
    cSndGroup(const cSndGroup&) = delete;
    cSndGroup& operator=(const cSndGroup&) = delete;

    void Play(const cSndResourcePtr& resource, bool loop);
    // A new voice in state new (start it with Play); the group owns it.
    // Null for an empty reference, a resource without decoder or no device.
    cSndVoice* CreateVoice(const cSndResourcePtr& resource);
    // True while some voice holds the resource, in any state.
    bool IsPlaying(const cSndResourcePtr& resource) const;
    void Stop(const cSndResourcePtr& resource);
    void FadeOut(const cSndResourcePtr& resource);
    // Music fades out, effects stop.
    void StopAll();
    void SetVolume(float volume);
    float GetVolume() const { return mVolume; }
    // Fades, then removal of released and finished voices.
    void Update(float frameTime);

    bool IsMusic() const { return mMusic; }
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    cSnd* GetOwner() const { return mOwner; }
    const std::list<std::unique_ptr<cSndVoice>>& GetVoices() const { return mVoices; }
    size_t GetVoiceCount() const { return mVoices.size(); }
    // Deletes every voice at once.
    void Clear();

private:
    cSnd* mOwner;
    std::list<std::unique_ptr<cSndVoice>> mVoices;
    bool mMusic;
    bool mEnabled = true;
    float mVolume = 0.7f;
};

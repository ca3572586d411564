#pragma once
#include <atomic>
#include <memory>
#include <vector>

#include "cSingleton.h"
#include "cSndGroup.h"
#include "cSoundDevice.h"
#include "cWin32Data.h"

namespace plat {
class AudioDevice;
}
class cSoundStreamWindow;

// The sound manager: the device, the decoder probes, the effects group and
// the music group. Registers the "sound" resource type ("wav", "ogg"),
// binds the volume settings, steps the fades each frame and refills the
// voices every 200 ms on the device's thread. Voices pause while the
// application is inactive.
class cSnd : public tSingleton<cSnd>
{
public:
    using ProbeFunction = cSoundDecoder* (*)(cSoundStreamWindow& window);
    static constexpr uint32_t kRefillPeriodMs = 200;

    cSnd();
    // A sound system on the given output (null: the automatic one). Tests
    // make their own; the game uses Instance.
    explicit cSnd(std::unique_ptr<plat::AudioDevice> output);
    ~cSnd() override;
    const char* GetClassName() const override { return "cSnd"; }
    // Starts the device's thread.
    void OnCreate() override;

    // Per frame on the main thread: music, then effects (only while active).
    void Update(float frameTime);
    // The thread's step: a refill pass, then the wait for the next one.
    void ThreadStep();
    // One refill pass over every voice that streams (only while active).
    void RefillPass();
    void OnActivate(bool active);
    // Tries the probes in order, rewinding the window after each refusal.
    cSoundDecoder* Probe(cSoundStreamWindow& window);
    // Through the live sound system, or the built-in probes when there is
    // none.
    static cSoundDecoder* ProbeDecoder(cSoundStreamWindow& window);

    cSndGroup& GetSoundGroup() { return mSoundGroup; }
    cSndGroup& GetMusicGroup() { return mMusicGroup; }
    cSoundDevice* GetDevice() const { return mDevice.get(); }
    bool IsActive() const { return mActive.load(); }
    // Refill passes run by the thread so far.
    uint64_t GetThreadPasses() const { return mThreadPasses.load(); }
    // The most recently made live sound system (null when none).
    static cSnd* Current() { return sCurrent; }

private:
    std::vector<ProbeFunction> mProbes;
    std::unique_ptr<cSoundDevice> mDevice;
    cSndGroup mSoundGroup{this, false};
    cSndGroup mMusicGroup{this, true};
    std::atomic<bool> mActive{true};
    std::atomic<uint64_t> mThreadPasses{0};
    cActivationListener mListener;
    bool mHookedSettings = false;
    cSnd* mPrevious = nullptr;
    static inline cSnd* sCurrent = nullptr;
};

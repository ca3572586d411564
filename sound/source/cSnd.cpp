/*
 * Sets up and tears down the sound system. The constructor registers the "sound" resource type and
 * its extensions, creates the device with ThreadStep as its thread body, lists the Ogg and then
 * the WAV probe, listens for activation, and hooks the volume settings. Each new instance becomes
 * sCurrent and remembers the one before it. Update runs on the main thread, while RefillPass runs
 * on the device thread. The thread starts only in OnCreate, and teardown stops it before any voice
 * is deleted.
 */
#include "cSnd.h"

#include "ErrorReport.h"
#include "PlatAudio.h"
#include "cDirectSound.h"
#include "cOggDecoder.h"
#include "cResourceManager.h"
#include "cSettings.h"
#include "cSoundStreamWindow.h"
#include "cWavDecoder.h"

cSnd::cSnd() : cSnd(nullptr) {}

cSnd::cSnd(std::unique_ptr<plat::AudioDevice> output)
{
    cResourceManager* manager = cResourceManager::Instance();
    manager->RegisterCreator(cName("sound"), &cSndResource::Create);
    // The thread body is bound here but does not run until OnCreate calls StartThread.
    mDevice = std::make_unique<cDirectSound>([this] { ThreadStep(); }, std::move(output));
    manager->RegisterExtension("wav", cName("sound"));
    manager->RegisterExtension("ogg", cName("sound"));
    mProbes.push_back(&cOggDecoder::Probe);
    mProbes.push_back(&cWavDecoder::Probe);
    mActive = true;
    mListener = MakeCallback(this, &cSnd::OnActivate);
    cWin32Data::Instance()->AddActivationListener(mListener);
    // The previous current system is kept so the destructor can restore it.
    mPrevious = sCurrent;
    sCurrent = this;
    // The player's volumes live in the groups from now on.
    if (cSettings* settings = cSettings::Current()) {
        settings->HookSoundVolume([this] { return mSoundGroup.GetVolume(); },
                                  [this](float v) { mSoundGroup.SetVolume(v); });
        settings->HookMusicVolume([this] { return mMusicGroup.GetVolume(); },
                                  [this](float v) { mMusicGroup.SetVolume(v); });
        mHookedSettings = true;
    }
}

cSnd::~cSnd()
{
    if (mHookedSettings) {
        if (cSettings* settings = cSettings::Current()) {
            settings->HookSoundVolume(nullptr, nullptr);
            settings->HookMusicVolume(nullptr, nullptr);
        }
    }
    if (cWin32Data* window = cWin32Data::Existing())
        window->RemoveActivationListener(mListener);
    // The thread is stopped first so RefillPass can no longer walk voices that are about to be
    // deleted.
    mDevice->StopThread();
    // Voices hold buffers of the device: they go first.
    mMusicGroup.Clear();
    mSoundGroup.Clear();
    mDevice.reset();
    mProbes.clear();
    // The previous system is restored only if this one is still current. A newer live system stays
    // current.
    if (sCurrent == this)
        sCurrent = mPrevious;
}

void cSnd::OnCreate()
{
    mDevice->StartThread();
}

void cSnd::Update(float frameTime)
{
    if (!mActive.load())
        return;
    mMusicGroup.Update(frameTime);
    mSoundGroup.Update(frameTime);
}

void cSnd::RefillPass()
{
    if (!mActive.load())
        return;
    // The lock is held for the whole pass, so group changes made on the main thread, which take
    // the same lock, cannot interleave with a refill.
    cSoundDeviceLock lock(mDevice.get());
    for (cSndGroup* group : {&mMusicGroup, &mSoundGroup}) {
        if (!group->IsEnabled())
            continue;
        for (const auto& voice : group->GetVoices()) {
            int32_t state = voice->GetState();
            if (state >= kVoiceNew && state <= kVoiceFadingOut)
                voice->Refill();
        }
    }
}

void cSnd::ThreadStep()
{
    RefillPass();
    ++mThreadPasses;
    // Passes are spaced by kRefillPeriodMs, which is 200 ms.
    mDevice->WaitForNextPass(kRefillPeriodMs);
}

void cSnd::OnActivate(bool active)
{
    // The streaming thread reads the voice states: under the device lock.
    cSoundDeviceLock lock(mDevice.get());
    mActive = active;
    for (cSndGroup* group : {&mMusicGroup, &mSoundGroup}) {
        for (const auto& voice : group->GetVoices()) {
            if (active)
                voice->Resume();
            else
                voice->Pause();
        }
    }
}

// Each probe starts from the same window position. The first decoder returned wins, so Ogg is
// tried before WAV.
cSoundDecoder* cSnd::Probe(cSoundStreamWindow& window)
{
    for (ProbeFunction probe : mProbes) {
        int64_t position = window.Tell();
        if (cSoundDecoder* decoder = probe(window))
            return decoder;
        window.Seek(position, cStream::Begin);
    }
    return nullptr;
}

// With no live sound system, the same two probes are tried in the same order.
cSoundDecoder* cSnd::ProbeDecoder(cSoundStreamWindow& window)
{
    if (sCurrent)
        return sCurrent->Probe(window);
    for (ProbeFunction probe : {&cOggDecoder::Probe, &cWavDecoder::Probe}) {
        int64_t position = window.Tell();
        if (cSoundDecoder* decoder = probe(window))
            return decoder;
        window.Seek(position, cStream::Begin);
    }
    return nullptr;
}

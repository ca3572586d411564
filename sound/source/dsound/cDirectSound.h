#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "PlatAudio.h"
#include "cSoundDevice.h"
#include "cThread.h"

class cSoundDecoder;

// The one sound device: the audio output with its primary format, the
// device lock, and the streaming thread that runs the owner's step.
class cDirectSound : public cSoundDevice
{
public:
    // `output` null: the automatic choice of the platform (SDL, else a
    // silent clocked output). `step` is the thread's work.
    cDirectSound(std::function<void()> step, std::unique_ptr<plat::AudioDevice> output = nullptr);
    ~cDirectSound() override;

    bool IsReady() override { return mOutput != nullptr; }
    cSndVoice* CreateVoice(cSndGroup* group, const cSndResourcePtr& resource) override;
    void Lock() override { mLock.Enter(); }
    void Unlock() override { mLock.Leave(); }
    void StopThread() override;
    void StartThread() override;
    void WaitForNextPass(uint32_t milliseconds) override;
    void WakeThread() override;

    // A ring buffer for the decoder's format: at most three seconds, the
    // whole sound when shorter. Null when it cannot be made.
    std::unique_ptr<plat::AudioBuffer> CreateSecondaryBuffer(cSoundDecoder* decoder);

    plat::AudioDevice* GetOutput() const { return mOutput.get(); }
    // Logs what the output has to say (none at the start, lost, back); the
    // streaming thread does it on each pass.
    void ReportOutputNotes();
    bool IsThreadRunning() const { return mThread.IsRunning(); }

private:
    class cSoundThread : public cThread
    {
    public:
        explicit cSoundThread(cDirectSound* owner) : mOwner(owner) {}
        ~cSoundThread() override { Stop(); }
        bool Step() override;

    private:
        cDirectSound* mOwner;
    };

    std::function<void()> mStep;
    std::unique_ptr<plat::AudioDevice> mOutput;
    cCriticalSection mLock;
    std::mutex mWaitMutex;
    std::condition_variable mWaitSignal;
    bool mWake = false;
    bool mStopping = false;
    cSoundThread mThread{this};
};

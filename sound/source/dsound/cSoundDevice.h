#pragma once
#include <cstdint>

#include "cScopedLock.h"
#include "cSndResource.h"

class cSndGroup;
class cSndVoice;

// The sound output with its lock and streaming thread.
class cSoundDevice
{
public:
    virtual bool IsReady() = 0;
    virtual ~cSoundDevice() = default;
    // A new voice, or null when no device buffer can be made for it.
    virtual cSndVoice* CreateVoice(cSndGroup* group, const cSndResourcePtr& resource) = 0;
    // The device lock (re-entrant).
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual void StopThread() = 0;
    virtual void StartThread() = 0;
    // The streaming thread's pause between passes: returns after
    // `milliseconds`, or at once when the thread is stopped or woken.
    virtual void WaitForNextPass(uint32_t milliseconds) = 0;
    virtual void WakeThread() = 0;
};

// Holds a device's lock for a scope (null device allowed).
class cSoundDeviceLock
{
public:
    explicit cSoundDeviceLock(cSoundDevice* device) : mDevice(device)
    {
        if (mDevice)
            mDevice->Lock();
    }
    ~cSoundDeviceLock()
    {
        if (mDevice)
            mDevice->Unlock();
    }
    cSoundDeviceLock(const cSoundDeviceLock&) = delete;
    cSoundDeviceLock& operator=(const cSoundDeviceLock&) = delete;

private:
    cSoundDevice* mDevice;
};

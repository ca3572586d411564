/*
 * Owns the audio output and a streaming thread. Each thread pass reports the output's notes and
 * then runs the owner's step, or waits 200 ms when no step was given. Start, stop and wake share a
 * mutex and a condition variable, so WaitForNextPass returns early on a wake or a stop.
 * CreateVoice discards a voice for which no device buffer could be made.
 */
#include "cDirectSound.h"

#include <algorithm>

#include "ErrorReport.h"
#include "cDSVoice.h"
#include "cSoundDecoder.h"
#include "SoundReportSites.h"

cDirectSound::cDirectSound(std::function<void()> step, std::unique_ptr<plat::AudioDevice> output)
    : mStep(std::move(step)), mOutput(std::move(output))
{
    if (!mOutput) {
        mOutput = plat::CreateAudioDevice(plat::AudioBackend::Automatic);
        // mOutput stays null, so IsReady is false and CreateVoice returns null from then on.
        if (!mOutput) {
            ENGINE_REPORT(REPORT_ERROR, kSiteSoundInitFailed, "cDirectSound::Intialize failed\n");
            return;
        }
    }
    ReportOutputNotes();
}

void cDirectSound::ReportOutputNotes()
{
    if (!mOutput)
        return;
    if (const std::string note = mOutput->TakeNote(); !note.empty())
        ENGINE_REPORT(REPORT_LOCATED, kSiteSoundOutputNote, "%s", note.c_str());
}

cDirectSound::~cDirectSound()
{
    StopThread();
}

bool cDirectSound::cSoundThread::Step()
{
    mOwner->ReportOutputNotes();
    if (mOwner->mStep)
        mOwner->mStep();
    else
        mOwner->WaitForNextPass(200);
    return true;
}

void cDirectSound::StartThread()
{
    {
        std::lock_guard<std::mutex> lock(mWaitMutex);
        // The stop flag from an earlier StopThread is cleared; otherwise every wait of the new
        // thread would return at once.
        mStopping = false;
    }
    mThread.Start();
}

void cDirectSound::StopThread()
{
    {
        std::lock_guard<std::mutex> lock(mWaitMutex);
        // The flag is set under the mutex before the notify, so a thread about to wait cannot miss
        // it.
        mStopping = true;
    }
    mWaitSignal.notify_all();
    mThread.Stop();
    // What the output said since the thread's last pass.
    ReportOutputNotes();
}

void cDirectSound::WaitForNextPass(uint32_t milliseconds)
{
    std::unique_lock<std::mutex> lock(mWaitMutex);
    mWaitSignal.wait_for(lock, std::chrono::milliseconds(milliseconds),
                         [this] { return mWake || mStopping || mThread.IsStopRequested(); });
    // A wake that arrives while the thread is busy stays set and ends its next wait at once; it is
    // consumed here.
    mWake = false;
}

void cDirectSound::WakeThread()
{
    {
        std::lock_guard<std::mutex> lock(mWaitMutex);
        mWake = true;
    }
    mWaitSignal.notify_all();
}

std::unique_ptr<plat::AudioBuffer> cDirectSound::CreateSecondaryBuffer(cSoundDecoder* decoder)
{
    if (!mOutput || !decoder || !decoder->Format())
        return nullptr;
    const cWaveFormat* f = decoder->Format();
    plat::AudioFormat format{f->tag, f->channels, f->samplesPerSec, f->avgBytesPerSec, f->blockAlign, f->bitsPerSample};
    // This is computed in 64 bits; at 44100 Hz with a block align of 4 it comes to 529200 bytes.
    int64_t threeSeconds = 3ll * f->samplesPerSec * f->blockAlign;
    int64_t bytes = std::min<int64_t>(decoder->Length(), threeSeconds);
    // A zero length, rate or block align gives no buffer.
    if (bytes <= 0)
        return nullptr;
    return mOutput->CreateBuffer(format, uint32_t(bytes));
}

cSndVoice* cDirectSound::CreateVoice(cSndGroup* group, const cSndResourcePtr& resource)
{
    if (!IsReady())
        return nullptr;
    auto* voice = new cDSVoice(this, group, resource);
    if (!voice->HasBuffer()) {
        // Nothing to play into: the caller gets no voice.
        delete voice;
        return nullptr;
    }
    return voice;
}

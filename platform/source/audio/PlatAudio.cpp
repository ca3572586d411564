/*
 * Mixes sound in software: an AudioBuffer holds a byte ring plus a same-sized staging copy;
 * writers fill staging through Lock and Unlock, which copies the locked span into the ring, and a
 * device drains playing buffers through Consume, which advances the play position and wraps or
 * stops. An AudioDevice keeps a mutex-guarded list of attached buffers, and CreateBuffer checks
 * the format before attaching one. HeadlessAudioDevice drains its buffers by elapsed time, taken
 * from the steady clock or a followed Clock, and can capture the bytes drained. CreateAudioDevice
 * picks that device or an SDL-backed kept device, waiting a bounded time for the latter to open.
 */
#include "PlatAudio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "PlatClock.h"
#include "PlatKeptAudioDevice.h"
#include "PlatSdlAudioOutput.h"

namespace plat {

bool IsPlayableFormat(const AudioFormat& f)
{
    // The block must be exactly channels times bytes per sample: 2 channels of 16 bits need a
    // blockAlign of 4, while 3 channels or 24-bit samples are refused.
    return f.tag == 1 && (f.channels == 1 || f.channels == 2) && (f.bits == 8 || f.bits == 16) &&
           f.blockAlign == f.channels * (f.bits / 8) && f.rate >= 1 && f.rate <= 384000;
}

float AudioGain(int32_t level)
{
    if (level <= kAudioSilence)
        return 0.0f;
    if (level >= 0)
        return 1.0f;
    // gain = 10^(level/2000), which makes a level hundredths of a decibel: -2000 gives 0.1 and
    // -600 about 0.5.
    return std::pow(10.0f, float(level) / 2000.0f);
}

AudioBuffer::AudioBuffer(AudioDevice* device, const AudioFormat& format, uint32_t bytes)
    : mDevice(device), mFormat(format), mSize(bytes), mRing(bytes, 0), mStaging(bytes, 0)
{
    // The device attaches the buffer once it is whole: its mixer thread may
    // reach it the moment it is listed.
}

AudioBuffer::~AudioBuffer()
{
    LeaveDevice();
}

// The device pointer is cleared after detaching, so a second call, such as the destructor after an
// explicit leave, does nothing.
void AudioBuffer::LeaveDevice()
{
    if (mDevice)
        mDevice->Detach(this);
    mDevice = nullptr;
}

void AudioBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write)
{
    // Tick runs before this buffer's mutex is taken, as in Play, Stop and GetStatus, so the
    // device-list lock is always taken before a buffer's lock, matching AdvanceLocked, which holds
    // it while calling Consume.
    if (mDevice)
        mDevice->Tick();
    std::lock_guard<std::mutex> lock(mMutex);
    if (play)
        *play = mPlay;
    if (write)
        *write = mPlay;
}

bool AudioBuffer::SetCurrentPosition(uint32_t position)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (position >= mSize)
        return false;
    // Rounded down to a whole block: with blockAlign 4, position 10 becomes 8; only a real move
    // counts as a discontinuity.
    position -= position % std::max<uint32_t>(1, mFormat.blockAlign);
    if (position != mPlay) {
        mPlay = position;
        OnDiscontinuity();
    }
    return true;
}

bool AudioBuffer::Lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* size1, void** region2,
                       uint32_t* size2)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mLocked || offset >= mSize || bytes > mSize || !region1 || !size1)
        return false;
    // The lock wraps at the end of the buffer: with size 100, offset 80 and 30 bytes, region1 is
    // staging+80 for 20 bytes and region2 is the staging start for 10.
    uint32_t first = std::min(bytes, mSize - offset);
    *region1 = mStaging.data() + offset;
    *size1 = first;
    if (region2)
        *region2 = bytes > first ? mStaging.data() : nullptr;
    if (size2)
        *size2 = bytes - first;
    if (!region2 && bytes > first)
        return false;
    // Only one lock may be open at a time; a second Lock fails until Unlock.
    mLocked = true;
    mLockOffset = offset;
    mLockBytes = bytes;
    return true;
}

bool AudioBuffer::Unlock(void* region1, uint32_t size1, void* region2, uint32_t size2)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mLocked)
        return false;
    mLocked = false;
    // The copy uses the span recorded by Lock, with the given sizes only able to shorten it; the
    // region pointers passed in are not read.
    uint32_t first = std::min(mLockBytes, mSize - mLockOffset);
    size1 = std::min(size1, first);
    size2 = region2 ? std::min(size2, mLockBytes - first) : 0;
    // The mixer reads only the ring, so staged bytes are heard only after this copy.
    std::memcpy(mRing.data() + mLockOffset, mStaging.data() + mLockOffset, size1);
    std::memcpy(mRing.data(), mStaging.data(), size2);
    return true;
}

void AudioBuffer::SetVolume(int32_t level)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mVolume = std::clamp(level, kAudioSilence, 0);
}

int32_t AudioBuffer::GetVolume()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mVolume;
}

float AudioBuffer::GetGain()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return AudioGain(mVolume);
}

bool AudioBuffer::Play(bool looping)
{
    if (mDevice)
        mDevice->Tick(); // a clocked device must not count the stopped time
    std::lock_guard<std::mutex> lock(mMutex);
    mPlaying = true;
    mLooping = looping;
    return true;
}

void AudioBuffer::Stop()
{
    if (mDevice)
        mDevice->Tick();
    std::lock_guard<std::mutex> lock(mMutex);
    if (mPlaying) {
        mPlaying = false;
        OnDiscontinuity();
    }
}

uint32_t AudioBuffer::GetStatus()
{
    if (mDevice)
        mDevice->Tick();
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mPlaying)
        return 0;
    return kAudioPlaying | (mLooping ? uint32_t(kAudioLooping) : 0u);
}

uint32_t AudioBuffer::Consume(uint32_t bytes, std::vector<uint8_t>* out)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return ConsumeLocked(bytes, out);
}

uint32_t AudioBuffer::ConsumeLocked(uint32_t bytes, std::vector<uint8_t>* out)
{
    // Requests are rounded down to whole blocks, so playback never stops partway through a frame.
    uint32_t align = std::max<uint32_t>(1, mFormat.blockAlign);
    bytes -= bytes % align;
    uint32_t taken = 0;
    while (mPlaying && taken < bytes && mSize > 0) {
        // With size 100, play at 90, 30 bytes requested and looping on, 10 bytes are taken, play
        // wraps to 0, 20 more are taken, and play ends at 20. Without looping, 10 are returned and
        // the buffer stops.
        uint32_t n = std::min(bytes - taken, mSize - mPlay);
        if (out)
            out->insert(out->end(), mRing.begin() + mPlay, mRing.begin() + mPlay + n);
        taken += n;
        mPlay += n;
        if (mPlay >= mSize) {
            mPlay = 0;
            if (!mLooping) {
                mPlaying = false; // a one-shot buffer ends here
                OnDiscontinuity();
            }
        }
    }
    return taken;
}

AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioBuffer> AudioDevice::CreateBuffer(const AudioFormat& format, uint32_t bytes)
{
    if (!IsPlayableFormat(format) || bytes == 0)
        return nullptr;
    // The size is rounded down to whole blocks: with blockAlign 4, 10 bytes become 8, and 3 become
    // 0, which is refused.
    bytes -= bytes % format.blockAlign;
    if (bytes == 0)
        return nullptr;
    auto buffer = std::make_unique<AudioBuffer>(this, format, bytes);
    // Attached only once fully built; the caller owns the buffer, and its destructor detaches it.
    Attach(buffer.get());
    return buffer;
}

void AudioDevice::Attach(AudioBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(mBuffersMutex);
    mBuffers.push_back(buffer);
}

void AudioDevice::Detach(AudioBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(mBuffersMutex);
    mBuffers.erase(std::remove(mBuffers.begin(), mBuffers.end(), buffer), mBuffers.end());
}

namespace {

// How long the automatic choice waits for SDL's output to open, and how
// long a choice of SDL waits before it counts as failed.
constexpr uint32_t kFirstOpenMs = 500;
constexpr uint32_t kSdlOpenMs = 5000;

int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

HeadlessAudioDevice::HeadlessAudioDevice(bool clocked) : mClocked(clocked), mLastNs(NowNs())
{
    mPrimary = {1, 2, 44100, 44100 * 4, 4, 16};
}

void HeadlessAudioDevice::Advance(double seconds)
{
    std::lock_guard<std::mutex> lock(mBuffersMutex);
    AdvanceLocked(seconds);
}

void HeadlessAudioDevice::AdvanceLocked(double seconds)
{
    if (seconds <= 0)
        return;
    for (AudioBuffer* b : mBuffers) {
        // Whole frames times the block size: 0.01 s at 44100 frames per second gives 441 frames,
        // which with blockAlign 4 is 1764 bytes.
        uint32_t bytes = uint32_t(std::llround(seconds * b->GetFormat().rate)) * b->GetFormat().blockAlign;
        std::vector<uint8_t>* out = nullptr;
        if (mCapture) {
            auto it = std::find_if(mCaptured.begin(), mCaptured.end(), [&](auto& p) { return p.first == b; });
            // Each buffer gets a capture entry the first time it is drained while capture is on.
            if (it == mCaptured.end())
                it = mCaptured.insert(mCaptured.end(), {b, {}});
            out = &it->second;
        }
        // Several laps in one step are fine: each lap is taken in turn.
        uint32_t lap = b->GetSize();
        while (bytes > 0) {
            uint32_t n = std::min(bytes, lap);
            // A buffer that takes nothing has stopped or is empty, so the loop ends instead of
            // spinning.
            if (b->Consume(n, out) == 0)
                break;
            bytes -= n;
        }
    }
}

void HeadlessAudioDevice::AdvanceBytes(AudioBuffer* buffer, uint32_t bytes)
{
    std::lock_guard<std::mutex> lock(mBuffersMutex);
    // A buffer not attached to this device is ignored.
    if (std::find(mBuffers.begin(), mBuffers.end(), buffer) == mBuffers.end())
        return;
    std::vector<uint8_t>* out = nullptr;
    if (mCapture) {
        auto it = std::find_if(mCaptured.begin(), mCaptured.end(), [&](auto& p) { return p.first == buffer; });
        if (it == mCaptured.end())
            it = mCaptured.insert(mCaptured.end(), {buffer, {}});
        out = &it->second;
    }
    while (bytes > 0) {
        uint32_t n = std::min(bytes, buffer->GetSize());
        if (buffer->Consume(n, out) == 0)
            break;
        bytes -= n;
    }
}

void HeadlessAudioDevice::SetCapture(bool on)
{
    std::lock_guard<std::mutex> lock(mBuffersMutex);
    mCapture = on;
}

std::vector<uint8_t> HeadlessAudioDevice::Captured(AudioBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(mBuffersMutex);
    for (auto& p : mCaptured)
        if (p.first == buffer)
            return p.second;
    return {};
}

void HeadlessAudioDevice::FollowClock(Clock* clock)
{
    std::lock_guard<std::mutex> lock(mBuffersMutex);
    mFollowed = clock;
    // The baseline restarts from the chosen source, so time before the switch is never counted.
    if (clock)
        mLastCounter = clock->Counter();
    else
        mLastNs = NowNs();
}

void HeadlessAudioDevice::SetClockFeedsLocked(bool feeds)
{
    // A restart is flagged only for a change from off to on, so the next Tick resets the baseline
    // instead of counting the time the feed was off.
    mClockRestarts = feeds && !mClockFeeds;
    mClockFeeds = feeds;
}

void HeadlessAudioDevice::Tick()
{
    // Checked before the lock, so an unclocked device with no followed clock returns at once.
    if (!mClocked && !mFollowed.load())
        return;
    std::lock_guard<std::mutex> lock(mBuffersMutex);
    if (!mClockFeeds)
        return;
    if (mClockRestarts) {
        mClockRestarts = false;
        if (Clock* followed = mFollowed.load())
            mLastCounter = followed->Counter();
        else
            mLastNs = NowNs();
        return;
    }
    if (Clock* followed = mFollowed.load()) {
        const int64_t frequency = std::max<int64_t>(1, followed->Frequency());
        const int64_t ms = (followed->Counter() - mLastCounter) * 1000 / frequency;
        if (ms <= 0)
            return;
        // Whole milliseconds, the rest kept for the next tick.
        mLastCounter += ms * frequency / 1000;
        AdvanceLocked(double(ms) / 1000.0);
        return;
    }
    int64_t now = NowNs();
    // Whole milliseconds only, so rounding never loses time.
    int64_t ms = (now - mLastNs) / 1000000;
    if (ms <= 0)
        return;
    // 2.7 ms elapsed advances 2 ms, and the remaining 0.7 ms stays in the difference for the next
    // tick.
    mLastNs += ms * 1000000;
    AdvanceLocked(double(ms) / 1000.0);
}

void HeadlessAudioDevice::Detach(AudioBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(mBuffersMutex);
    mBuffers.erase(std::remove(mBuffers.begin(), mBuffers.end(), buffer), mBuffers.end());
    // Captured bytes of a detached buffer are dropped too, so a later buffer at the same address
    // starts empty.
    mCaptured.erase(std::remove_if(mCaptured.begin(), mCaptured.end(), [&](auto& p) { return p.first == buffer; }),
                    mCaptured.end());
}

std::unique_ptr<AudioDevice> CreateAudioDevice(AudioBackend backend, std::string* error)
{
    if (backend == AudioBackend::Headless)
        return std::make_unique<HeadlessAudioDevice>(true);
    if (backend == AudioBackend::Automatic) {
        const char* headless = std::getenv("ENGINE_HEADLESS");
        // Any value that is non-empty and not "0" selects headless.
        if (headless && *headless && std::strcmp(headless, "0") != 0)
            return std::make_unique<HeadlessAudioDevice>(true);
    }
    auto device = std::make_unique<KeptAudioDevice>(std::make_unique<SdlAudioOutput>());
    if (backend == AudioBackend::Automatic) {
        // A moment for the output, so that the first sounds are heard; one
        // whose server does not answer in it opens while the game goes on.
        device->WaitWhile(AudioOutputState::Opening, kFirstOpenMs);
        return device;
    }
    if (device->WaitWhile(AudioOutputState::Opening, kSdlOpenMs) == AudioOutputState::Open)
        return device;
    if (error) {
        *error = device->TakeNote();
        if (error->empty())
            *error = "no answer from the sound output within " + std::to_string(kSdlOpenMs) + " ms";
        // Trailing newlines are stripped, so the message fits on one line.
        while (!error->empty() && error->back() == '\n')
            error->pop_back();
    }
    return nullptr;
}

} // namespace plat

#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

class Clock;

// PCM layout of a buffer: integer samples, little-endian, interleaved.
struct AudioFormat
{
    uint16_t tag = 1; // 1 = PCM
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t blockAlign = 0; // bytes per sample frame
    uint16_t bits = 0;
};

// Formats the output layer can play: PCM, 1 or 2 channels, 8 or 16 bits,
// block align matching, rate 1..384000.
bool IsPlayableFormat(const AudioFormat& format);

// GetStatus bits.
enum : uint32_t
{
    kAudioPlaying = 0x1,
    kAudioLooping = 0x4,
};

// Buffer volume in hundredths of a decibel: 0 full, kAudioSilence mute.
constexpr int32_t kAudioSilence = -10000;
// Linear gain of a volume level.
float AudioGain(int32_t level);

class AudioDevice;

// A secondary buffer used as a ring: the application writes regions through
// Lock/Unlock, the device's mixer reads from the play cursor on. Written
// regions are staged and copied in at Unlock, so the mixer never sees a
// half-written region.
class AudioBuffer
{
public:
    AudioBuffer(AudioDevice* device, const AudioFormat& format, uint32_t bytes);
    virtual ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    uint32_t GetSize() const { return mSize; }
    const AudioFormat& GetFormat() const { return mFormat; }

    // play: the next byte the mixer takes; write: where writing is safe from
    // (here the same place).
    void GetCurrentPosition(uint32_t* play, uint32_t* write);
    bool SetCurrentPosition(uint32_t position);
    // One or two regions covering `bytes` from `offset` (wrapping at the
    // end). False for an offset beyond the buffer, a size above it, or while
    // an earlier Lock is open.
    bool Lock(uint32_t offset, uint32_t bytes, void** region1, uint32_t* size1, void** region2, uint32_t* size2);
    // Copies the locked regions in (only the given sizes count).
    bool Unlock(void* region1, uint32_t size1, void* region2, uint32_t size2);

    void SetVolume(int32_t level);
    int32_t GetVolume();
    bool Play(bool looping);
    void Stop();
    uint32_t GetStatus();

    // Mixer side: takes up to `bytes` (whole frames) from the play cursor,
    // appending them to `out` when given; a buffer not looping stops at its
    // end. Returns the bytes taken (0 when stopped).
    uint32_t Consume(uint32_t bytes, std::vector<uint8_t>* out);
    float GetGain();

protected:
    // Runs under the buffer's lock when the play position jumps or playing
    // stops (the mixer drops what it holds).
    virtual void OnDiscontinuity() {}
    // Consume and the volume with mMutex already held.
    uint32_t ConsumeLocked(uint32_t bytes, std::vector<uint8_t>* out);
    int32_t VolumeLocked() const { return mVolume; }
    // Leaves the device's mixer (a subclass does it first in its destructor).
    void LeaveDevice();

    std::mutex mMutex;

private:
    AudioDevice* mDevice;
    AudioFormat mFormat;
    uint32_t mSize;
    std::vector<uint8_t> mRing;
    std::vector<uint8_t> mStaging;
    uint32_t mLockOffset = 0;
    uint32_t mLockBytes = 0;
    bool mLocked = false;
    uint32_t mPlay = 0;
    int32_t mVolume = 0;
    bool mPlaying = false;
    bool mLooping = false;
};

// The output device: makes buffers and mixes the playing ones.
class AudioDevice
{
public:
    virtual ~AudioDevice();
    virtual const char* BackendName() const = 0;
    // Null for a format that cannot be played or a size of 0.
    virtual std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format, uint32_t bytes);
    // The mixing format (the primary buffer's).
    const AudioFormat& GetPrimaryFormat() const { return mPrimary; }

    // Attach lists a fully built buffer (CreateBuffer does it); buffers
    // detach themselves when they go.
    void Attach(AudioBuffer* buffer);
    virtual void Detach(AudioBuffer* buffer);
    // Headless devices that follow a clock catch up here.
    virtual void Tick() {}
    // Lines for the log about the output (lost, back, none), each ending in
    // a newline; empty when there is nothing new. The platform cannot log:
    // the sound layer takes them on its own thread.
    virtual std::string TakeNote() { return {}; }

protected:
    std::mutex mBuffersMutex;
    std::vector<AudioBuffer*> mBuffers;
    AudioFormat mPrimary;
};

// No sound card: play cursors move only when told, by Advance, or with the
// clock when clocked. What passes the play cursor can be captured per
// buffer, so tests hear exactly what was played.
class HeadlessAudioDevice : public AudioDevice
{
public:
    explicit HeadlessAudioDevice(bool clocked = false);
    const char* BackendName() const override { return "headless"; }

    // Moves every playing buffer on by `seconds` of its own audio.
    void Advance(double seconds);
    // Moves one buffer on by `bytes`.
    void AdvanceBytes(AudioBuffer* buffer, uint32_t bytes);
    // Keeps what passes each play cursor (off by default).
    void SetCapture(bool on);
    // The captured bytes of a buffer (empty for an unknown one).
    std::vector<uint8_t> Captured(AudioBuffer* buffer);
    // Play cursors move with this clock from now on, as a clocked device's
    // move with the system's (tests on a fake clock); null: back to the
    // system's clock when clocked. The clock must be safe to read from the
    // sound thread.
    void FollowClock(Clock* clock);
    void Tick() override;
    void Detach(AudioBuffer* buffer) override;

protected:
    // With mBuffersMutex held. Off: the clock moves nothing (another feed
    // plays the buffers). On again: it counts from the next Tick, so the
    // time it was off is neither played nor skipped.
    void SetClockFeedsLocked(bool feeds);

private:
    void AdvanceLocked(double seconds);

    bool mClocked;
    bool mClockFeeds = true;
    bool mClockRestarts = false;
    bool mCapture = false;
    int64_t mLastNs = 0;
    std::atomic<Clock*> mFollowed{nullptr};
    int64_t mLastCounter = 0;
    std::vector<std::pair<AudioBuffer*, std::vector<uint8_t>>> mCaptured;
};

enum class AudioBackend { Automatic, Sdl, Headless };

// Automatic: the headless device (clocked) when ENGINE_HEADLESS is set, else
// a kept device on SDL's output (KeptAudioDevice), which plays on the clock
// until the output opens and while it is lost; the call waits a moment for
// the output, never for a sound server. Sdl: the same once its output has
// opened, null when it did not open within a few seconds (the reason is in
// `error`).
std::unique_ptr<AudioDevice> CreateAudioDevice(AudioBackend backend, std::string* error = nullptr);

} // namespace plat

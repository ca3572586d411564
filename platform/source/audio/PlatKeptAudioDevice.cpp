#include "PlatKeptAudioDevice.h"

#include "PlatClock.h"

#include <SDL.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace plat {

namespace {

constexpr int kChannels = 2;
constexpr uint32_t kRate = 44100;

// A ring with its conversion into the mixing format. SDL's audio streams
// are plain conversions: they never reach a sound server.
class MixedBuffer : public AudioBuffer
{
public:
    MixedBuffer(AudioDevice* device, const AudioFormat& format, uint32_t bytes, SDL_AudioStream* stream)
        : AudioBuffer(device, format, bytes), mStream(stream)
    {
    }
    ~MixedBuffer() override
    {
        // Leave the mixer before the stream goes.
        LeaveDevice();
        SDL_FreeAudioStream(mStream);
    }

    // Adds this buffer's next `frames` mixing frames, scaled by its volume.
    void MixInto(float* out, int frames, std::vector<float>& scratch, std::vector<uint8_t>& source)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const int need = frames * kChannels * int(sizeof(float));
        // About 10 ms of source at a time.
        const uint32_t chunk = std::max<uint32_t>(GetFormat().blockAlign, GetFormat().bytesPerSecond / 100);
        while (SDL_AudioStreamAvailable(mStream) < need) {
            source.clear();
            if (ConsumeLocked(chunk, &source) == 0) {
                SDL_AudioStreamFlush(mStream);
                break;
            }
            SDL_AudioStreamPut(mStream, source.data(), int(source.size()));
        }
        scratch.resize(size_t(frames) * kChannels);
        const int got = SDL_AudioStreamGet(mStream, scratch.data(), need);
        if (got <= 0)
            return;
        const float gain = AudioGain(VolumeLocked());
        const size_t samples = size_t(got) / sizeof(float);
        for (size_t i = 0; i < samples; ++i)
            out[i] += scratch[i] * gain;
    }

    // What was converted for an output that is gone is not played by the
    // next one: the cursor has passed it.
    void DropConverted()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        SDL_AudioStreamClear(mStream);
    }

protected:
    void OnDiscontinuity() override { SDL_AudioStreamClear(mStream); }

private:
    SDL_AudioStream* mStream;
};

} // namespace

// What the keeper thread and the device share. The thread holds it too, so a
// keeper left inside an output that does not answer outlives the device.
struct KeptAudioDevice::Keeper
{
    std::mutex mutex;
    std::condition_variable changed;
    // Null once the device has gone.
    KeptAudioDevice* device = nullptr;
    std::unique_ptr<AudioOutput> output;
    AudioKeeperPace pace;
    AudioFormat format;
    AudioOutputState state = AudioOutputState::Opening;
    // The opening whose output plays the buffers; 0: the clock does.
    uint32_t feeding = 0;
    // The opening whose output stopped pulling while it fed (0: none), and
    // when the feeding one last pulled, on the device's clock.
    uint32_t stalled = 0;
    int64_t lastPullMs = 0;
    bool stopping = false;
    bool done = false;
    std::string notes;
    std::thread thread;

    void Run();
    void Pull(uint32_t opening, float* out, int frames);
    int64_t NowMs() const
    {
        if (Clock* clock = pace.stallClock) {
            const int64_t frequency = std::max<int64_t>(1, clock->Frequency());
            const int64_t counter = clock->Counter();
            return counter / frequency * 1000 + counter % frequency * 1000 / frequency;
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Waits `milliseconds` or until the device ends; false when it ends.
    bool Pause(std::unique_lock<std::mutex>& lock, uint32_t milliseconds)
    {
        changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping; });
        return !stopping;
    }
    void Feed(uint32_t opening)
    {
        feeding = opening;
        lastPullMs = NowMs();
        if (device)
            device->FeedFromOutput(opening != 0);
    }
    // The feeding output has not pulled within the pace: the clock takes over.
    void WatchPulls(uint32_t opening)
    {
        if (feeding != opening || opening == 0 || NowMs() - lastPullMs < int64_t(pace.stallMs))
            return;
        Feed(0);
        stalled = opening;
        state = AudioOutputState::Stalled;
        notes += "The sound output stopped answering: sounds play silently until it answers again\n";
        changed.notify_all();
    }
};

void KeptAudioDevice::Keeper::Pull(uint32_t opening, float* out, int frames)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (device && opening != 0 && stalled == opening) {
        // Its server answers again: it takes the buffers on from where the
        // clock left them.
        stalled = 0;
        Feed(opening);
        state = AudioOutputState::Open;
        notes += "The sound output answers again\n";
        changed.notify_all();
    }
    if (device && feeding == opening && opening != 0) {
        lastPullMs = NowMs();
        device->Mix(out, frames);
    } else {
        std::fill(out, out + size_t(frames) * kChannels, 0.0f);
    }
}

void KeptAudioDevice::Keeper::Run()
{
    pthread_setname_np(pthread_self(), "SoundKeeper");
    uint32_t openings = 0;
    bool everOpen = false;
    for (;;) {
        const uint32_t opening = ++openings;
        std::string detail;
        const bool opened = output->Open(
            format, [this, opening](float* out, int frames) { Pull(opening, out, frames); }, &detail);
        const bool later = !opened && !everOpen && output->MayOpenLater();
        std::unique_lock<std::mutex> lock(mutex);
        if (!opened) {
            const std::string reason = detail.empty() ? std::string("no reason given") : detail;
            if (!everOpen && !later) {
                state = AudioOutputState::None;
                notes += "No sound output (" + reason + "): sounds play silently\n";
                changed.notify_all();
                break;
            }
            // A start without output is tried again as a lost output is.
            if (state == AudioOutputState::Opening) {
                state = AudioOutputState::NotYet;
                notes += "No sound output yet (" + reason + "): sounds play silently until it opens\n";
                changed.notify_all();
            }
            if (!Pause(lock, pace.retryMs))
                break;
            continue;
        }
        if (!stopping) {
            Feed(opening);
            if (everOpen)
                notes += "The sound output is back (" + detail + ")\n";
            else if (state == AudioOutputState::NotYet)
                notes += "The sound output opened late (" + detail + ")\n";
            everOpen = true;
            state = AudioOutputState::Open;
            changed.notify_all();
        }
        std::string lost;
        while (lost.empty() && Pause(lock, pace.watchMs)) {
            WatchPulls(opening);
            lock.unlock();
            lost = output->Lost();
            lock.lock();
        }
        Feed(0);
        stalled = 0;
        if (!lost.empty()) {
            state = AudioOutputState::Lost;
            notes += "The sound output was lost (" + lost + "): sounds play silently until it comes back\n";
            changed.notify_all();
        }
        lock.unlock();
        output->Close();
        lock.lock();
        if (lost.empty() || !Pause(lock, pace.retryMs))
            break;
    }
    // SDL keeps its error text per thread, and frees it by itself only for
    // threads it made.
    SDL_TLSCleanup();
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    changed.notify_all();
}

KeptAudioDevice::KeptAudioDevice(std::unique_ptr<AudioOutput> output, AudioKeeperPace pace)
    : HeadlessAudioDevice(true), mName(output->Name()), mKeeper(std::make_shared<Keeper>())
{
    mPrimary = {1, kChannels, kRate, kRate * kChannels * 4, kChannels * 4, 32};
    mKeeper->device = this;
    mKeeper->output = std::move(output);
    mKeeper->pace = pace;
    mKeeper->format = mPrimary;
    try {
        mKeeper->thread = std::thread([keeper = mKeeper] { keeper->Run(); });
    } catch (const std::system_error& e) {
        mKeeper->state = AudioOutputState::None;
        mKeeper->done = true;
        mKeeper->notes = std::string("No sound output (no thread for it: ") + e.what() + "): sounds play silently\n";
    }
}

KeptAudioDevice::~KeptAudioDevice()
{
    std::unique_lock<std::mutex> lock(mKeeper->mutex);
    mKeeper->stopping = true;
    mKeeper->changed.notify_all();
    mKeeper->changed.wait_for(lock, std::chrono::milliseconds(mKeeper->pace.endMs), [this] { return mKeeper->done; });
    // From here on no pull reaches the buffers.
    mKeeper->device = nullptr;
    const bool done = mKeeper->done;
    lock.unlock();
    if (mKeeper->thread.joinable()) {
        if (done)
            mKeeper->thread.join();
        else
            mKeeper->thread.detach();
    }
}

std::unique_ptr<AudioBuffer> KeptAudioDevice::CreateBuffer(const AudioFormat& format, uint32_t bytes)
{
    if (!IsPlayableFormat(format))
        return nullptr;
    bytes -= bytes % format.blockAlign;
    if (bytes == 0)
        return nullptr;
    const SDL_AudioFormat source = format.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(source, uint8_t(format.channels), int(format.rate), AUDIO_F32SYS, kChannels, int(kRate));
    if (!stream)
        return nullptr;
    auto buffer = std::make_unique<MixedBuffer>(this, format, bytes, stream);
    Attach(buffer.get());
    return buffer;
}

std::string KeptAudioDevice::TakeNote()
{
    std::lock_guard<std::mutex> lock(mKeeper->mutex);
    std::string notes;
    notes.swap(mKeeper->notes);
    return notes;
}

AudioOutputState KeptAudioDevice::GetOutputState()
{
    std::lock_guard<std::mutex> lock(mKeeper->mutex);
    return mKeeper->state;
}

AudioOutputState KeptAudioDevice::WaitWhile(AudioOutputState state, uint32_t milliseconds)
{
    std::unique_lock<std::mutex> lock(mKeeper->mutex);
    mKeeper->changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                              [&] { return mKeeper->state != state; });
    return mKeeper->state;
}

void KeptAudioDevice::FeedFromOutput(bool output)
{
    std::lock_guard<std::mutex> lock(mBuffersMutex);
    SetClockFeedsLocked(!output);
    for (AudioBuffer* b : mBuffers)
        static_cast<MixedBuffer*>(b)->DropConverted();
}

void KeptAudioDevice::Mix(float* out, int frames)
{
    std::fill(out, out + size_t(frames) * kChannels, 0.0f);
    thread_local std::vector<float> scratch;
    thread_local std::vector<uint8_t> source;
    std::lock_guard<std::mutex> lock(mBuffersMutex);
    for (AudioBuffer* b : mBuffers)
        static_cast<MixedBuffer*>(b)->MixInto(out, frames, scratch, source);
    for (int i = 0; i < frames * kChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace plat

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "PlatAudio.h"
#include "PlatAudioOutput.h"

namespace plat {

// How a kept device's keeper paces itself (tests shorten it).
struct AudioKeeperPace
{
    // An open output is asked this often whether it still plays.
    uint32_t watchMs = 250;
    // A lost output is tried again this often.
    uint32_t retryMs = 1000;
    // The device's end waits this long for its keeper, then leaves it.
    uint32_t endMs = 1000;
    // An open output that has not pulled for this long waits on a server
    // that does not answer (a stopped or hung one): the clock plays until it
    // pulls again. Counted on `stallClock` (null: the system's).
    uint32_t stallMs = 1500;
    Clock* stallClock = nullptr;
};

enum class AudioOutputState
{
    Opening, // the first open has not answered yet
    Open,
    Stalled, // open, but it has stopped pulling: the clock plays meanwhile
    Lost, // it was open once; tried again at the keeper's pace
    NotYet, // the first open failed, but the output may come: tried again at the keeper's pace
    None, // the first open failed: silent for good
};

// The game's buffers are rings of this device, mixed into one format (44.1
// kHz stereo float) fixed before any output opens. A keeper thread of the
// device makes every call into the output (open, watch, close, reopen), so
// a sound server that does not answer holds that thread alone. While the
// output plays, it takes the buffers on; until it opens and whenever it is
// lost, they play silently on the clock as HeadlessAudioDevice(true)'s, the
// play cursors going on from where the other feed left them; so do they
// while an open output stops pulling (its server stopped answering), until
// it pulls again. Lines for the log wait in TakeNote: no output at the
// start (and its late opening), one line per loss or stall and one per
// return.
class KeptAudioDevice : public HeadlessAudioDevice
{
public:
    explicit KeptAudioDevice(std::unique_ptr<AudioOutput> output, AudioKeeperPace pace = {});
    // Waits at most the pace's endMs for the keeper: one inside an output
    // that does not answer is left there, and its output's later calls of
    // the pull reach no buffer.
    ~KeptAudioDevice() override;

    const char* BackendName() const override { return mName.c_str(); }
    std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format, uint32_t bytes) override;
    std::string TakeNote() override;

    AudioOutputState GetOutputState();
    // Waits at most `milliseconds` while the output's state is `state`;
    // returns the state then.
    AudioOutputState WaitWhile(AudioOutputState state, uint32_t milliseconds);

private:
    struct Keeper;
    // Which feed plays the buffers.
    void FeedFromOutput(bool output);
    void Mix(float* out, int frames);

    std::string mName;
    std::shared_ptr<Keeper> mKeeper;
};

} // namespace plat

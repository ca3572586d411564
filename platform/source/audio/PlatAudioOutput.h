#pragma once
#include <functional>
#include <string>

#include "PlatAudio.h"

namespace plat {

// What an output calls for each period it plays: `frames` frames of the
// mixing format (interleaved 32-bit float) into `out`.
using AudioPull = std::function<void(float* out, int frames)>;

// A sound output as a kept device's keeper thread drives it: every call is
// made on that one thread, one at a time, and any of them but Lost may wait
// on a sound server for as long as it takes.
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    virtual const char* Name() const = 0;
    // Starts playing in `format` (2 channels, 32-bit float), calling `pull`
    // from a thread of its own until it is closed; `detail` names what
    // opened. False, with the reason in `detail`, when no output opens.
    virtual bool Open(const AudioFormat& format, AudioPull pull, std::string* detail) = 0;
    // After an Open that failed before any succeeded: true when a later one
    // may succeed (a sound server answered but had no output to give yet).
    // Never waits.
    virtual bool MayOpenLater() const { return false; }
    // Empty while the output plays; once it is lost (its server gone, its
    // device removed), why. Never waits.
    virtual std::string Lost() = 0;
    // Ends what an Open that succeeded started; `pull` is not called after.
    virtual void Close() = 0;
};

} // namespace plat

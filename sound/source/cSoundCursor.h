#pragma once
#include <cstdint>
#include <memory>

// Decoder-private state of one voice (owned by its cursor).
class cSoundCursorPrivate
{
public:
    virtual ~cSoundCursorPrivate() = default;
};

// One voice's read position in its resource's shared decoder.
struct cSoundCursor
{
    int64_t position = 0; // WAV: byte offset into the audio data; Ogg: PCM frame
    float time = 0.0f;    // Ogg: seconds after the last read
    bool loop = false;
    bool ended = false;   // never set while looping; also set by Stop
    int32_t playedBytes = 0;
    std::unique_ptr<cSoundCursorPrivate> priv;
};

#pragma once
#include <cstdint>
#include <vector>

#include "cSoundCursor.h"

// The PCM wave format record: 18 bytes as laid out in files, plus any extra
// format bytes.
struct cWaveFormat
{
    uint16_t tag = 1;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t size = 18; // 18 + extra bytes
    std::vector<uint8_t> extra;
};

// Turns a sound resource's bytes into PCM. One decoder serves every voice
// of its resource; each read starts at the voice's cursor.
class cSoundDecoder
{
public:
    virtual float Duration() = 0;
    // Bytes of PCM.
    virtual int32_t Length() = 0;
    virtual const cWaveFormat* Format() = 0;
    virtual ~cSoundDecoder() = default;
    // Position, time and played bytes to 0, ended off; loop and private stay.
    virtual void Reset(cSoundCursor& cursor);
    // Fills up to `bytes` from the cursor on (across the end when looping);
    // returns the bytes written.
    virtual int32_t Read(cSoundCursor& cursor, void* buffer, int32_t bytes) = 0;
    // Whether the PCM is known to run on past `bytes`: a voice then starts
    // with the first part of its buffer and fills the rest as it plays.
    virtual bool RunsPast(int32_t bytes) { return Length() > bytes; }
};

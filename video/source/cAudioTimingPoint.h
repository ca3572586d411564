#pragma once
#include <cstdint>

// Where in the converted output (bytes from the start) the audio reaches
// a media time.
struct cAudioTimingPoint
{
    int32_t bytePosition = 0;
    double time = 0.0;
};

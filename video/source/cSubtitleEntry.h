#pragma once
#include <string>

// One subtitle: shown from start to end (seconds of movie time).
struct cSubtitleEntry
{
    float start = 0.0f;
    float end = 0.0f;
    std::u16string text;
};

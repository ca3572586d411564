// A movie's subtitle document: any entries are read, and the one shown at
// any movie time (NaN and infinities included) fades within 0..1.
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>

#include "cMemoryStream.h"
#include "cMoviePlayer.h"
#include "cXmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    cMemoryStream input(data, static_cast<uint32_t>(size));
    cXmlDocument doc;
    if (!doc.Load(input))
        return 0;
    std::deque<cSubtitleEntry> entries;
    cMoviePlayer::ReadSubtitles(doc.GetRoot(), entries);
    const float inf = std::numeric_limits<float>::infinity();
    // The times include a negative time, a huge one, both infinities and NaN.
    const float times[] = {0.0f, 0.25f, 1.0f, 2.5f, 10.0f, 1e9f, -1.0f, inf, -inf, std::nanf("")};
    for (float t : times) {
        // Starting at -1 means a shown entry whose alpha was never set fails the check.
        float alpha = -1.0f;
        const cSubtitleEntry* shown = cMoviePlayer::SubtitleAt(entries, t, alpha);
        // The check is written in negated form so that a NaN alpha fails it too.
        if (shown && !(alpha >= 0.0f && alpha <= 1.0f))
            __builtin_trap();
    }
    for (const cSubtitleEntry& entry : entries) {
        float alpha = -1.0f;
        // The midpoint of each entry, for example start 1 and end 3 give 2. Bounds that are
        // infinite or NaN give a non-finite time here.
        const float mid = entry.start + (entry.end - entry.start) * 0.5f;
        const cSubtitleEntry* shown = cMoviePlayer::SubtitleAt(entries, mid, alpha);
        if (shown && !(alpha >= 0.0f && alpha <= 1.0f))
            __builtin_trap();
    }
    return 0;
}

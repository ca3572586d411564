/*
 * Converts a colour to a packed 32-bit number with a byte per channel and back, and to and from
 * four space-separated floats. Text writes start from the current colour, so a short string
 * changes only its leading channels.
 */
#include "cColorAccessor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
uint32_t Channel(float v)
{
    // The negated test also maps NaN to 0.
    if (!(v > 0.0f))
        return 0;
    // A value above 1 is clamped, then rounded: 0.5 gives lround(127.5) = 128.
    return uint32_t(std::lround(std::min(v, 1.0f) * 255.0f));
}
} // namespace

uint32_t cColorAccessor::Pack(const cColor& c)
{
    return Channel(c.a) << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
}

cColor cColorAccessor::Unpack(uint32_t p)
{
    return {float((p >> 16) & 0xFF) / 255.0f, float((p >> 8) & 0xFF) / 255.0f, float(p & 0xFF) / 255.0f,
            float(p >> 24) / 255.0f};
}

void cColorAccessor::GetText(std::string& out) const
{
    const cColor c = Fetch();
    char text[160];
    std::snprintf(text, sizeof(text), "%f %f %f %f", double(c.r), double(c.g), double(c.b), double(c.a));
    out = text;
}

void cColorAccessor::SetText(const std::string& value)
{
    // Parsing starts from the stored colour, so "0.2 0.4" changes r and g only.
    cColor c = Fetch();
    float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
    const char* p = value.c_str();
    for (float* channel : channels) {
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        // The first unreadable number stops parsing; the channels before it are kept.
        if (end == p)
            break;
        *channel = v;
        p = end;
    }
    Store(c);
}

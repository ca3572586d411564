#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

// Counts the scans of a JPEG file from its markers alone, without decoding:
// segments are passed over by their lengths (so markers inside an
// application segment, such as a thumbnail's, do not count), and inside
// entropy-coded data only 0xFF followed by a byte other than 0x00, 0xFF and
// a restart marker begins a marker. Counting stops at the end of the
// picture, at the end of the data, or where the file is damaged (a byte
// where a marker should be, a segment shorter than its length field or
// running past the end); the scans met before it are the count.
class GfxJpegScanCounter
{
public:
    static uint32_t Count(const uint8_t* data, size_t size);
};

} // namespace plat

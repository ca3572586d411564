// A sound file through the Wav probe, then one-shot and looping reads from
// several places, as the streaming voices do.
#include <cstdint>
#include <memory>
#include <vector>

#include "cWavDecoder.h"
#include "cMemoryStream.h"
#include "cSoundStreamWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    cMemoryStream stream(data, uint32_t(size));
    // The window covers the whole input, from offset 0 to size.
    cSoundStreamWindow window(&stream, nullptr, 0, int32_t(size));
    std::unique_ptr<cSoundDecoder> decoder(cWavDecoder::Probe(window));
    if (!decoder)
        return 0;
    (void)decoder->Duration();
    int32_t length = decoder->Length();
    std::vector<uint8_t> buffer(4096);
    for (bool loop : {false, true}) {
        // For a length of 1000 the starts are 0, 500, -5 and 1100: the start, the middle, before
        // the start and past the end.
        for (int64_t start : {int64_t(0), int64_t(length / 2), int64_t(-5), int64_t(length) + 100}) {
            cSoundCursor cursor;
            cursor.loop = loop;
            cursor.position = start;
            // At most four reads per start, stopping early once the cursor is marked ended. Each
            // read must report between 0 and the buffer size.
            for (int i = 0; i < 4 && !cursor.ended; ++i) {
                int32_t got = decoder->Read(cursor, buffer.data(), int32_t(buffer.size()));
                if (got < 0 || got > int32_t(buffer.size()))
                    __builtin_trap();
            }
        }
    }
    return 0;
}

// A sound file through the Ogg probe, then one-shot and looping reads from
// the middle, before the start and past the end (seeking), as voices do.
#include <cstdint>
#include <memory>
#include <vector>

#include "cOggDecoder.h"
#include "cMemoryStream.h"
#include "cSoundStreamWindow.h"

// libvorbisfile 1.3.7 loses a few bytes on some refused headers; that leak
// is the library's, not the decoder's. The sanitizer's fast unwinder stops
// at the first frame of a library built without frame pointers, so the
// stack of a block allocated inside libvorbis shows that library alone.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libvorbisfile.so\n"
           "leak:libvorbis.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    cMemoryStream stream(data, uint32_t(size));
    cSoundStreamWindow window(&stream, nullptr, 0, int32_t(size));
    std::unique_ptr<cSoundDecoder> decoder(cOggDecoder::Probe(window));
    if (!decoder)
        return 0;
    (void)decoder->Duration();
    int32_t length = decoder->Length();
    std::vector<uint8_t> buffer(4096);
    for (bool loop : {false, true}) {
        for (int64_t start : {int64_t(length / 2), int64_t(-5), int64_t(length) + 100}) {
            cSoundCursor cursor;
            cursor.loop = loop;
            cursor.position = start;
            for (int i = 0; i < 4 && !cursor.ended; ++i) {
                int32_t got = decoder->Read(cursor, buffer.data(), int32_t(buffer.size()));
                if (got < 0 || got > int32_t(buffer.size()))
                    __builtin_trap();
            }
        }
    }
    return 0;
}

// A sound file through the Ogg probe, then a one-shot read and a looping
// read from the start, as the streaming voices do. Reads from other places
// (seeking, the slow part) are the ogg_seek target's.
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
    (void)decoder->Length();
    std::vector<uint8_t> buffer(4096);
    for (bool loop : {false, true}) {
        cSoundCursor cursor;
        cursor.loop = loop;
        for (int i = 0; i < 4 && !cursor.ended; ++i) {
            int32_t got = decoder->Read(cursor, buffer.data(), int32_t(buffer.size()));
            if (got < 0 || got > int32_t(buffer.size()))
                __builtin_trap();
        }
    }
    return 0;
}

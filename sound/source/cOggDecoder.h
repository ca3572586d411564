#pragma once
#include <vorbis/vorbisfile.h>

#include "cSoundDecoder.h"
#include "cSoundStreamWindow.h"

// Ogg Vorbis through vorbisfile, reading the engine's stream window;
// decodes to 16-bit signed little-endian samples.
class cOggDecoder : public cSoundDecoder
{
public:
    // Null when the window is not an Ogg Vorbis stream; a Vorbis stream the
    // device cannot play is reported.
    static cSoundDecoder* Probe(cSoundStreamWindow& window);

    ~cOggDecoder() override;
    float Duration() override;
    int32_t Length() override;
    const cWaveFormat* Format() override { return &mFormat; }
    int32_t Read(cSoundCursor& cursor, void* buffer, int32_t bytes) override;

    static ov_callbacks Callbacks();

private:
    explicit cOggDecoder(const cSoundStreamWindow& window);
    bool Open();

    cSoundStreamWindow mWindow;
    OggVorbis_File mFile{};
    bool mOpen = false;
    cWaveFormat mFormat;
    int64_t mTotal = 0; // PCM frames
};

#pragma once
#include "cSoundDecoder.h"
#include "cSoundStreamWindow.h"

// PCM WAV ("RIFF"/"WAVE" with "fmt " and "data" chunks), 8 or 16 bits, one
// or two channels. Plays the data chunk's bytes in the file's own format.
class cWavDecoder : public cSoundDecoder
{
public:
    // Null when the window is not a playable WAV; a RIFF/WAVE file that is
    // damaged or of an unplayable format is reported.
    static cSoundDecoder* Probe(cSoundStreamWindow& window);

    float Duration() override;
    int32_t Length() override { return mDataLength; }
    const cWaveFormat* Format() override { return &mFormat; }
    int32_t Read(cSoundCursor& cursor, void* buffer, int32_t bytes) override;

    struct Header
    {
        cWaveFormat format;
        int32_t dataStart = 0;
        int32_t dataLength = 0;
    };
    // Reads and checks the header; false with the reason.
    static bool ReadHeader(cSoundStreamWindow& window, Header& header, const char** reason);

private:
    cWavDecoder(const cSoundStreamWindow& window, const Header& header);

    cSoundStreamWindow mWindow;
    cWaveFormat mFormat;
    int32_t mDataLength = 0;
    int32_t mDataStart = 0;
};

/*
 * Parses a RIFF/WAVE header into a format and a data range, then serves PCM bytes straight from
 * the data chunk. Probe runs ReadHeader and restores the window position. It reports only
 * RIFF/WAVE files that are damaged or unplayable. Each decoder keeps its own copy of the window,
 * cut at the end of the data chunk, so the end of the window is the end of the audio. Read always
 * seeks from the cursor's position, so voices sharing one decoder keep separate places.
 */
#include "cWavDecoder.h"
#include "PlatBytes.h"

#include <algorithm>
#include <cstring>

#include "ErrorReport.h"
#include "PlatAudio.h"
#include "SoundReportSites.h"

namespace {

// Finds a chunk among those starting at `from`: its data start and size.
bool FindChunk(cSoundStreamWindow& window, const char* id, int64_t from, int64_t& dataStart, uint32_t& size)
{
    int64_t pos = from;
    // A chunk header needs 8 bytes, so the scan stops once fewer are left in the window.
    while (pos + 8 <= window.Size()) {
        uint8_t head[8];
        window.Seek(pos, cStream::Begin);
        if (window.Read(head, 8) != 8)
            return false;
        // The chunk size is stored little-endian after the four-byte id.
        size = plat::LoadLE32(head + 4);
        dataStart = pos + 8;
        if (std::memcmp(head, id, 4) == 0)
            return true;
        // Chunks of odd size are followed by a pad byte.
        pos = dataStart + int64_t(size) + (size & 1);
    }
    // Reached when the scan runs off the window without meeting the id.
    return false;
}

} // namespace

bool cWavDecoder::ReadHeader(cSoundStreamWindow& window, Header& header, const char** reason)
{
    *reason = nullptr;
    uint8_t riff[12];
    window.Seek(0, cStream::Begin);
    if (window.Read(riff, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false; // not a WAV at all: no report
    int64_t start = 0;
    uint32_t size = 0;
    // Both chunk searches start at 12, just past the RIFF header, so "fmt " and "data" are found
    // in either order.
    if (!FindChunk(window, "fmt ", 12, start, size) || size < 16) {
        *reason = "no \"fmt \" chunk of at least 16 bytes";
        return false;
    }
    uint8_t fmt[16];
    window.Seek(start, cStream::Begin);
    if (window.Read(fmt, 16) != 16) {
        *reason = "the \"fmt \" chunk is cut short";
        return false;
    }
    cWaveFormat& f = header.format;
    f.tag = plat::LoadLE16(fmt);
    f.channels = plat::LoadLE16(fmt + 2);
    f.samplesPerSec = plat::LoadLE32(fmt + 4);
    f.avgBytesPerSec = plat::LoadLE32(fmt + 8);
    f.blockAlign = plat::LoadLE16(fmt + 12);
    f.bitsPerSample = plat::LoadLE16(fmt + 14);
    // Any format bytes beyond the first 16 are not kept, so the record is described as the plain
    // 18-byte one.
    f.size = 18;
    f.extra.clear();
    plat::AudioFormat check{f.tag, f.channels, f.samplesPerSec, f.avgBytesPerSec, f.blockAlign, f.bitsPerSample};
    if (!plat::IsPlayableFormat(check)) {
        *reason = "not 8- or 16-bit PCM with one or two channels";
        return false;
    }
    // The byte rate is recomputed rather than taken from the file; for example, 22050 Hz with a
    // block align of 4 gives 88200.
    f.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
    if (!FindChunk(window, "data", 12, start, size)) {
        *reason = "no \"data\" chunk";
        return false;
    }
    // A chunk size beyond the file is cut to what is there.
    int64_t length = std::min<int64_t>(size, window.Size() - start);
    // A partial last frame is dropped; 1001 bytes with a block align of 4 become 1000.
    length -= length % f.blockAlign;
    if (length <= 0) {
        *reason = "no audio data";
        return false;
    }
    header.dataStart = int32_t(start);
    header.dataLength = int32_t(length);
    return true;
}

cSoundDecoder* cWavDecoder::Probe(cSoundStreamWindow& window)
{
    int64_t position = window.Tell();
    Header header;
    const char* reason = nullptr;
    bool ok = ReadHeader(window, header, &reason);
    // The position is restored even on failure, so the next probe reads the window from the same
    // place.
    window.Seek(position, cStream::Begin);
    if (!ok) {
        if (reason)
            ENGINE_REPORT(REPORT_ERROR, kSiteWavRefused, "WAV sound refused: %s\n", reason);
        return nullptr;
    }
    return new cWavDecoder(window, header);
}

cWavDecoder::cWavDecoder(const cSoundStreamWindow& window, const Header& header)
    : mWindow(window), mFormat(header.format), mDataLength(header.dataLength), mDataStart(header.dataStart)
{
    // The window ends where the audio ends, so reads never return the chunks after it.
    mWindow.SetWindowSize(mDataStart + mDataLength);
}

float cWavDecoder::Duration()
{
    // For example, 176400 bytes at 44100 Hz with a block align of 4 last 1 s.
    return float(Length()) / float(mFormat.blockAlign * mFormat.samplesPerSec);
}

int32_t cWavDecoder::Read(cSoundCursor& cursor, void* buffer, int32_t bytes)
{
    if (!buffer || bytes <= 0)
        return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    // A position outside the data is pulled back to the start or the end of the data.
    int64_t position = std::clamp<int64_t>(cursor.position, 0, mDataLength);
    mWindow.Seek(mDataStart + position, cStream::Begin);
    int32_t total = 0;
    bool afterReset = false;
    while (bytes > 0) {
        int32_t got = int32_t(mWindow.Read(out, uint32_t(bytes)));
        total += got;
        out += got;
        bytes -= got;
        // When the voice is not looping, a short read means the data has run out.
        if (bytes == 0 || !cursor.loop)
            break;
        // If a pass after a wrap still reads nothing, the loop stops here instead of spinning
        // forever.
        if (got == 0 && afterReset)
            break; // nothing to loop over (unreadable data)
        // The wrap rewinds the cursor (position, time and played bytes to 0, ended off) and
        // reading continues from the start of the data.
        Reset(cursor);
        mWindow.Seek(mDataStart, cStream::Begin);
        afterReset = true;
    }
    cursor.position = mWindow.Tell() - mDataStart;
    // A looping cursor never ends; a one-shot cursor ends once the window has reached the end of
    // the data.
    cursor.ended = !cursor.loop && mWindow.Tell() >= mWindow.Size();
    return total;
}

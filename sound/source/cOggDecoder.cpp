/*
 * Decodes Ogg Vorbis through vorbisfile, whose four callbacks read and seek a cSoundStreamWindow.
 * Probe opens a throwaway vorbisfile handle to check the stream's layout, rewinds the window, and
 * only then builds a decoder. The decoder's Open reopens its own copy of the window from the start
 * and fills in a 16-bit PCM format. Read seeks to the cursor's frame position, decodes into the
 * caller's buffer, loops when the cursor asks, and writes back position, time and the end flag.
 */
#include "cOggDecoder.h"

#include <algorithm>
#include <climits>

#include "ErrorReport.h"
#include "SoundReportSites.h"

namespace {

// fread-style: the request is capped at INT32_MAX bytes to fit the window's 32-bit Read. It
// returns whole elements only, so a trailing partial element is not counted.
size_t ReadCallback(void* ptr, size_t size, size_t count, void* source)
{
    if (size == 0 || count == 0)
        return 0;
    uint64_t bytes = std::min<uint64_t>(uint64_t(size) * count, INT32_MAX);
    uint32_t got = static_cast<cSoundStreamWindow*>(source)->Read(ptr, uint32_t(bytes));
    return got / size;
}

// The absolute target is computed before seeking. For example, SEEK_CUR at Tell 100 with offset 20
// expects 120, and any other landing counts as failure. Origins other than SEEK_CUR and SEEK_END
// are taken from the start.
int SeekCallback(void* source, ogg_int64_t offset, int origin)
{
    auto* window = static_cast<cSoundStreamWindow*>(source);
    int64_t expected;
    switch (origin) {
    case SEEK_CUR: expected = window->Tell() + offset; break;
    case SEEK_END: expected = window->Size() + offset; break;
    default: expected = offset; break;
    }
    // vorbisfile wants 0 for success and -1 for a seek that cannot be made.
    int64_t got = window->Seek(offset, origin == SEEK_CUR ? cStream::Current : origin == SEEK_END ? cStream::End
                                                                                              : cStream::Begin);
    return got == expected ? 0 : -1;
}

// Returns success and releases nothing, so the window stays usable after ov_clear and Probe can
// rewind it.
int CloseCallback(void*)
{
    return 0;
}

long TellCallback(void* source)
{
    return static_cast<cSoundStreamWindow*>(source)->Tell();
}

// Every link of a chained stream must share one layout, or the bytes of a
// read would change meaning halfway.
const char* CheckLayout(OggVorbis_File& file)
{
    // Returns null when the stream is acceptable, otherwise the reason used in the report.
    // Seekability and a known total are needed because Read seeks by PCM frame and the cursor ends
    // at mTotal.
    if (!ov_seekable(&file))
        return "the stream is not seekable";
    vorbis_info* first = ov_info(&file, 0);
    if (!first || first->channels < 1 || first->channels > 2 || first->rate < 1 || first->rate > 384000)
        return "not one or two channels at a usable rate";
    for (long i = 1; i < ov_streams(&file); ++i) {
        vorbis_info* info = ov_info(&file, int(i));
        if (!info || info->channels != first->channels || info->rate != first->rate)
            return "its links differ in channels or rate";
    }
    if (ov_pcm_total(&file, -1) < 0)
        return "its length is unknown";
    return nullptr;
}

} // namespace

// The same callback set serves the throwaway handle in Probe and the decoder's own handle in Open.
ov_callbacks cOggDecoder::Callbacks()
{
    ov_callbacks callbacks;
    callbacks.read_func = &ReadCallback;
    callbacks.seek_func = &SeekCallback;
    callbacks.close_func = &CloseCallback;
    callbacks.tell_func = &TellCallback;
    return callbacks;
}

// Every path restores the window to its entry position. A stream vorbisfile cannot open returns
// null silently, so the next probe can try it. A Vorbis stream with a bad layout is reported
// before returning null.
cSoundDecoder* cOggDecoder::Probe(cSoundStreamWindow& window)
{
    int64_t position = window.Tell();
    OggVorbis_File probe{};
    if (ov_open_callbacks(&window, &probe, nullptr, 0, Callbacks()) < 0) {
        window.Seek(position, cStream::Begin);
        return nullptr;
    }
    const char* problem = CheckLayout(probe);
    ov_clear(&probe);
    window.Seek(position, cStream::Begin);
    if (problem) {
        ENGINE_REPORT(REPORT_ERROR, kSiteOggRefused, "Ogg Vorbis sound refused: %s\n", problem);
        return nullptr;
    }
    auto* decoder = new cOggDecoder(window);
    if (!decoder->Open()) {
        delete decoder;
        return nullptr;
    }
    return decoder;
}

cOggDecoder::cOggDecoder(const cSoundStreamWindow& window) : mWindow(window) {}

// mOpen is set as soon as the handle exists, so the destructor clears it even when the layout
// check fails afterwards. For stereo at 44100 Hz, blockAlign is 4 and avgBytesPerSec is 176400.
bool cOggDecoder::Open()
{
    mWindow.Seek(0, cStream::Begin);
    if (ov_open_callbacks(&mWindow, &mFile, nullptr, 0, Callbacks()) < 0)
        return false;
    mOpen = true;
    if (CheckLayout(mFile))
        return false;
    vorbis_info* info = ov_info(&mFile, -1);
    mFormat.tag = 1;
    mFormat.channels = uint16_t(info->channels);
    mFormat.samplesPerSec = uint32_t(info->rate);
    mFormat.blockAlign = uint16_t(info->channels * 2);
    mFormat.avgBytesPerSec = mFormat.blockAlign * mFormat.samplesPerSec;
    mFormat.bitsPerSample = 16;
    mFormat.size = 18;
    mTotal = ov_pcm_total(&mFile, -1);
    return true;
}

cOggDecoder::~cOggDecoder()
{
    if (mOpen)
        ov_clear(&mFile);
}

float cOggDecoder::Duration()
{
    return float(ov_time_total(&mFile, -1));
}

// Frames are capped before multiplying, then the bytes are capped at 2147483644 (INT32_MAX minus
// its remainder of 3 mod 4). That keeps the cut on a whole frame for both 2- and 4-byte frames.
int32_t cOggDecoder::Length()
{
    // Sounds longer than the 32-bit byte count are cut there.
    int64_t bytes = std::min<int64_t>(mTotal, INT32_MAX) * mFormat.blockAlign;
    return int32_t(std::min<int64_t>(bytes, INT32_MAX - INT32_MAX % 4));
}

// Returns the bytes written. It seeks only when the decoder is not already at the cursor's clamped
// frame position.
int32_t cOggDecoder::Read(cSoundCursor& cursor, void* buffer, int32_t bytes)
{
    if (!buffer || bytes <= 0)
        return 0;
    char* out = static_cast<char*>(buffer);
    int64_t position = std::clamp<int64_t>(cursor.position, 0, mTotal);
    if (ov_pcm_tell(&mFile) != position && ov_pcm_seek(&mFile, position) != 0)
        position = -1; // the data cannot be reached: treated as its end
    int32_t total = 0;
    bool afterReset = false;
    int holes = 0;
    while (bytes > 0 && position >= 0) {
        int bitstream = 0;
        long got = ov_read(&mFile, out, bytes, 0, 2, 1, &bitstream);
        // Up to 63 holes are skipped. The 64th falls through as a negative result and is handled
        // like the end of the data.
        if (got == OV_HOLE && ++holes < 64)
            continue; // a gap in the data: skip it
        if (got > 0) {
            got = std::min<long>(got, bytes);
            out += got;
            total += int32_t(got);
            bytes -= int32_t(got);
            afterReset = false;
            continue;
        }
        // End of data, or damage that ends it.
        if (!cursor.loop || afterReset)
            break;
        Reset(cursor);
        if (ov_pcm_seek(&mFile, 0) != 0)
            break;
        afterReset = true;
    }
    // A failed tell places the cursor at the end. A looping cursor never reports ended. Otherwise
    // it ends at the total, after an unreachable seek, or when the buffer could not be filled.
    int64_t tell = ov_pcm_tell(&mFile);
    cursor.position = tell < 0 ? mTotal : tell;
    if (cursor.loop)
        cursor.ended = false;
    else
        cursor.ended = cursor.position >= mTotal || position < 0 || bytes > 0;
    double time = ov_time_tell(&mFile);
    cursor.time = time < 0 ? 0.0f : float(time);
    return total;
}

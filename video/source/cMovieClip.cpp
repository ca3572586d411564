/*
 * Decodes an Ogg movie's Vorbis audio for the sound device and its Theora frames for a texture.
 * The constructor probes the headers once, estimates the audio length from the file's tail, and
 * hands that probed context to the first Reset. After that, each cursor owns a cMovieContext over
 * the shared window, guarded by mLock. Each frame, Advance moves the context clock, Sync fixes
 * shownTime from it, and Update converts the newest frame into the texture.
 */
#include "cMovieClip.h"

#include <algorithm>
#include <limits>

#include "VideoStartup.h"
#include "cImageTexture.h"
#include "cMovieContext.h"
#include "cWin32Data.h"
#include "GfxTypes.h"

namespace {

// The largest granule position of stream `serial` on the pages (checked by
// libogg) of the window's last 64 KB; -1 when there is none.
int64_t LastGranule(cSoundStreamWindow& window, cCriticalSection* lock, int serial)
{
    constexpr int32_t kTail = 65536;
    // A 200000-byte window scans from 134464; a 1000-byte window scans from 0.
    const int32_t start = std::max(0, window.Size() - kTail);
    const int32_t bytes = window.Size() - start;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    if (char* buffer = bytes > 0 ? ogg_sync_buffer(&sync, long(bytes)) : nullptr) {
        // The window's read position is shared with the decoding contexts, so the seek and read
        // happen under the lock.
        cScopedLock hold(lock);
        window.Seek(start, cStream::Begin);
        ogg_sync_wrote(&sync, long(window.Read(buffer, uint32_t(bytes))));
    }
    int64_t last = -1;
    ogg_page page;
    // A positive result is a whole page, a negative one is bytes skipped before a page, and 0
    // means the buffer is used up.
    for (long r; (r = ogg_sync_pageseek(&sync, &page)) != 0;)
        if (r > 0 && ogg_page_serialno(&page) == serial)
            last = std::max<int64_t>(last, ogg_page_granulepos(&page));
    ogg_sync_clear(&sync);
    return last;
}

// The converted output's bytes for `samples` at `rate`, saturated: a
// damaged last page may claim any granule position.
int64_t ConvertedBytes(int64_t samples, int32_t rate)
{
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    // Guards the multiplication below; the constructor only calls this with a positive rate.
    if (samples > kMost / cVorbisStream::kOutputRate)
        return kMost;
    // For example, 22050 samples at 22050 Hz give kOutputRate frames, which is one second.
    const int64_t frames = samples * cVorbisStream::kOutputRate / rate;
    return frames > kMost / cVorbisStream::kOutputFrameBytes ? kMost : frames * cVorbisStream::kOutputFrameBytes;
}

} // namespace

cMovieClip::cMovieClip(const cSoundStreamWindow& window, std::string name) : mWindow(window), mName(std::move(name))
{
    {
        // Read only for its headers: the first cursor starts with it.
        mFresh = std::make_unique<cMovieContext>(&mWindow, &mLock, mName);
        cMovieContext& probe = *mFresh;
        mHasAudio = probe.GetAudio() != nullptr;
        // A zero rate, or no audio page with a positive granule in the tail, leaves mAudioBytes at
        // -1.
        if (cVorbisStream* audio = probe.GetAudio(); audio && audio->GetRate() > 0) {
            const int64_t samples = LastGranule(mWindow, &mLock, audio->GetSerial());
            if (samples > 0)
                mAudioBytes = ConvertedBytes(samples, audio->GetRate());
        }
        if (cTheoraStream* video = probe.GetVideo()) {
            mWidth = int32_t(video->GetWidth());
            mHeight = int32_t(video->GetHeight());
        }
    }
    // 16-bit stereo PCM at 44100 Hz uses 2 × 2 = 4 bytes a frame and 44100 × 4 = 176400 bytes a
    // second.
    mFormat.tag = 1;
    mFormat.channels = 2;
    mFormat.samplesPerSec = 44100;
    mFormat.avgBytesPerSec = 176400;
    mFormat.blockAlign = 4;
    mFormat.bitsPerSample = 16;
    mFormat.size = 18;
}

cMovieClip::~cMovieClip()
{
    // It reads through the window: it goes first.
    mFresh.reset();
}

cMovieContext* cMovieClip::ContextOf(cSoundCursor& cursor)
{
    // Valid only for cursors whose priv was set by Reset; it is null before that.
    return static_cast<cMovieContext*>(cursor.priv.get());
}

// A 100000-byte file reports 529200 bytes.
int32_t cMovieClip::Length()
{
    // The real length is not known before decoding; the file size stands
    // in, but never below the device's 3 s buffer.
    return std::max(mWindow.Size(), kMinimumLength);
}

// False whenever the length is unknown (-1); for 1000000 bytes the length must exceed 1044100.
bool cMovieClip::RunsPast(int32_t bytes)
{
    // A quarter of a second to spare for the conversion's rounding.
    return mAudioBytes > int64_t(bytes) + mFormat.avgBytesPerSec / 4;
}

void cMovieClip::Reset(cSoundCursor& cursor)
{
    cSoundDecoder::Reset(cursor);
    cursor.priv.reset();
    std::unique_ptr<cMovieContext> fresh;
    {
        // Only the first Reset gets the probed context; later ones build a new context that
        // rereads the headers.
        cScopedLock hold(&mLock);
        fresh = std::move(mFresh);
    }
    cursor.priv = fresh ? std::move(fresh) : std::make_unique<cMovieContext>(&mWindow, &mLock, mName);
}

int32_t cMovieClip::Read(cSoundCursor& cursor, void* buffer, int32_t bytes)
{
    cMovieContext* context = ContextOf(cursor);
    // Before Reset there is nothing to read, and ended keeps its old value.
    if (!context)
        return 0;
    cVorbisStream* audio = context->GetAudio();
    if (!audio) {
        cursor.ended = true;
        return 0;
    }
    int32_t got = 0;
    // A null buffer reads nothing but still refreshes ended below.
    if (buffer && bytes > 0)
        got = audio->ReadAudio(buffer, bytes, cursor.playedBytes);
    // Ended once every converted byte has been handed out, not when the
    // file has merely been read to its end.
    cursor.ended = audio->IsDrained();
    return got;
}

bool cMovieClip::IsActive(cSoundCursor& cursor)
{
    cMovieContext* context = ContextOf(cursor);
    if (!context)
        return false;
    // Stays active while either stream has more, so video that outlasts its audio keeps playing.
    bool audio = context->GetAudio() && context->GetAudio()->IsAudioActive();
    bool video = context->GetVideo() && context->GetVideo()->HasMore();
    return audio || video;
}

float cMovieClip::Time(cSoundCursor& cursor)
{
    cMovieContext* context = ContextOf(cursor);
    return context ? float(context->shownTime) : 0.0f;
}

void cMovieClip::ResetClock(cSoundCursor& cursor)
{
    // Restarts the time Advance accumulates; shownTime keeps its value until the next Sync.
    if (cMovieContext* context = ContextOf(cursor))
        context->clock = 0.0;
}

void cMovieClip::ClearFlags(cSoundCursor& cursor)
{
    cMovieContext* context = ContextOf(cursor);
    if (!context)
        return;
    if (context->GetAudio())
        context->GetAudio()->SetAudioActive(false);
    // Unlike StopAudio, this also ends the video.
    if (context->GetVideo())
        context->GetVideo()->SetHasMore(false);
}

void cMovieClip::StopAudio(cSoundCursor& cursor)
{
    cMovieContext* context = ContextOf(cursor);
    if (context && context->GetAudio())
        context->GetAudio()->SetAudioActive(false);
}

void cMovieClip::Advance(cSoundCursor& cursor, float dt)
{
    cMovieContext* context = ContextOf(cursor);
    if (!context)
        return;
    // In the running game the clock follows the unclamped frame time, so a
    // stall is caught up with; without a main loop (tools, tests) dt.
    cWin32Data* window = cWin32Data::Existing();
    float step = window && window->IsLoopRunning() ? window->GetFrameTime() : dt;
    context->clock += double(step);
}

cImageTexture* cMovieClip::CreateFrameTexture()
{
    if (!HasVideo())
        return nullptr;
    // The caller owns the texture; the result is null without video or when the device texture
    // failed.
    auto* texture = new cImageTexture(uint32_t(mWidth), uint32_t(mHeight), 2, plat::GFXPOOL_MANAGED, false);
    if (!texture->GetTexture()) {
        delete texture;
        return nullptr;
    }
    return texture;
}

void cMovieClip::Sync(cSoundCursor& cursor)
{
    cMovieContext* context = ContextOf(cursor);
    if (!context)
        return;
    // Time and UpdatePixels both read shownTime, so they agree until the next Sync.
    context->shownTime = context->clock;
    if (!context->GetVideo())
        return;
    // Only a movie with both streams gets the audio's correction.
    if (cVorbisStream* audio = context->GetAudio())
        context->shownTime = audio->RateCorrect(context->shownTime);
}

bool cMovieClip::UpdatePixels(cSoundCursor& cursor, void* pixels, uint32_t pitch, uint32_t width, uint32_t height,
                              bool yuv)
{
    cMovieContext* context = ContextOf(cursor);
    cTheoraStream* video = context ? context->GetVideo() : nullptr;
    if (!video)
        return false;
    // If no frame was decoded since the last upload, the pixels are left untouched.
    video->AdvanceTo(context->shownTime);
    if (video->GetFramesDecoded() <= video->GetFramesUploaded())
        return video->IsFrameReady();
    // The frame is marked before fetching, so null pixels or a failed GetPicture still consume it.
    video->SetFramesUploaded(video->GetFramesDecoded());
    th_ycbcr_buffer picture;
    if (!pixels || !video->GetPicture(picture))
        return video->IsFrameReady();

    const th_pixel_fmt format = video->GetPixelFormat();
    // In 4:2:0, luma pixel (5, 7) reads chroma (2, 3); 4:2:2 halves the chroma only across.
    const uint32_t xShift = format == TH_PF_444 ? 0 : 1;
    const uint32_t yShift = format == TH_PF_420 ? 1 : 0;
    const uint32_t x0 = video->GetPictureX(), y0 = video->GetPictureY();
    // Never past the decoded planes, whatever the header claimed.
    const uint32_t w = std::min({width, video->GetWidth(), uint32_t(std::max(0, picture[0].width - int(x0)))});
    const uint32_t h = std::min({height, video->GetHeight(), uint32_t(std::max(0, picture[0].height - int(y0)))});
    const cYuvTables& t = YuvTables();
    for (uint32_t row = 0; row < h; ++row) {
        const uint32_t ly = row + y0, cy = ly >> yShift;
        const uint8_t* Y = picture[0].data + ptrdiff_t(ly) * picture[0].stride;
        const uint8_t* Cb = picture[1].data + ptrdiff_t(cy) * picture[1].stride;
        const uint8_t* Cr = picture[2].data + ptrdiff_t(cy) * picture[2].stride;
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(row) * pitch);
        if (yuv) {
            for (uint32_t col = 0; col < w; ++col) {
                const uint32_t lx = col + x0, cx = lx >> xShift;
                // Y, Cb and Cr go unconverted into the red, green and blue bytes.
                out[col] = 0xFF000000u | uint32_t(Y[lx]) << 16 | uint32_t(Cb[cx]) << 8 | uint32_t(Cr[cx]);
            }
            continue;
        }
        for (uint32_t col = 0; col < w; ++col) {
            const uint32_t lx = col + x0, cx = lx >> xShift;
            // The sums fit in int16, so the uint16 cast lets saturate clamp them: 254 + crToR[255]
            // 202 = 456 reads as 255, and 0 + cbToB[0] -258 wraps to 65278, which reads as 0.
            const int32_t y = t.y[Y[lx]];
            const uint8_t cb = Cb[cx], cr = Cr[cx];
            const uint32_t r = t.saturate[uint16_t(y + t.crToR[cr])];
            const uint32_t g = t.saturate[uint16_t(y - t.cbToG[cb] - t.crToG[cr])];
            const uint32_t b = t.saturate[uint16_t(y + t.cbToB[cb])];
            out[col] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return video->IsFrameReady();
}

bool cMovieClip::Update(cSoundCursor& cursor, cImageTexture* texture, bool yuv)
{
    cMovieContext* context = ContextOf(cursor);
    if (!context || !context->GetVideo())
        return false;
    cTheoraStream* video = context->GetVideo();
    video->AdvanceTo(context->shownTime);
    // With a null texture, UpdatePixels still marks a new frame as uploaded.
    if (!texture || video->GetFramesDecoded() <= video->GetFramesUploaded())
        return UpdatePixels(cursor, nullptr, 0, 0, 0, yuv);
    void* data = nullptr;
    uint32_t pitch = 0, rows = 0;
    texture->Lock(data, pitch, rows, 0, true);
    // A failed lock leaves the frame unmarked, so the next call retries it.
    if (!data)
        return video->IsFrameReady();
    // Rows are also capped by the count the lock returned.
    bool ready = UpdatePixels(cursor, data, pitch, texture->GetImageWidth(), std::min(rows, texture->GetImageHeight()),
                              yuv);
    texture->Unlock(0);
    return ready;
}

bool cMovieClip::UpdateRGB(cSoundCursor& cursor, cImageTexture* texture)
{
    return Update(cursor, texture, false);
}

bool cMovieClip::UpdateYUV(cSoundCursor& cursor, cImageTexture* texture)
{
    return Update(cursor, texture, true);
}

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "cMovieVideoSource.h"
#include "cScopedLock.h"
#include "cSoundDecoder.h"
#include "cSoundStreamWindow.h"

class cMovieContext;

// A loaded movie: a sound decoder whose PCM is the movie's Vorbis audio as
// 16-bit stereo at 44100 Hz, and a video source that decodes Theora frames
// for the time of a clock corrected by the audio. Each cursor gets its own
// decoding context over the one shared file.
class cMovieClip : public cSoundDecoder, public cMovieVideoSource
{
public:
    // The sound device's buffer is never smaller than this much output.
    static constexpr int32_t kMinimumLength = 3 * 176400;

    cMovieClip(const cSoundStreamWindow& window, std::string name);
    ~cMovieClip() override;

    // Sound decoder.
    float Duration() override { return 0.0f; }
    int32_t Length() override;
    const cWaveFormat* Format() override { return &mFormat; }
    // From the audio's last page near the end of the file.
    bool RunsPast(int32_t bytes) override;
    // A fresh decoding context for the cursor (replacing its old one).
    void Reset(cSoundCursor& cursor) override;
    int32_t Read(cSoundCursor& cursor, void* buffer, int32_t bytes) override;

    // Video source.
    bool IsActive(cSoundCursor& cursor) override;
    float Time(cSoundCursor& cursor) override;
    bool UpdateRGB(cSoundCursor& cursor, cImageTexture* texture) override;
    bool UpdateYUV(cSoundCursor& cursor, cImageTexture* texture) override;
    void ResetClock(cSoundCursor& cursor) override;
    void ClearFlags(cSoundCursor& cursor) override;
    void StopAudio(cSoundCursor& cursor) override;
    void Advance(cSoundCursor& cursor, float dt) override;
    cImageTexture* CreateFrameTexture() override;
    void Sync(cSoundCursor& cursor) override;

    // The frame for the shown time written into 32-bit pixels of the frame
    // size (rows `pitch` bytes apart); returns whether a frame is ready.
    bool UpdatePixels(cSoundCursor& cursor, void* pixels, uint32_t pitch, uint32_t width, uint32_t height,
                      bool yuv);

    bool HasAudio() const { return mHasAudio; }
    bool HasVideo() const { return mWidth > 0 && mHeight > 0; }
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    const std::string& GetName() const { return mName; }
    static cMovieContext* ContextOf(cSoundCursor& cursor);

private:
    bool Update(cSoundCursor& cursor, cImageTexture* texture, bool yuv);

    cSoundStreamWindow mWindow;
    cCriticalSection mLock;
    std::string mName;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    cWaveFormat mFormat;
    bool mHasAudio = false;
    std::unique_ptr<cMovieContext> mFresh; // a context that has read its headers and nothing more
    int64_t mAudioBytes = -1; // the converted audio's length as its last page tells it; -1 unknown
};

#pragma once
#include <cstdint>

struct cSoundCursor;
class cImageTexture;

// The picture side of a movie clip. Each operation is given the cursor of
// one playback; its decoding context is the cursor's private object.
class cMovieVideoSource
{
public:
    // The context exists and its audio or its video has more to give.
    virtual bool IsActive(cSoundCursor& cursor) = 0;
    virtual bool IsLooping(cSoundCursor&) { return false; }
    // The shown time; 0 without a context.
    virtual float Time(cSoundCursor& cursor) = 0;
    virtual ~cMovieVideoSource() = default;
    // The frame for the shown time into the texture (as BGRA or as packed
    // YCbCr for a shader); returns whether a frame is ready.
    virtual bool UpdateRGB(cSoundCursor& cursor, cImageTexture* texture) = 0;
    virtual bool UpdateYUV(cSoundCursor& cursor, cImageTexture* texture) = 0;
    virtual void ResetClock(cSoundCursor& cursor) = 0;
    // Ends both audio and video of the context.
    virtual void ClearFlags(cSoundCursor& cursor) = 0;
    virtual void StopAudio(cSoundCursor& cursor) = 0;
    // Moves the clock on by the frame time.
    virtual void Advance(cSoundCursor& cursor, float dt) = 0;
    // A texture of the frame size; null for a movie without pictures.
    virtual cImageTexture* CreateFrameTexture() = 0;
    // Before a draw: the shown time from the clock, corrected by the audio.
    virtual void Sync(cSoundCursor& cursor) = 0;
};

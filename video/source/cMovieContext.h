#pragma once
#include <memory>
#include <string>

#include "cSoundCursor.h"
#include "cTheoraStream.h"
#include "cVorbisStream.h"

// The decoding state of one playback: its own readers over the clip's
// shared file, and its clock.
class cMovieContext : public cSoundCursorPrivate
{
public:
    cMovieContext(cSoundStreamWindow* window, cCriticalSection* lock, const std::string& name);
    ~cMovieContext() override;

    cVorbisStream* GetAudio() const { return mAudio.get(); }
    cTheoraStream* GetVideo() const { return mVideo.get(); }

    double clock = 0.0;
    double shownTime = 0.0;

private:
    std::unique_ptr<cVorbisStream> mAudio;
    std::unique_ptr<cTheoraStream> mVideo;
};

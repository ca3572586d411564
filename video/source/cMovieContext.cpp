/*
 * Builds one playback's decoding state: a Vorbis reader and a Theora reader over the same window
 * and lock, each dropped at once when its stream is not valid.
 */
#include "cMovieContext.h"

cMovieContext::cMovieContext(cSoundStreamWindow* window, cCriticalSection* lock, const std::string& name)
{
    mAudio = std::make_unique<cVorbisStream>(window, lock, name);
    if (!mAudio->IsValid())
        mAudio.reset();
    mVideo = std::make_unique<cTheoraStream>(window, lock, name);
    if (!mVideo->IsValid())
        mVideo.reset();
}

cMovieContext::~cMovieContext() = default;

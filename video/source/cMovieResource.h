#pragma once
#include <memory>

#include "cMovieClip.h"
#include "cSoundResource.h"

// An "ogv" movie: Ogg with Theora video and, usually, Vorbis audio. The
// clip is its sound decoder when it has audio, so a voice of the sound
// system can stream the movie's sound.
class cMovieResource : public cSoundResource
{
public:
    cMovieResource(const cName& name, cResourceEntry* entry);
    ~cMovieResource() override;

    bool Load() override;
    bool Unload() override;
    const cName& TypeName() const override;
    cSoundDecoder* GetDecoder() const override;

    // The clip's decoder side, or null when not loaded.
    virtual cSoundDecoder* GetClip() const { return mClip.get(); }
    virtual cMovieVideoSource* GetVideoSource() const { return mClip.get(); }
    cMovieClip* GetMovieClip() const { return mClip.get(); }

    static cResource* Create(const cName& name, cResourceEntry* entry);

private:
    std::unique_ptr<cMovieClip> mClip;
};

using cMovieResourcePtr = cResourcePtr<cMovieResource>;

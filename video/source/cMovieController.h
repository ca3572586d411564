#pragma once
#include <map>
#include <memory>

#include "cColor.h"
#include "cImageTexture.h"
#include "cMovieResource.h"
#include "cSoundCursor.h"

class cModelInstance;
class cSndVoice;


// Plays one movie at a time: the frame texture, the voice that streams the
// movie's sound (or an own cursor when there is no sound), and the
// animation names the node answers to.
class cMovieController
{
public:
    cMovieController();
    ~cMovieController();
    cMovieController(const cMovieController&) = delete;
    cMovieController& operator=(const cMovieController&) = delete;

    // The live movie of that name (or none); a movie without pictures gets
    // no frame texture. The model's texture slot 0 shows the frame texture.
    void SetMovie(const cName& name, cModelInstance* model);
    void Start(const cName& name);
    void Stop();
    void Update(float dt);
    // Decodes the frame for the shown time into the texture and draws the
    // model with the colour.
    void Draw(cModelInstance& model, const cColor& color);
    // Slot 0 of the model shows the frame texture.
    void BindTexture(cModelInstance* model);

    // The movie has more to show or its voice is still sounding.
    bool IsActive();
    cSoundCursor& ActiveCursor();
    bool HasContext();
    cMovieVideoSource* GetSource() const { return mMovie ? mMovie->GetVideoSource() : nullptr; }
    cMovieResource* GetMovie() const { return mMovie.Get(); }
    cImageTexture* GetFrameTexture() const { return mTexture.get(); }
    cSndVoice* GetVoice() const { return mVoice; }
    bool IsPlaying() const { return mPlaying; }
    cName GetCurrentName() const { return mCurrentName; }
    std::map<cName, float>& GetNames() { return mNames; }

private:
    void ReleaseVoice();

    std::map<cName, float> mNames;
    std::unique_ptr<cImageTexture> mTexture;
    cMovieResourcePtr mMovie;
    cSndVoice* mVoice = nullptr;
    cSoundCursor mOwnCursor;
    bool mPlaying = false;
    cName mCurrentName = cName::FromId(-1);
};

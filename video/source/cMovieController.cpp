/*
 * Plays one movie for a model. SetMovie looks the name up in the movie registry and makes the
 * frame texture, and Start opens a sound voice on the movie when it has audio, or else resets the
 * controller's own cursor. Update and Draw then advance and render through the video source. Every
 * video-source call is given ActiveCursor(): the voice's cursor while a voice exists, otherwise
 * mOwnCursor, so the playback context lives in that cursor's priv. Voice calls run under the sound
 * device lock, and contexts must be dropped before the movie because they read through its clip.
 */
#include "cMovieController.h"

#include "GraphicsLink.h"
#include "cColor.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsShader.h"
#include "cEffect.h"
#include "cModelInstance.h"
#include "cSnd.h"
#include "cSndVoice.h"
#include "cSoundResource.h"

cMovieController::cMovieController() = default;

cMovieController::~cMovieController()
{
    // Stopping the voice first ends its streaming from the movie before the references below are
    // dropped.
    ReleaseVoice();
    // The own context reads through the clip: it goes before the movie.
    mOwnCursor.priv.reset();
    mMovie.Reset();
}

cSoundCursor& cMovieController::ActiveCursor()
{
    return mVoice ? mVoice->GetCursor() : mOwnCursor;
}

bool cMovieController::HasContext()
{
    return ActiveCursor().priv != nullptr;
}

bool cMovieController::IsActive()
{
    cMovieVideoSource* source = GetSource();
    if (!source)
        return false;
    if (source->IsActive(ActiveCursor()))
        return true;
    if (!mVoice)
        return false;
    // The last 3 s of sound may still be in the device's buffer.
    cSnd* snd = cSnd::Current();
    // cSnd::Current() may be null; the lock is then built over a null device.
    cSoundDeviceLock lock(snd ? snd->GetDevice() : nullptr);
    return mVoice->IsPlaying();
}

void cMovieController::ReleaseVoice()
{
    if (!mVoice)
        return;
    cSnd* snd = cSnd::Current();
    cSoundDeviceLock lock(snd ? snd->GetDevice() : nullptr);
    mVoice->Stop();
    mVoice->Release(); // its group deletes it
    // With the pointer cleared, ActiveCursor() falls back to mOwnCursor.
    mVoice = nullptr;
}

void cMovieController::SetMovie(const cName& name, cModelInstance* model)
{
    // The old movie's contexts read through its clip: they end with it.
    Stop();
    mOwnCursor.priv.reset();
    // Lookup is by name in the movie registry; GetSource() gives null while mMovie holds nothing.
    cMovieResourcePtr movie;
    movie.Assign(MovieRegistry(), name);
    mMovie = movie;
    cMovieVideoSource* source = GetSource();
    // The old texture is deleted here; the new one is null without a source or for a movie without
    // pictures, and BindTexture puts it, null or not, in slot 0.
    mTexture.reset(source ? source->CreateFrameTexture() : nullptr);
    BindTexture(model);
}

void cMovieController::BindTexture(cModelInstance* model)
{
    if (model)
        model->SetStageTexture(0, mTexture.get());
}

void cMovieController::Start(const cName& name)
{
    cMovieVideoSource* source = GetSource();
    if (!source)
        return;
    auto it = mNames.find(name);
    // Only names with a length above zero start anything; an unknown name, 0 or NaN leaves the
    // current playback running untouched.
    if (it == mNames.end() || !(it->second > 0.0f))
        return;
    // The voice goes before Stop, so Stop's ClearFlags reaches the own cursor rather than the old
    // voice's.
    ReleaseVoice();
    mCurrentName = name;
    Stop();
    cSnd* snd = cSnd::Current();
    // mMovie is set because a source exists; GetDecoder() is non-null only when the clip has
    // audio, so a silent movie never gets a voice.
    if (snd && mMovie->GetDecoder()) {
        cSndResourcePtr sound;
        sound.Set(mMovie.Get());
        mVoice = snd->GetSoundGroup().CreateVoice(sound);
    }
    if (mVoice) {
        mVoice->SetKept(true);
        mVoice->Play();
        cSoundDeviceLock lock(snd->GetDevice());
        // While the sound system is not active, the voice is kept but paused.
        if (!snd->IsActive()) {
            mVoice->Pause();
        } else if (!mVoice->IsPlaying()) {
            // The device would not play it: the movie runs on the clock.
            mVoice->Release();
            mVoice = nullptr;
        }
    }
    if (!mVoice) {
        // Without a voice, the own cursor is reset by the clip and its audio is stopped, so it
        // plays only pictures, driven by the clock.
        mMovie->GetClip()->Reset(mOwnCursor);
        source->StopAudio(mOwnCursor);
    }
    // The clock is reset on whichever cursor now carries the playback.
    source->ResetClock(ActiveCursor());
    mPlaying = true;
}

void cMovieController::Stop()
{
    // ClearFlags is only sent to a cursor that has a context.
    if (cMovieVideoSource* source = GetSource(); source && HasContext())
        source->ClearFlags(ActiveCursor());
    ReleaseVoice();
    mPlaying = false;
}

void cMovieController::Update(float dt)
{
    cMovieVideoSource* source = GetSource();
    if (!source || !mPlaying)
        return;
    // Once nothing is left to show or hear, Stop clears mPlaying, and later updates return early
    // until the next Start.
    if (IsActive())
        source->Advance(ActiveCursor(), dt);
    else
        Stop();
}

void cMovieController::Draw(cModelInstance& model, const cColor& color)
{
    cMovieVideoSource* source = GetSource();
    if (!source || !HasContext() || !model.GetModel())
        return;
    cSoundCursor& cursor = ActiveCursor();
    // Sync comes first so the uploaded frame matches the audio-corrected shown time.
    source->Sync(cursor);
    cEffect* effect = model.GetEffect() ? model.GetEffect()->GetEffect() : nullptr;
    cDirectGraphicsShader* shader = effect ? effect->GetCurrentShader() : nullptr;
    // A compiled shader on the model's effect takes the packed YCbCr frame; otherwise the frame is
    // uploaded as BGRA.
    if (shader && shader->IsCompiled())
        source->UpdateYUV(cursor, mTexture.get());
    else
        source->UpdateRGB(cursor, mTexture.get());
    if (cDirectGraphics* graphics = GetGraphicsObject())
        graphics->SetTextureFilter(2);
    model.Draw(color);
}

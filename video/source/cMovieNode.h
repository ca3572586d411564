#pragma once
#include "cAnimation.h"
#include "cDrawable.h"
#include "cModelDrawable.h"
#include "cMovieController.h"
#include "cPickModel.h"
#include "cResourceRef.h"

class cGameObject;

// The drawable of a movie object: a model ("model" property) drawn with
// the current video frame as its texture. It is also the object's
// animation, so playing one of its names starts the movie, and the
// movie's end ends the animation.
class cMovieNode : public cDrawable, public cAnimation
{
public:
    explicit cMovieNode(cGameObject* owner);
    ~cMovieNode() override;

    // Drawable.
    cAnimation* GetAnimation() override { return this; }
    cModelInstance* GetModelInstance() override { return nullptr; }
    void Draw() override;
    void SetEffectByName(const cName& effect);
    void UpdateHook(float) {}

    // Animation.
    cName GetName() const override { return mController.GetCurrentName(); }
    bool HasState(uint32_t mask) const override;
    float GetTime() const override;
    float GetLengthOf(const cName& name) const override;
    float GetLength() const override { return 0.0f; }
    void SetSpeed(const cName& name, float seconds) override;
    void SetLoop(const cName&, bool) override {}
    void SetTime(float) override {}
    void SetProgress(float) override {}
    void SetReverse(bool) override {}
    void Play(const cName& name) override;
    void Resume() override;
    void Stop() override;
    void Update(float dt) override;

    void SetMovie(const cName& name);
    void SetModel(const cResourceRef& model);
    cMovieController& GetController() { return mController; }
    cModelDrawable& GetModel() { return mModel; }

private:
    // Picking against the bound model.
    class cModelPick : public cPickModel
    {
    public:
        explicit cModelPick(cModelInstance& model) : mModel(model) {}
        cBox GetBoundingBox() const override;
        bool LockVertices(const uint8_t*& data, uint32_t& stride, uint32_t& count) override;
        void UnlockVertices() override;
        bool LockIndices(const uint16_t*& data, uint32_t& count) override;
        void UnlockIndices() override;

    private:
        cModelInstance& mModel;
    };

    cGameObject* mOwner;
    cModelDrawable mModel;
    // Mutable: the animation queries of a const node still ask the clip.
    mutable cMovieController mController;
    cModelPick mPick{mModel};
};

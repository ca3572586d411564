#pragma once
#include <cstdint>
#include <string>

#include "cMatrix4.h"
#include "cModelDrawable.h"
#include "cParticleEffect.h"

class cGameObject;

// An item picture flying to the panel: from the found-items window into the
// inventory, or a found hidden object to its line on the list. It leaves a
// particle trail, waits out its start delay pulsing, flies on an arc and
// fades out where it arrived. The panel owns and moves it and takes its item
// into the inventory once on arrival.
class cFlier
{
public:
    static constexpr float kFadeTime = 0.3f;

    cFlier(const std::string& item, int32_t count, const cModelInstance& model, const cMatrix4& start,
           cGameObject* target, bool toInventory, float startDelay = 0.0f);
    cFlier(const cFlier& other);
    cFlier& operator=(const cFlier&) = delete;

    // One step; false once the flier has faded out and its particles are gone.
    bool Step(float dt);
    bool HasArrived() const { return mElapsed >= mFlightTime; }
    void Draw();

    // The item goes to the inventory once; this takes it.
    std::string TakeItem(int32_t& count);
    const std::string& GetItem() const { return mItem; }
    int32_t GetCount() const { return mCount; }
    const cMatrix4& GetMatrix() const { return mMatrix; }
    const cVector3& GetStart() const { return mStart; }
    cGameObject* GetTarget() const { return mTarget; }
    float GetFlightTime() const { return mFlightTime; }
    float GetElapsed() const { return mElapsed; }
    float GetFade() const { return mFade; }
    float GetDelay() const { return mDelay; }
    bool IsToInventory() const { return mToInventory; }
    cModelDrawable& GetModel() { return mModel; }
    cParticleEffect& GetParticles() { return mParticles; }

private:
    cVector3 TargetPosition() const;

    cParticleEffect mParticles;
    std::string mItem;
    int32_t mCount;
    cModelDrawable mModel;
    cVector3 mStart;
    cMatrix4 mMatrix;
    cGameObject* mTarget;
    float mFade = kFadeTime;
    float mElapsed = 0.0f;
    float mFlightTime = 0.0f;
    float mDelay;
    bool mToInventory;
};

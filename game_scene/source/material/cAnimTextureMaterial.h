#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "cAnimTexture.h"
#include "cAnimation.h"
#include "cDrawable.h"
#include "cModelDrawable.h"
#include "cModelPick.h"
#include "cResourceRef.h"

class cGameObject;
class cImageTexture;

// The drawable of "anim_object": plays the named animations of an
// "anim_texture" pack on a model. The shown frame is decoded into a texture
// of the pack's size only when it changes, at the next draw. Per-name
// settings (lengths, loop flags) start as copies of the pack's entries and
// stay at stable addresses. Properties on the owner: "model", "shader".
class cAnimTextureMaterial : public cDrawable, public cAnimation
{
public:
    // Larger packs are refused: their image alone would not fit in memory.
    static constexpr uint32_t kMaxSide = 4096;

    explicit cAnimTextureMaterial(cGameObject* owner);
    ~cAnimTextureMaterial() override;

    cAnimation* GetAnimation() override { return this; }
    void Draw() override;

    void SetModel(const cResourceRef& ref);
    void SetShader(const cName& name);
    void SetSource(const cName& source);

    const cAnimPack* GetPack() const { return mPack; }
    int32_t GetCurrentFrame() const { return mCurrentFrame; }
    int32_t GetShownFrame() const { return mShownFrame; }
    uint32_t GetDecodeCount() const { return mDecodes; }
    cImageTexture* GetTexture() const { return mTexture.get(); }
    const std::vector<uint32_t>& GetImage() const { return mImage; }
    cModelDrawable& GetModel() { return mModel; }

    cName GetName() const override;
    bool HasState(uint32_t mask) const override;
    float GetTime() const override { return mRecord ? mTime : 0.0f; }
    float GetLengthOf(const cName& name) const override;
    float GetLength() const override { return mRecord ? mRecord->length : 0.0f; }
    void SetSpeed(const cName& name, float seconds) override;
    void SetLoop(const cName& name, bool loop) override;
    void SetTime(float seconds) override;
    void SetProgress(float fraction) override;
    void SetReverse(bool reverse) override;
    void Play(const cName& name) override;
    void Resume() override;
    void Stop() override { mPlaying = false; }
    void Update(float dt) override;

private:
    cAnimPack::Entry* Setting(const cName& name);
    // The frame index wrapped (looping) or clamped into the animation.
    int32_t Wrap(double index) const;
    int32_t Clamp(double index) const;
    void BindTexture();
    void Decode();

    cGameObject* mOwner;
    bool mPlaying = false;
    int32_t mCurrentFrame = -1;
    int32_t mShownFrame = -1;
    int32_t mFrameCount = 0;
    float mTime = 0.0f;
    float mFrameDuration = 0.0f;
    bool mReverse = false;
    const cAnimPack* mPack = nullptr;
    const cAnimPack::Entry* mRecord = nullptr;
    cName mCurrent = cName::FromId(-1);
    cName mSource = cName::FromId(-1);
    cModelDrawable mModel;
    cModelPick mPick{mModel};
    cResourcePtr<cAnimTexture> mResource;
    std::unique_ptr<cImageTexture> mTexture;
    std::map<cName, cAnimPack::Entry> mSettings;
    std::vector<uint32_t> mImage;
    uint32_t mDecodes = 0;
    bool mReported = false;
};

/*
 * Shows a frame-packed animation as the texture of a model on a game object. SetSource loads the
 * pack and makes an image texture of its size; Play selects an entry, Update advances time and
 * picks a frame, and Draw decodes and uploads that frame only when it differs from the one last
 * shown, then draws the model. Per-entry speed and loop changes are kept as copies in mSettings,
 * which Play prefers over the pack's own entries.
 */
#include "cAnimTextureMaterial.h"
#include "GameSceneReportSites.h"

#include <cmath>
#include <limits>

#include "ErrorReport.h"
#include "GraphicsState.h"
#include "PropertyKinds.h"
#include "cGameObject.h"
#include "cImageTexture.h"

namespace {
// Truncation toward zero that never leaves the int range (NaN gives 0).
int64_t Truncate(double v)
{
    // NaN never equals itself, so this test is what catches it.
    if (!(v == v))
        return 0;
    constexpr double limit = double(std::numeric_limits<int32_t>::max());
    // Clamping before the cast keeps the conversion defined: 1e12 becomes 2147483647 and -inf
    // becomes -2147483647.
    return int64_t(std::fmax(-limit, std::fmin(limit, v)));
}
} // namespace

cAnimTextureMaterial::cAnimTextureMaterial(cGameObject* owner) : mOwner(owner)
{
    owner->GetAnimations().Add(this);
    static const cName model("model"), shader("shader");
    cPropertyTable& table = owner->GetProperties();
    // Changes to the owner's model and shader properties call straight into SetModel and
    // SetShader.
    PropertyKinds::AddResourceRef(table, model, [this](const cResourceRef& ref) { SetModel(ref); });
    PropertyKinds::AddName(table, shader, [this](const cName& name) { SetShader(name); });
}

cAnimTextureMaterial::~cAnimTextureMaterial()
{
    // The bounds are cleared only if they still point at mPick, so a model set there since is left
    // alone.
    cHitShape& bounds = mOwner->GetTransform().GetBounds();
    if (bounds.GetModel() == &mPick)
        bounds.SetModel(nullptr);
    // The subsets must not point at the texture once it is gone.
    if (!mModel.Subsets().empty() && !mModel.Subsets()[0].textures.empty())
        mModel.Subsets()[0].textures[0] = nullptr;
}

void cAnimTextureMaterial::SetModel(const cResourceRef& ref)
{
    mModel.SetModel(ref);
    // A reference that yields no model leaves the bounds and the texture binding untouched.
    if (!mModel.GetModel())
        return;
    cHitShape& bounds = mOwner->GetTransform().GetBounds();
    // mPick becomes the pick model only when the bounds have no collision shape of their own.
    if (!bounds.GetCollisionShape())
        bounds.SetModel(&mPick);
    BindTexture();
}

void cAnimTextureMaterial::SetShader(const cName& name)
{
    // Ignored when shaders are off or the name is the invalid one (id -1).
    if (GraphicsState().shadersEnabled && name.GetId() != -1)
        mModel.SetEffect(name);
}

void cAnimTextureMaterial::BindTexture()
{
    std::vector<cMeshSubset>& subsets = mModel.Subsets();
    // Only the first texture of the first subset is replaced; a model without a subset or texture
    // gets nothing.
    if (mTexture && !subsets.empty() && !subsets[0].textures.empty())
        subsets[0].textures[0] = mTexture.get();
}

void cAnimTextureMaterial::SetSource(const cName& source)
{
    // Setting the same source again is a no-op, so repeated property sets do not restart the
    // animation.
    if (source == mSource)
        return;
    // Playback state is cleared before the new pack is looked up, so a failed lookup leaves the
    // material idle with no pack.
    mPlaying = false;
    mRecord = nullptr;
    mCurrent = cName::FromId(-1);
    mReverse = false;
    mPack = nullptr;
    mReported = false;
    SetAnimTextureByName(mResource, source);
    // mSource is set even when the pack proves unusable, so setting the same name again does not
    // retry it.
    mSource = source;
    const cAnimPack* pack = mResource ? mResource->GetPack() : nullptr;
    if (!pack || !pack->IsValid())
        return;
    const uint32_t width = pack->GetWidth(), height = pack->GetHeight();
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        ENGINE_REPORT(REPORT_ERROR, kSiteAnimImageTooLarge, "Animation %s has an image of %ux%u pixels; not shown\n", source.GetString().c_str(), width,
                    height);
        return;
    }
    mPack = pack;
    // The copied settings belonged to the old pack's entries and are dropped.
    mSettings.clear();
    mTexture = std::make_unique<cImageTexture>(width, height, 2, 1, false);
    BindTexture();
    const size_t pixels = size_t(width) * height;
    // The image buffer only ever grows; a smaller pack reuses the larger buffer.
    if (mImage.size() < pixels)
        mImage.resize(pixels);
    // -1 makes the next Draw decode whatever frame is current.
    mShownFrame = -1;
}

cAnimPack::Entry* cAnimTextureMaterial::Setting(const cName& name)
{
    if (!mPack)
        return nullptr;
    const cAnimPack::Entry* entry = mPack->FindEntry(name);
    if (!entry)
        return nullptr;
    // try_emplace copies the pack's entry only on first use, so later changes to the same name
    // build on earlier ones.
    return &mSettings.try_emplace(name, *entry).first->second;
}

cName cAnimTextureMaterial::GetName() const
{
    return mRecord ? mCurrent : cName::FromId(-1);
}

// Every bit in mask must hold, so an empty mask gives true; with no record, playing, loop and
// reverse all read false.
bool cAnimTextureMaterial::HasState(uint32_t mask) const
{
    if ((mask & kStatePlaying) && !(mRecord && mPlaying))
        return false;
    if ((mask & kStateLoop) && !(mRecord && mRecord->loop))
        return false;
    if ((mask & kStateReverse) && !(mRecord && mReverse))
        return false;
    return true;
}

float cAnimTextureMaterial::GetLengthOf(const cName& name) const
{
    if (!mPack)
        return 0.0f;
    auto it = mSettings.find(name);
    if (it != mSettings.end())
        return it->second.length;
    const cAnimPack::Entry* entry = mPack->FindEntry(name);
    return entry ? entry->length : 0.0f;
}

void cAnimTextureMaterial::SetSpeed(const cName& name, float seconds)
{
    if (cAnimPack::Entry* setting = Setting(name))
        setting->length = seconds;
}

void cAnimTextureMaterial::SetLoop(const cName& name, bool loop)
{
    if (cAnimPack::Entry* setting = Setting(name))
        setting->loop = loop;
}

int32_t cAnimTextureMaterial::Clamp(double index) const
{
    // With 10 frames, 12.7 gives 9 and -3 gives 0; with one frame or none, every index gives 0.
    const int64_t i = Truncate(index);
    if (mFrameCount <= 1)
        return 0;
    return int32_t(std::max<int64_t>(0, std::min<int64_t>(i, mFrameCount - 1)));
}

int32_t cAnimTextureMaterial::Wrap(double index) const
{
    // Only a looping record wraps; every other case clamps. With 10 frames, 23 gives 3 and -3
    // gives 7, since C++ % keeps the sign of -3.
    if (!mRecord || !mRecord->loop || mFrameCount <= 0)
        return Clamp(index);
    int64_t i = Truncate(index) % mFrameCount;
    if (i < 0)
        i += mFrameCount;
    return int32_t(i);
}

void cAnimTextureMaterial::SetTime(float seconds)
{
    if (!mRecord)
        return;
    // The +0.5 rounds to the nearest frame: with 0.1 s frames, 0.26 s gives 3.1, truncated to
    // frame 3.
    const double index = mFrameDuration > 0.0f ? double(seconds) / mFrameDuration + 0.5 : 0.0;
    mCurrentFrame = mRecord->firstFrame + Wrap(index);
}

void cAnimTextureMaterial::SetProgress(float fraction)
{
    if (!mRecord)
        return;
    // Half of 10 frames gives 5.5, frame 5; a fraction of 1 gives 10.5, which wraps to 0 when
    // looping and clamps to 9 otherwise.
    mCurrentFrame = mRecord->firstFrame + Wrap(double(mFrameCount) * fraction + 0.5);
}

void cAnimTextureMaterial::SetReverse(bool reverse)
{
    // The direction can only change while playing.
    if (mPlaying)
        mReverse = reverse;
}

void cAnimTextureMaterial::Resume()
{
    // Resume only works after a Play has set a record.
    if (mRecord)
        mPlaying = true;
}

void cAnimTextureMaterial::Play(const cName& name)
{
    if (!mPack)
        return;
    const cAnimPack::Entry* record = nullptr;
    // A setting copied for this name takes precedence over the pack's own entry.
    auto it = mSettings.find(name);
    if (it != mSettings.end())
        record = &it->second;
    else
        record = mPack->FindEntry(name);
    if (!record)
        return;
    mRecord = record;
    mCurrent = name;
    mFrameCount = int32_t(record->FrameCount());
    mCurrentFrame = record->firstFrame;
    mPlaying = true;
    mShownFrame = -1;
    // An animation without frames or length stays on its first frame.
    mFrameDuration = mFrameCount > 0 && std::isfinite(record->length) && record->length > 0.0f
                         ? record->length / float(mFrameCount)
                         : 0.0f;
    // mReverse is kept, so a reversed one-shot started here stops at its first Update, its time
    // dropping below 0.
    mTime = 0.0f;
}

void cAnimTextureMaterial::Update(float dt)
{
    if (!mPlaying || !mRecord)
        return;
    const float length = std::isfinite(mRecord->length) && mRecord->length > 0.0f ? mRecord->length : 0.0f;
    const bool loop = mRecord->loop;
    if (mReverse) {
        mTime -= dt;
        if (mTime < 0.0f) {
            mPlaying = loop;
            // Reversed past the start, a loop wraps from the end: length 2 and time -0.5 give 1.5.
            mTime = loop && length > 0.0f ? length - std::fmod(-mTime, length) : 0.0f;
        }
    } else {
        mTime += dt;
        if (mTime > length) {
            mPlaying = loop;
            // Past the end, a loop wraps (2.3 of length 2 gives 0.3) and a one-shot stops, holding
            // the end time.
            mTime = loop && length > 0.0f ? std::fmod(mTime, length) : length;
        }
    }
    const double index = mFrameDuration > 0.0f ? double(mTime) / mFrameDuration + 0.5 : 0.0;
    // mTime already lies in [0, length], so clamping only catches the end: length 2 over 8 frames
    // at time 2 gives index 8.5, clamped to frame 7.
    mCurrentFrame = mRecord->firstFrame + Clamp(index);
}

void cAnimTextureMaterial::Decode()
{
    const uint32_t width = mPack->GetWidth(), height = mPack->GetHeight();
    // Every result except kNoFrame is still uploaded, so a clipped frame is shown; only the first
    // bad frame of each source is reported.
    const auto result = mPack->DecodeFrame(uint32_t(mCurrentFrame), mImage.data(), width, height);
    ++mDecodes;
    if (result != cAnimPack::DecodeResult::kDecoded && !mReported) {
        mReported = true;
        if (result == cAnimPack::DecodeResult::kNoFrame)
            ENGINE_REPORT(REPORT_ERROR, kSiteAnimFrameBad, "Animation %s has no frame %i; frame skipped\n", mSource.GetString().c_str(), mCurrentFrame);
        else
            ENGINE_REPORT(REPORT_ERROR, kSiteAnimFrameBad, "Animation %s frame %i writes outside its %ux%u image; clipped\n",
                        mSource.GetString().c_str(), mCurrentFrame, width, height);
    }
    if (result != cAnimPack::DecodeResult::kNoFrame && mTexture)
        mTexture->Upload(mImage.data(), width, height);
}

void cAnimTextureMaterial::Draw()
{
    if (!mModel.GetModel())
        return;
    // Decoding happens only when the frame changed since the last draw, so a paused animation
    // costs no decode per draw.
    if (mPack && mCurrentFrame >= 0 && mCurrentFrame != mShownFrame) {
        Decode();
        mShownFrame = mCurrentFrame;
    }
    mModel.Draw(mOwner->GetTransform().GetWorldColor());
}

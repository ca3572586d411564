/*
 * Draws a model for its owner with its own texture filter, additive blend and alpha switch, and
 * passes every animation call to the model's scene node. The constructor binds properties that set
 * these switches, the model and the shader. SetModel also makes the model the owner's picking
 * shape when no collision shape is set. It joins or leaves the owner's animation list as a node
 * appears or goes away. Without a node, the animation calls do nothing and report zero or no name.
 */
#include "cSpriteMaterial.h"

#include <algorithm>

#include "GraphicsLink.h"
#include "GraphicsState.h"
#include "PropertyKinds.h"
#include "cDirectGraphics.h"
#include "cGameObject.h"
#include "cSceneNode.h"
#include "cVertexBuffer.h"

namespace {
constexpr int32_t kPoint = 1, kLinear = 2, kAnisotropic = 3;
}

cSpriteMaterial::cSpriteMaterial(cGameObject* owner) : mOwner(owner)
{
    static const cName filter("filter"), model("model"), shader("shader"), colorOp("color_op"), alpha("alpha");
    cPropertyTable& table = owner->GetProperties();
    PropertyKinds::AddText(table, filter, [this](const std::string& text) {
        // "true" or "linear" gives linear, "anisotropic" gives anisotropic, and any other text
        // gives point.
        mFilter = text == "true" || text == "linear" ? kLinear : text == "anisotropic" ? kAnisotropic : kPoint;
    });
    PropertyKinds::AddResourceRef(table, model, [this](const cResourceRef& ref) { SetModel(ref); });
    PropertyKinds::AddName(table, shader, [this](const cName& name) { SetEffect(name); });
    // Only "add" turns on additive blending.
    PropertyKinds::AddText(table, colorOp, [this](const std::string& text) { mAdditive = text == "add" ? 1 : 0; });
    PropertyKinds::AddBoolField(table, alpha, &mAlpha);
}

cSpriteMaterial::~cSpriteMaterial()
{
    // The owner's bounds must not keep pointing at the dying model.
    cHitShape& bounds = mOwner->GetTransform().GetBounds();
    // The bounds are cleared only while they still hold this material's pick.
    if (bounds.GetModel() == &mPick)
        bounds.SetModel(nullptr);
}

void cSpriteMaterial::SetModel(const cResourceRef& ref)
{
    const bool had = HasNode();
    mModel.SetModel(ref);
    cHitShape& bounds = mOwner->GetTransform().GetBounds();
    if (mModel.GetModel()) {
        if (!bounds.GetCollisionShape())
            bounds.SetModel(&mPick);
        // The stored offset is applied to each newly set model, so a model set after
        // SetTextureOffset still gets it.
        mModel.SetTextureOffset(mOffsetU, mOffsetV);
    }
    const bool has = HasNode();
    // Comparing before and after adds the material to the animation list only when a node appears
    // and removes it only when the node goes away, so it is never added twice.
    if (has != had) {
        if (has)
            mOwner->GetAnimations().Add(this);
        else
            mOwner->GetAnimations().Remove(this);
    }
}

void cSpriteMaterial::SetTextureOffset(float u, float v)
{
    mOffsetU = u;
    mOffsetV = v;
    mModel.SetTextureOffset(u, v);
}

void cSpriteMaterial::Draw()
{
    if (!mModel.GetModel())
        return;
    cDirectGraphics* graphics = GetGraphicsObject();
    if (graphics) {
        // A point filter is set only when the graphics object also wants point; other filters are
        // set whenever the current one differs. The filter is not restored after drawing.
        if (mFilter == kPoint) {
            if (graphics->GetWantedTextureFilter() == kPoint)
                graphics->SetTextureFilter(kPoint);
        } else if (graphics->GetTextureFilter() != mFilter) {
            graphics->SetTextureFilter(mFilter);
        }
        if (mAdditive)
            graphics->SetAdditiveBlend(true);
        if (!mAlpha)
            graphics->SetAlphaBlend(false);
    }
    mModel.Draw(mOwner->GetTransform().GetWorldColor());
    // Blend changes are undone after the draw, leaving alpha blending on and additive off.
    if (graphics) {
        if (!mAlpha)
            graphics->SetAlphaBlend(true);
        if (mAdditive)
            graphics->SetAdditiveBlend(false);
    }
}

void cSpriteMaterial::SetEffect(const cName& effect)
{
    // While shaders are disabled the shader property is ignored.
    if (!GraphicsState().shadersEnabled)
        return;
    mModel.SetEffect(effect);
}

void cSpriteMaterial::SetTexture(uint32_t index, cDirectGraphicsTexture* texture)
{
    std::vector<cMeshSubset>& subsets = mModel.Subsets();
    // Textures are replaced only in the first subset; an index outside its texture list is
    // ignored.
    if (subsets.empty() || index >= subsets[0].textures.size())
        return;
    subsets[0].textures[index] = texture;
}

cName cSpriteMaterial::GetName() const
{
    return HasNode() ? mModel.GetNode()->GetCurrentName() : cName::FromId(-1);
}

bool cSpriteMaterial::HasState(uint32_t mask) const
{
    return HasNode() && (uint32_t(mModel.GetNode()->GetFlags()) & mask) == mask;
}

float cSpriteMaterial::GetTime() const
{
    return HasNode() ? mModel.GetNode()->GetTime() : 0.0f;
}

float cSpriteMaterial::GetLengthOf(const cName& name) const
{
    return HasNode() ? mModel.GetNode()->GetPlayLength(name) : 0.0f;
}

float cSpriteMaterial::GetLength() const
{
    return HasNode() ? mModel.GetNode()->GetLength() : 0.0f;
}

void cSpriteMaterial::SetSpeed(const cName& name, float seconds)
{
    if (!HasNode())
        return;
    cSceneNode* node = mModel.GetNode();
    node->SetPlayLength(name, seconds);
    if (node->GetCurrentName() == name)
        node->SetLength(seconds);
}

void cSpriteMaterial::SetLoop(const cName& name, bool loop)
{
    if (!HasNode())
        return;
    cSceneNode* node = mModel.GetNode();
    const int32_t flags = node->GetPlayFlags(name);
    // Both the stored per-name flags and, for the current clip, the node's live flags are updated.
    node->SetPlayFlags(name, loop ? flags | kStateLoop : flags & ~int32_t(kStateLoop));
    if (node->GetCurrentName() == name) {
        const int32_t state = node->GetFlags();
        node->SetFlags(loop ? state | kStateLoop : state & ~int32_t(kStateLoop));
    }
}

void cSpriteMaterial::SetTime(float seconds)
{
    if (HasNode())
        mModel.GetNode()->SetTime(seconds);
}

void cSpriteMaterial::SetProgress(float fraction)
{
    if (!HasNode())
        return;
    // Unlike SetTime, progress is clamped to the range 0 to 1.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    mModel.GetNode()->SetTime(fraction * mModel.GetNode()->GetLength());
}

void cSpriteMaterial::SetReverse(bool reverse)
{
    if (!HasNode())
        return;
    cSceneNode* node = mModel.GetNode();
    node->SetFlags(reverse ? node->GetFlags() | kStateReverse : node->GetFlags() & ~int32_t(kStateReverse));
}

void cSpriteMaterial::Play(const cName& name)
{
    if (HasNode())
        mModel.GetNode()->Play(name);
}

void cSpriteMaterial::Resume()
{
    if (HasNode())
        mModel.GetNode()->Resume();
}

void cSpriteMaterial::Stop()
{
    if (HasNode())
        mModel.GetNode()->Stop();
}

void cSpriteMaterial::Update(float dt)
{
    if (!HasNode())
        return;
    cSceneNode* node = mModel.GetNode();
    if (node->IsPlaying()) {
        node->Update(dt);
        return;
    }
    // A stopped node is stepped by zero only when the instance's own vertex buffer reports lost
    // contents and a clip is named; otherwise it is left untouched.
    const cVertexBuffer* own = mModel.GetOwnVertexBuffer();
    if (own && (own->GetFlags() & cVertexBuffer::kContentsLost) && node->GetCurrentName().GetId() != -1)
        node->Update(0.0f);
}

/*
 * Joins a model drawable, the movie controller and the owning game object. The owner's "model" and
 * "shader" properties feed SetModel and SetEffectByName. Animation calls go both to the controller
 * and to the model's scene node. When the owner's bounds have neither a model nor a collision
 * shape, mPick is installed so hit tests run against the bound model's vertices and indices; it is
 * taken out again before each rebind and on destruction. Time and state queries report on the
 * controller's active cursor.
 */
#include "cMovieNode.h"

#include "cGameObject.h"
#include "cResourceRefAccessor.h"
#include "cSceneNode.h"
#include "cVertexBuffer.h"

cMovieNode::cMovieNode(cGameObject* owner) : mOwner(owner)
{
    static const cName model("model"), shader("shader");
    cPropertyTable& properties = owner->GetProperties();
    properties.Add(model, cPropertyTable::Handle(new cResourceRefAccessor(
                              nullptr, [this](const cResourceRef& ref) { SetModel(ref); })));
    properties.AddStringFn(shader, nullptr, [this](const std::string& name) { SetEffectByName(cName(name)); });
}

cMovieNode::~cMovieNode()
{
    // Bounds are cleared only if they still point at this node's mPick, so they never keep a
    // pointer into a destroyed node.
    cHitShape& bounds = mOwner->GetTransform().GetBounds();
    if (bounds.GetModel() == &mPick)
        bounds.SetModel(nullptr);
}

void cMovieNode::SetModel(const cResourceRef& ref)
{
    cHitShape& bounds = mOwner->GetTransform().GetBounds();
    if (bounds.GetModel() == &mPick)
        bounds.SetModel(nullptr);
    mModel.SetModel(ref.resource, ref.item);
    // Rebinding puts the current frame texture on the new model's slot 0.
    mController.BindTexture(&mModel);
    // A model or collision shape set on the bounds by someone else is left alone.
    if (mModel.GetModel() && !bounds.GetModel() && !bounds.GetCollisionShape()) {
        bounds.SetLocalBox(mModel.GetModel()->box);
        bounds.SetModel(&mPick);
    }
}

void cMovieNode::SetEffectByName(const cName& effect)
{
    static const cName keep("default");
    // The name "default" keeps whatever effect the model has.
    if (effect != keep)
        mModel.SetEffect(effect);
}

void cMovieNode::SetMovie(const cName& name)
{
    mController.SetMovie(name, &mModel);
}

void cMovieNode::Draw()
{
    if (mModel.GetModel())
        mController.Draw(mModel, mOwner->GetTransform().GetWorldColor());
}

bool cMovieNode::HasState(uint32_t mask) const
{
    // With no context, for example before the first Start, every state reads false.
    if (!mController.HasContext())
        return false;
    // Looping is never reported; SetLoop does nothing.
    if (mask & kStateLoop)
        return false;
    // Playing includes a voice whose last sound is still in the device buffer.
    if (mask & kStatePlaying)
        return mController.IsActive();
    return true;
}

float cMovieNode::GetTime() const
{
    cMovieVideoSource* source = mController.GetSource();
    return source ? source->Time(mController.ActiveCursor()) : 0.0f;
}

float cMovieNode::GetLengthOf(const cName& name) const
{
    auto& names = mController.GetNames();
    auto it = names.find(name);
    // An unknown name has length 0, which Start refuses.
    return it == names.end() ? 0.0f : it->second;
}

void cMovieNode::SetSpeed(const cName& name, float)
{
    // The speed is ignored: the name is stored with length 1 so Start accepts it, e.g.
    // SetSpeed("intro", 2.5) stores 1.0.
    mController.GetNames()[name] = 1.0f;
}

void cMovieNode::Play(const cName& name)
{
    mController.Start(name);
    // onStartPlay is fired only when the model has a scene node, whether or not Start accepted the
    // name.
    if (cSceneNode* node = mModel.GetNode()) {
        node->Play(name);
        static const cName started("onStartPlay");
        mOwner->FireEvent(started);
    }
}

void cMovieNode::Resume()
{
    if (cSceneNode* node = mModel.GetNode())
        node->Resume();
}

void cMovieNode::Stop()
{
    mController.Stop();
    if (cSceneNode* node = mModel.GetNode())
        node->Stop();
}

void cMovieNode::Update(float dt)
{
    // The scene node is updated only while it plays; the controller is updated on every call.
    if (cSceneNode* node = mModel.GetNode(); node && node->IsPlaying())
        node->Update(dt);
    mController.Update(dt);
}

cBox cMovieNode::cModelPick::GetBoundingBox() const
{
    return mModel.GetModel() ? mModel.GetModel()->box : cBox();
}

bool cMovieNode::cModelPick::LockVertices(const uint8_t*& data, uint32_t& stride, uint32_t& count)
{
    void* p = mModel.LockVertices();
    if (!p)
        return false;
    data = static_cast<const uint8_t*>(p);
    // The stride is 0 when the model has no vertex buffer.
    stride = mModel.GetVertexBuffer() ? mModel.GetVertexBuffer()->GetStride() : 0;
    count = mModel.GetEndVertex() - mModel.GetFirstVertex();
    return true;
}

void cMovieNode::cModelPick::UnlockVertices()
{
    mModel.UnlockVertices();
}

bool cMovieNode::cModelPick::LockIndices(const uint16_t*& data, uint32_t& count)
{
    uint16_t* p = mModel.LockIndices();
    if (!p)
        return false;
    data = p;
    count = mModel.GetModel()->indices.Count();
    return true;
}

void cMovieNode::cModelPick::UnlockIndices()
{
    mModel.UnlockIndices();
}

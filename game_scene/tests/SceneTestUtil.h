/*
 * Test doubles and a fixture for scene-tree tests. cProbeObject counts its update, pre-input and
 * input passes and runs optional callbacks the test sets. cFakeAnimation and cFakeDrawable replace
 * motion and drawing with plain fields, and bump a caller-owned counter when destroyed.
 * cRecordingDevice installs itself as the scene device for its lifetime, logs camera and light
 * calls, collects world matrices and hands motion and collision creation to functions the test
 * sets. SceneTest's TearDown drains queued work, pops modal objects and deletes everything below
 * the root except the camera object, then the camera's children.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cAnimation.h"
#include "cCollisionRef.h"
#include "cDrawable.h"
#include "cFrustum.h"
#include "cGameObject.h"
#include "cGameScene.h"
#include "cMotionBase.h"
#include "cSceneDevice.h"

// An object whose passes can be watched and steered by the test.
class cProbeObject : public cGameObject
{
public:
    using cGameObject::cGameObject;
    // Optional hooks, each called with the probe itself after the matching counter has been
    // incremented.
    std::function<void(cProbeObject*)> onUpdate;
    std::function<void(cProbeObject*)> onPreInput;
    std::function<bool(cProbeObject*)> onInput;
    int updates = 0;
    int inputs = 0;
    int preInputs = 0;

    // Counts the pass, runs the hook, then the base update, so a hook acts before the object's own
    // update runs.
    void Update(float dt) override
    {
        ++updates;
        if (onUpdate)
            onUpdate(this);
        cGameObject::Update(dt);
    }
    void PreInput() override
    {
        ++preInputs;
        if (onPreInput)
            onPreInput(this);
    }
    // The hook's result is returned as the input result; with no hook the probe never claims the
    // input.
    bool HandleInput() override
    {
        ++inputs;
        return onInput ? onInput(this) : false;
    }
};

// An animation with per-name lengths and loops, one current name.
class cFakeAnimation : public cMotionBase
{
public:
    // Each given name becomes playable with a length of 1 second; Play ignores any name without a
    // length.
    explicit cFakeAnimation(std::vector<std::string> names = {}) 
    {
        for (const std::string& n : names)
            lengths[cName(n)] = 1.0f;
    }
    cName current = cName::FromId(-1);
    // Bit set of kState flags; HasState needs every bit of the mask, so HasState(0) is always
    // true.
    uint32_t state = 0;
    float time = 0.0f;
    std::map<cName, float> lengths;
    std::map<cName, bool> loops;
    int updates = 0;
    int resets = 0;
    // Caller-owned counter incremented in the destructor, so a test can see that the owner deleted
    // the animation.
    int* deleted = nullptr;

    ~cFakeAnimation() override
    {
        if (deleted)
            ++*deleted;
    }
    cName GetName() const override { return current; }
    bool HasState(uint32_t mask) const override { return (state & mask) == mask; }
    float GetTime() const override { return time; }
    float GetLengthOf(const cName& name) const override
    {
        auto it = lengths.find(name);
        return it == lengths.end() ? 0.0f : it->second;
    }
    float GetLength() const override { return GetLengthOf(current); }
    // The seconds become the name's length; unknown names are ignored, so neither SetSpeed nor
    // SetLoop can add a name.
    void SetSpeed(const cName& name, float seconds) override
    {
        if (lengths.count(name))
            lengths[name] = seconds;
    }
    void SetLoop(const cName& name, bool loop) override
    {
        if (lengths.count(name))
            loops[name] = loop;
    }
    void SetTime(float seconds) override { time = seconds; }
    // The fraction is clamped to 0..1 and scaled by the current length: 0.5 of a 2-second
    // animation sets time 1.0, and 1.5 sets 2.0.
    void SetProgress(float fraction) override { time = std::clamp(fraction, 0.0f, 1.0f) * GetLength(); }
    void SetReverse(bool reverse) override { state = reverse ? state | kStateReverse : state & ~kStateReverse; }
    void Play(const cName& name) override
    {
        if (!lengths.count(name))
            return;
        current = name;
        time = 0.0f;
        state |= kStatePlaying;
    }
    void Resume() override { state |= kStatePlaying; }
    void Stop() override { state &= ~kStatePlaying; }
    // Every call is counted; time advances only while playing, with no wrap or stop at the length.
    void Update(float dt) override
    {
        ++updates;
        if (state & kStatePlaying)
            time += dt;
    }
    void ResetBase() override { ++resets; }
};

class cFakeDrawable : public cDrawable
{
public:
    // All three are optional; with a log, each Draw appends "draw <tag>", so tests can check the
    // order in which drawables drew.
    explicit cFakeDrawable(std::vector<std::string>* log = nullptr, std::string tag = {}, int* deleted = nullptr)
        : mLog(log), mTag(std::move(tag)), mDeleted(deleted)
    {
    }
    ~cFakeDrawable() override
    {
        if (mDeleted)
            ++*mDeleted;
    }
    void Draw() override
    {
        if (mLog)
            mLog->push_back("draw " + mTag);
    }

private:
    std::vector<std::string>* mLog;
    std::string mTag;
    int* mDeleted;
};

// Records the device calls of the tree; installed for its lifetime.
class cRecordingDevice : public cSceneDevice
{
public:
    // The destructor passes nullptr to Install rather than restoring a device installed before
    // this one.
    cRecordingDevice() { Install(this); }
    ~cRecordingDevice() override { Install(nullptr); }

    std::vector<std::string> log;
    std::vector<cMatrix4> worlds;
    // GetFrustum returns null for any camera not entered here.
    std::map<cGCamera*, cFrustum> frusta;
    // When a function is left unset, CreateMotion or LoadCollision returns null.
    std::function<cMotionBase*(cObjectTransform&, const cResourceRef&)> motionFactory;
    std::function<cCollisionRef*(const cResourceRef&)> collisionLoader;

    void SetWorldMatrix(const cMatrix4& world) override { worlds.push_back(world); }
    void ApplyCamera(cGCamera* camera) override { log.push_back("camera " + Tag(camera)); }
    void ApplyLights(cGLight* lights) override { log.push_back("lights " + Tag(lights)); }
    void DisableLights() override { log.push_back("lights off"); }
    const cFrustum* GetFrustum(cGCamera* camera) override
    {
        auto it = frusta.find(camera);
        return it == frusta.end() ? nullptr : &it->second;
    }
    cMotionBase* CreateMotion(cObjectTransform& t, const cResourceRef& r) override
    {
        return motionFactory ? motionFactory(t, r) : nullptr;
    }
    cCollisionRef* LoadCollision(const cResourceRef& r) override
    {
        return collisionLoader ? collisionLoader(r) : nullptr;
    }
    // A pointer is tagged by its numeric value: FakeCamera(2) is logged as "camera 32".
    static std::string Tag(const void* p) { return std::to_string(reinterpret_cast<uintptr_t>(p)); }
};

// Fake camera and light pointers: only compared, never dereferenced.
inline cGCamera* FakeCamera(uintptr_t n) { return reinterpret_cast<cGCamera*>(n * 16); }
// Multiplying by 16 keeps the fake pointers 16-aligned and nonzero for n of 1 or more; n 0 gives
// null.
inline cGLight* FakeLights(uintptr_t n) { return reinterpret_cast<cGLight*>(n * 16); }

// Leaves the scene root as it was made: only the camera object below it,
// nothing below the camera, an empty modal stack and attach queue.
class SceneTest : public ::testing::Test
{
protected:
    cGameScene& Scene() { return *cGameScene::Instance(); }
    void TearDown() override
    {
        cGameScene& scene = Scene();
        scene.Update(0.0f); // drains what a test queued
        // Unwinds the modal stack from the top until TopModal reports none.
        while (cGameObject* top = scene.TopModal())
            scene.SetModal(top, false);
        auto& children = scene.GetRoot().GetChildList().mChildren;
        // Walks from the back so that indexes still to visit stay valid if a deletion shrinks the
        // list.
        for (size_t i = children.size(); i-- > 0;)
            if (children[i] != scene.GetCamera())
                delete children[i];
        // The camera's children are removed only after the root's other children.
        scene.DeleteCameraChildren();
        // Resets the mouse ray to a default cRay so the next test does not pick with this one's
        // ray.
        scene.SetMouseRay(cRay{});
    }
};

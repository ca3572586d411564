#pragma once
#include <cstdint>
#include <vector>

#include "cParticle.h"
#include "cParticlesResource.h"
#include "cVertexBuffer.h"

class cParticleEmitter;

// Emits particles at a keyed, randomised rate over its duration, moves and
// ages them and writes them as quads in the x-y plane into its own vertex
// buffer, drawn with the description's texture, blend mode and effect.
class cParticleSystem
{
public:
    // Bound on the records of one system (the device's shared quad list),
    // so no key can make a system allocate without limit.
    static constexpr uint32_t kMaxParticles = 30000;
    // Bound on the curve floats of one system's records (64 MB): long
    // timelines allow fewer records.
    static constexpr uint64_t kCurveBudget = 16u << 20;
    // The record bound of this system's description.
    uint32_t MaxParticles() const { return mMaxParticles; }

    struct Vertex
    {
        float x, y, z;
        uint32_t color; // A8R8G8B8
        float u, v;
    };

    cParticleSystem(const cParticlesResource::SystemDesc& desc, cParticleEmitter& emitter);
    ~cParticleSystem();

    void Restart();
    void Stop();
    void Update(float dt);
    void Draw();

    bool IsAlive() const { return mTime < mDesc.duration || mAliveThisFrame; }
    bool IsEmitting() const { return mEmitting; }

    const cParticlesResource::SystemDesc& GetDesc() const { return mDesc; }
    const std::vector<cParticle>& GetParticles() const { return mParticles; }
    cVertexBuffer& GetVertexBuffer() { return mVertices; }
    float GetTime() const { return mTime; }
    float GetEmissionRate() const { return mEmissionRate; }
    size_t CountLive() const;

private:
    void Emit(cParticle& particle);
    // This frame's emission at the effect's position `at`.
    void EmitDue(float dt, const float* at);
    // Ages and moves one live particle; writes its quad when `quad` is set.
    void Advance(cParticle& particle, float dt, const cColor& cap, float zOffset, Vertex* quad);
    uint32_t PreallocationCount() const;

    const cParticlesResource::SystemDesc& mDesc;
    cParticleEmitter& mEmitter;
    cVertexBuffer mVertices;
    std::vector<cParticle> mParticles;
    float mTexCoords[4][2] = {};
    float mPreviousPosition[3] = {0.0f, 0.0f, 0.0f};
    float mDirection[3] = {0.0f, 0.0f, 0.0f};
    float mEmissionRate = 0.0f;
    float mCarry = 0.0f;
    float mTime = 0.0f;
    float mSampleRate = 0.0f;
    int32_t mLastSample = -1;
    uint32_t mMaxParticles = kMaxParticles;
    bool mHavePrevious = false;
    bool mEmitting = false;
    bool mAliveThisFrame = false;
};

/*
 * Simulates and draws the particles of one system description. Restart resets the timing and
 * pre-fills dead records. Update advances the system clock and calls EmitDue to reuse dead records
 * or append new ones. It then moves every live particle with Advance and writes one four-vertex
 * quad per live particle into the dynamic vertex buffer. Each particle carries per-sample curves
 * filled at birth by Emit, which Advance interpolates by that particle's own age. Draw renders
 * exactly the vertex count that Update left, using the description's effect, or the owning
 * effect's fallback, and its texture.
 */
#include "cParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "GraphicsLink.h"
#include "GraphicsState.h"
#include "Math3D.h"
#include "Random.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsShader.h"
#include "cDirectGraphicsTexture.h"
#include "cParticleEffect.h"
#include "cParticleEmitter.h"
#include "cScreenQuad.h"

namespace {

using Desc = cParticlesResource;

// Float to int without undefined behaviour: NaN gives 0, the rest is
// clamped to the int range before truncation.
int64_t Truncate(double v)
{
    // Only NaN compares unequal to itself.
    if (!(v == v))
        return 0;
    constexpr double kMax = double(std::numeric_limits<int32_t>::max());
    // For example, 1e12 becomes 2147483647 rather than overflowing the conversion.
    return int64_t(std::clamp(v, -kMax, kMax));
}

float Rand01()
{
    return float(Rand()) / float(kRandMax);
}

// Fills component `component` of a curve of `stride` floats per sample from
// keys ordered by sample index; value(key, random) gives a key's value.
template <class Key, class Value>
void FillCurve(std::vector<float>& curve, uint32_t samples, uint32_t stride, uint32_t component,
               const std::vector<Key>& keys, Value value)
{
    if (keys.empty())
        return;
    // The key at or before sample i is q with value vq, and the next key is p with value vp.
    size_t q = 0, p = 0;
    float vq = value(keys[0]);
    float vp = vq;
    for (uint32_t i = 0; i < samples; ++i) {
        // Moves on while i is past key p. For example, with keys at 0 (value 2) and 4 (value 10),
        // sample 2 gives 2 + 2/4 * 8 = 6, and samples past 4 keep 10.
        while (p < keys.size() && i > keys[p].index) {
            q = p;
            vq = vp;
            if (++p < keys.size())
                vp = value(keys[p]);
        }
        float v = vq;
        // Two keys at the same index, or no key ahead, hold vq and avoid dividing by zero.
        if (p < keys.size() && keys[p].index != keys[q].index)
            v = vq + float(i - keys[q].index) / float(keys[p].index - keys[q].index) * (vp - vq);
        curve[size_t(i) * stride + component] = v;
    }
}

// Interpolated value of component c between samples g and g2.
float Sample(const std::vector<float>& curve, uint32_t stride, uint32_t c, uint32_t g, uint32_t g2, float f,
             float fallback)
{
    // An empty curve means the track was not described, and the caller's neutral value is used
    // instead.
    if (curve.empty())
        return fallback;
    const float a = curve[size_t(g) * stride + c];
    const float b = curve[size_t(g2) * stride + c];
    return a + (b - a) * f;
}

} // namespace

cParticleSystem::cParticleSystem(const Desc::SystemDesc& desc, cParticleEmitter& emitter)
    : mDesc(desc), mEmitter(emitter)
{
    // Position, packed colour and one texture coordinate, matching the Vertex fields that Advance
    // writes.
    mVertices.SetFormat(plat::GFXFVF_XYZ | plat::GFXFVF_DIFFUSE | plat::GFXFVF_TEX1, nullptr, 0);
    mVertices.SetFlags(cVertexBuffer::kDynamic, true);
    const float* r = desc.texRect;
    // Corner k of every quad gets these coordinates from the texture rectangle, in the same corner
    // order Advance uses.
    const float coords[4][2] = {{r[0], r[3]}, {r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}};
    std::copy(&coords[0][0], &coords[0][0] + 8, &mTexCoords[0][0]);
    // System samples per second. A duration that is zero or negative gives infinity, which
    // Truncate clamps wherever it is multiplied.
    mSampleRate = desc.duration > 0.0f ? float(desc.samples) / desc.duration
                                       : std::numeric_limits<float>::infinity();
    // Each record holds 9 floats per sample across its curves, for example 900 for 100 samples.
    // The particle cap is the curve budget divided by that, at least 1 and at most kMaxParticles.
    const uint64_t perRecord = uint64_t(std::max(desc.samples, 1u)) * 9; // velocity, size, rotation, colour
    mMaxParticles = uint32_t(std::min<uint64_t>(kMaxParticles, std::max<uint64_t>(1, kCurveBudget / perRecord)));
}

cParticleSystem::~cParticleSystem() = default;

size_t cParticleSystem::CountLive() const
{
    return size_t(std::count_if(mParticles.begin(), mParticles.end(), [](const cParticle& p) { return !p.IsDead(); }));
}

uint32_t cParticleSystem::PreallocationCount() const
{
    // Also catches a NaN duration.
    if (!(mDesc.duration > 0.0f))
        return 0;
    // Sums the step area of the emission maxima: each key's maximum holds until the next key's
    // index, and the last holds until samples. For example, with samples 10 and keys at 0 (max 4)
    // and 5 (max 2), the sum is 4*5 + 2*5 = 30. With lifetimeMax 2 and duration 3, that gives
    // 30*2*0.8/3 = 16 records.
    double sum = 0.0, previousMax = 0.0, previousIndex = 0.0;
    for (const auto& key : mDesc.emission) {
        sum += previousMax * (double(key.index) - previousIndex);
        previousMax = key.maximum;
        previousIndex = key.index;
    }
    sum += (double(mDesc.samples) - previousIndex) * previousMax;
    const double count = sum * mDesc.lifetimeMax * 0.8 / mDesc.duration;
    return uint32_t(std::clamp<int64_t>(Truncate(count), 0, mMaxParticles));
}

void cParticleSystem::Restart()
{
    mTime = 0.0f;
    mAliveThisFrame = false;
    // mEmitting only decides whether Update wraps the clock. A non-looping system still emits
    // until its clock passes duration.
    mEmitting = mDesc.loop;
    mCarry = 0.0f;
    mEmissionRate = 0.0f;
    mHavePrevious = false;
    const uint32_t count = PreallocationCount();
    // Only grows, keeping any records already held. New records are born and then aged past their
    // lifetime, so they are dead but already hold curves for reuse.
    if (mParticles.size() < count) {
        const size_t first = mParticles.size();
        mParticles.resize(count);
        for (size_t i = first; i < count; ++i) {
            Emit(mParticles[i]);
            mParticles[i].age = mParticles[i].lifetime + 1.0f;
        }
    }
}

void cParticleSystem::Stop()
{
    mEmitting = false;
    // Puts the clock at the end, so the next Update with a positive dt passes duration without
    // wrapping and emits nothing. Live particles keep ageing.
    mTime = mDesc.duration;
}

void cParticleSystem::Emit(cParticle& p)
{
    // The direction comes from the emitter's motion as last computed in EmitDue.
    std::copy(mDirection, mDirection + 3, p.direction);
    mEmitter.ShapePoint(p.position);
    p.age = 0.0f;
    p.angle = 0.0f;
    p.lifetime = RandomFloat(mDesc.lifetimeMin, mDesc.lifetimeMax);
    const uint32_t n = mDesc.samples;
    p.sampleRate = p.lifetime > 0.0f ? float(n) / p.lifetime : 0.0f;

    const bool one = mDesc.oneRandomPerParticle;
    // With oneRandomPerParticle, one draw serves every range key of every curve, so all curves sit
    // at the same fraction of their ranges. Otherwise each key draws its own fraction.
    const float r = one ? Rand01() : 0.0f;
    auto range = [&](const Desc::RangeKey& k) {
        return k.minimum + (k.maximum - k.minimum) * (one ? r : Rand01());
    };

    const auto& vel = mDesc.velocity;
    // A velocity curve exists if any axis has keys. Axes without keys stay at zero.
    if (!vel[0].empty() || !vel[1].empty() || !vel[2].empty()) {
        p.velocity.assign(size_t(n) * 3, 0.0f);
        for (uint32_t c = 0; c < 3; ++c)
            FillCurve(p.velocity, n, 3, c, vel[c], range);
    } else {
        p.velocity.clear();
    }
    p.size.clear();
    if (!mDesc.size.empty()) {
        p.size.resize(n);
        FillCurve(p.size, n, 1, 0, mDesc.size, range);
    }
    p.rotation.clear();
    if (!mDesc.rotationSpeed.empty()) {
        p.rotation.resize(n);
        FillCurve(p.rotation, n, 1, 0, mDesc.rotationSpeed, range);
    }
    p.color.clear();
    if (!mDesc.color.empty() || !mDesc.alpha.empty()) {
        // Colour starts at 1, so a missing colour or alpha track leaves those channels at full.
        p.color.assign(size_t(n) * 4, 1.0f);
        FillCurve(p.color, n, 4, 0, mDesc.color, [](const Desc::ColorKey& k) { return k.r; });
        FillCurve(p.color, n, 4, 1, mDesc.color, [](const Desc::ColorKey& k) { return k.g; });
        FillCurve(p.color, n, 4, 2, mDesc.color, [](const Desc::ColorKey& k) { return k.b; });
        FillCurve(p.color, n, 4, 3, mDesc.alpha, [](const Desc::AlphaKey& k) { return k.alpha; });
    }
}

void cParticleSystem::EmitDue(float dt, const float* at)
{
    // The rate comes from the emission key of the current sample, drawn
    // again whenever the sample changes.
    const int64_t sample = Truncate(double(mSampleRate) * double(mTime));
    const auto& keys = mDesc.emission;
    // With duration 0 the sample stays at 0, so a system with no records yet still gets its rate
    // drawn.
    if (sample != mLastSample || (mDesc.duration == 0.0f && mParticles.empty())) {
        uint32_t count = 0;
        if (!keys.empty()) {
            size_t key = 0;
            // Picks the last key whose index is at or before the sample, or the first key if there
            // is none.
            while (key + 1 < keys.size() && int64_t(keys[key + 1].index) <= sample)
                ++key;
            const uint32_t lo = std::min(keys[key].minimum, keys[key].maximum);
            const uint32_t hi = std::max(keys[key].minimum, keys[key].maximum);
            // A random count in [lo, hi) unless the two are equal. For example, min 3 and max 7
            // give 3 to 6. Multiplied by samples per second, count 5 at 10 samples per second
            // means 50 particles per second.
            count = lo == hi ? hi : lo + uint32_t(Rand()) % (hi - lo);
        }
        mEmissionRate = float(Truncate(double(count) * double(mSampleRate)));
    }

    // Whole particles owed this frame; the fraction is carried over.
    const double owed = double(dt) * double(mEmissionRate) + double(mCarry);
    int64_t due = Truncate(owed);
    mCarry = float(owed - double(due));
    if (due <= 0)
        return;
    // Recorded only once at least one particle is due, so until then every frame draws the rate
    // again.
    mLastSample = int32_t(sample);
    const size_t existing = mParticles.size();
    // Pre-allocated records would otherwise make the first emission
    // after a restart aim from the origin.
    if (existing == 0 || !mHavePrevious)
        std::copy(at, at + 3, mPreviousPosition);
    mHavePrevious = true;
    // New particles take the emitter's direction of motion since the last emission, which Advance
    // adds to their curve velocity.
    float d[3] = {at[0] - mPreviousPosition[0], at[1] - mPreviousPosition[1], at[2] - mPreviousPosition[2]};
    Normalize3(d);
    std::copy(d, d + 3, mDirection);
    std::copy(at, at + 3, mPreviousPosition);
    // Dead records are reused first, in record order.
    for (size_t i = 0; i < existing && due > 0; ++i)
        if (mParticles[i].IsDead()) {
            Emit(mParticles[i]);
            --due;
        }
    // Then appends up to the cap, with four vertices per record.
    due = std::min<int64_t>(due, int64_t(mMaxParticles) - int64_t(existing));
    if (due > 0) {
        mVertices.SetCount(uint32_t((existing + size_t(due)) * 4));
        mParticles.resize(existing + size_t(due));
        for (size_t i = existing; i < mParticles.size(); ++i)
            Emit(mParticles[i]);
    }
}

void cParticleSystem::Advance(cParticle& p, float dt, const cColor& cap, float zOffset, Vertex* quad)
{
    // Tracks are sampled between the two samples around the particle's age.
    const uint32_t sampleCount = mDesc.samples;
    // For example, 10 samples and lifetime 2 give a sampleRate of 5. Age 0.9 then gives sample
    // time 4.5, so g is 4, next is 5 and blend is 0.5. At the last sample next equals g, so the
    // value holds.
    const float sampleTime = p.sampleRate * p.age;
    const uint32_t g = uint32_t(std::clamp<int64_t>(Truncate(sampleTime), 0, int64_t(sampleCount) - 1));
    const uint32_t next = g + 1 == sampleCount ? g : g + 1;
    const float blend = sampleTime - float(g);

    const float spin = Sample(p.rotation, 1, 0, g, next, blend, 0.0f);
    const float size = Sample(p.size, 1, 0, g, next, blend, 1.0f);
    float velocity[3];
    for (uint32_t c = 0; c < 3; ++c)
        velocity[c] = Sample(p.velocity, 3, c, g, next, blend, 0.0f);
    cColor color;
    // The effect's colour caps each channel.
    color.r = std::min(Sample(p.color, 4, 0, g, next, blend, 1.0f), cap.r);
    color.g = std::min(Sample(p.color, 4, 1, g, next, blend, 1.0f), cap.g);
    color.b = std::min(Sample(p.color, 4, 2, g, next, blend, 1.0f), cap.b);
    color.a = std::min(Sample(p.color, 4, 3, g, next, blend, 1.0f), cap.a);

    p.angle += dt * spin;
    // Moves at the curve's speed along its unit direction plus the birth direction. For example,
    // velocity (0,2,0) with direction (1,0,0) moves by (2dt, 2dt, 0). Below a speed of 0.0001 the
    // particle stays put.
    const float speed =
        std::sqrt(velocity[0] * velocity[0] + velocity[1] * velocity[1] + velocity[2] * velocity[2]);
    if (speed > 0.0001f)
        for (int c = 0; c < 3; ++c)
            p.position[c] += dt * speed * (velocity[c] / speed + p.direction[c]);

    // Without a quad the particle is still simulated, but no vertices are written.
    if (!quad)
        return;
    const uint32_t argb = cDirectGraphics::PackColor(color);
    const float sn = std::sin(p.angle) * size;
    const float cs = std::cos(p.angle) * size;
    // At angle 0 the corners are (-size,-size), (-size,size), (size,size) and (size,-size): a
    // square 2*size wide in the x-y plane, turned by the angle. z gets only the offset.
    const float corners[4][2] = {{-sn - cs, sn - cs}, {sn - cs, cs + sn}, {cs + sn, cs - sn}, {cs - sn, -sn - cs}};
    for (int k = 0; k < 4; ++k)
        quad[k] = {p.position[0] + corners[k][0], p.position[1] + corners[k][1], p.position[2] + zOffset, argb,
                   mTexCoords[k][0], mTexCoords[k][1]};
}

void cParticleSystem::Update(float dt)
{
    cParticleEffect& effect = mEmitter.GetEffect();
    const float duration = mDesc.duration;

    mAliveThisFrame = false;
    mTime += dt;
    // A looping clock wraps: duration 2 and time 2.5 become 0.5.
    if (mTime > duration && mEmitting)
        mTime = duration > 0.0f ? std::fmod(mTime, duration) : 0.0f;
    if (mTime <= duration) {
        mAliveThisFrame = true;
        EmitDue(dt, effect.GetPosition());
    }

    if (mParticles.empty())
        return;
    cDirectGraphics* graphics = GetGraphicsObject();
    // Without a camera, particles neither age nor move this frame.
    if (!graphics || !graphics->GetCamera())
        return;

    // Sets the full count before locking so the buffer has room for every record.
    mVertices.SetCount(uint32_t(mParticles.size() * 4));
    auto* out = static_cast<Vertex*>(mVertices.Lock(0, 0));
    const cColor& cap = effect.GetColor();
    uint32_t written = 0;
    // Each live particle sits 0.5 further along z than the one before it in record order.
    float zOffset = 0.0f;
    for (cParticle& p : mParticles) {
        p.age += dt;
        if (p.IsDead())
            continue;
        mAliveThisFrame = true;
        Advance(p, dt, cap, zOffset, out ? out + size_t(written) * 4 : nullptr);
        // If the lock failed, particles still age and move, but the count ends at 0 and nothing is
        // drawn.
        if (out)
            ++written;
        zOffset += 0.5f;
    }
    if (out)
        mVertices.Unlock();
    // Trimmed to the live quads; this is the count Draw renders.
    mVertices.SetCount(written * 4);
}

void cParticleSystem::Draw()
{
    cDirectGraphics* graphics = GetGraphicsObject();
    const uint32_t count = mVertices.GetCount();
    if (!graphics || !GetGraphicsDevice() || count == 0)
        return;

    cDirectGraphicsShader* shader = nullptr;
    // The description's effect comes first, then the owning effect's. A shader that is not
    // compiled counts as none.
    if (GraphicsState().shadersEnabled) {
        cEffect* fx = mDesc.effect ? mDesc.effect->GetEffect() : nullptr;
        if (!fx) {
            cEffectResource* own = mEmitter.GetEffect().GetEffectResource();
            fx = own ? own->GetEffect() : nullptr;
        }
        shader = fx ? fx->GetCurrentShader() : nullptr;
        if (shader && !shader->IsCompiled())
            shader = nullptr;
    }
    cImageTexture* texture = mDesc.texture ? mDesc.texture->GetTexture() : nullptr;
    // Nothing is drawn with neither a shader nor a texture.
    if (!shader && !texture)
        return;

    graphics->SetWorldMatrix(cMatrix4::Identity());
    cShaderParameter vertexColor;
    if (shader) {
        shader->Begin();
        // The shader's g_vb_color flag is on only for this draw and is turned off again
        // afterwards.
        vertexColor = shader->GetParameter("g_vb_color");
        vertexColor.SetBool(true);
        shader->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (cScreenQuad* quad = graphics->GetScreenQuad())
        quad->SetQuadIndices();
    mVertices.Bind();
    // Mode 1 is additive and modes 2 to 4 are not. Mode 0 and other values leave the current
    // blend. Afterwards, every non-zero mode turns additive off.
    if (mDesc.blendMode == 1)
        graphics->SetAdditiveBlend(true);
    else if (mDesc.blendMode >= 2 && mDesc.blendMode <= 4)
        graphics->SetAdditiveBlend(false);
    // Depth testing is off for the particles and restored to its previous state afterwards.
    const bool depth = graphics->GetDepthTest();
    graphics->SetDepthTest(false);
    graphics->SetTextureFilter(2);
    if (texture)
        texture->Bind(0);
    else
        cDirectGraphicsTexture::UnbindStage(0);
    // Passes the vertex count and half of it, which is two per particle: 12 and 6 for three
    // particles.
    graphics->DrawIndexedColored(count, count / 2);
    graphics->SetDepthTest(depth);
    if (mDesc.blendMode != 0)
        graphics->SetAdditiveBlend(false);
    if (shader) {
        vertexColor.SetBool(false);
        shader->End();
    }
}

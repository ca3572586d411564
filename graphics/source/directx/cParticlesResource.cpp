/*
 * Parses the "particles" binary file into a map of named effect descriptions, each holding
 * emitters that hold particle-system descriptions with their keyed curves, then binds each
 * system's texture and effect handles by name. A Reader wraps the stream and keeps the first
 * failure reason. Every count is checked against the bytes left before anything is resized, and
 * key indices must rise within the system's sample count. ReadEffects builds into a local map and
 * hands it over only when the whole file has parsed, so Load holds either every effect or none.
 */
#include "cParticlesResource.h"

#include <cmath>

#include "ErrorReport.h"
#include "GraphicsReportSites.h"
#include "StreamUtils.h"
#include "cResourceManager.h"

namespace {

// Smallest records the counts can stand for, so a count is refused before
// anything is allocated for it.
constexpr uint64_t kMinEffectBytes = 4 + 4 + 4 + 4;
// Shape, the two 3-float vectors, the angle and the system count: 4 + 12 + 12 + 4 + 4 = 36 bytes.
constexpr uint64_t kMinEmitterBytes = 4 + 12 + 12 + 4 + 4;
// Eight of the 4-byte terms are the key counts of emission, the three velocity axes, size,
// rotation speed, alpha and colour, and 16 is the texture rectangle. The sum is 90, so a system
// count of n needs 90n bytes left.
constexpr uint64_t kMinSystemBytes = 4 + 4 + 1 + 1 + 4 + 4 + 4 + 4 + 8 * 4 + 16 + 3 * 4 + 4;

// Each read either succeeds or records a reason and returns false, so reads chain with && and stop
// at the first failure.
struct Reader
{
    cStream& s;
    const char* why = nullptr;

    // Keeps only the first reason. A later Fail, such as the "negative duration" after a Finite
    // that already failed, leaves the earlier text in why.
    bool Fail(const char* reason)
    {
        if (!why)
            why = reason;
        return false;
    }
    bool U32(uint32_t& v, const char* reason) { return ReadValue(s, v) || Fail(reason); }
    bool F32(float& v, const char* reason) { return ReadValue(s, v) || Fail(reason); }
    bool Finite(float& v, const char* reason)
    {
        return F32(v, reason) && (std::isfinite(v) || Fail("time value is not a finite number"));
    }
    bool Name(cName& v, const char* reason) { return ReadName(s, v) || Fail(reason); }
    bool Count(uint32_t& n, uint64_t recordBytes, const char* reason)
    {
        // The product is taken in 64 bits, so a count near 2^32 times a record size cannot wrap.
        // For example, 1000 colour keys need 20000 bytes remaining or the count is refused.
        return U32(n, reason) && (uint64_t(n) * recordBytes <= s.Remaining() || Fail(reason));
    }

    // Key indices must rise (equal neighbours allowed) and stay within the
    // timeline's N + 1 sample marks.
    template <class Key>
    bool Indices(const std::vector<Key>& keys, uint32_t samples)
    {
        for (size_t i = 0; i < keys.size(); ++i) {
            // An index equal to samples is allowed: with 4 samples the marks run 0 to 4.
            if (keys[i].index > samples)
                return Fail("key index beyond the sample count");
            if (i > 0 && keys[i].index < keys[i - 1].index)
                return Fail("key indices do not rise");
        }
        return true;
    }

    bool Keys(std::vector<cParticlesResource::CountKey>& keys, uint32_t samples)
    {
        uint32_t n = 0;
        if (!Count(n, 12, "emission key count runs past the data"))
            return false;
        // Count already proved that n records of this size remain, so the per-field results below
        // are not tested; Indices then checks the order.
        keys.resize(n);
        for (auto& k : keys) {
            U32(k.index, "");
            U32(k.minimum, "");
            U32(k.maximum, "");
        }
        return Indices(keys, samples);
    }
    bool Keys(std::vector<cParticlesResource::RangeKey>& keys, uint32_t samples)
    {
        uint32_t n = 0;
        if (!Count(n, 12, "key count runs past the data"))
            return false;
        keys.resize(n);
        for (auto& k : keys) {
            U32(k.index, "");
            F32(k.minimum, "");
            F32(k.maximum, "");
        }
        return Indices(keys, samples);
    }
    bool Keys(std::vector<cParticlesResource::AlphaKey>& keys, uint32_t samples)
    {
        uint32_t n = 0;
        if (!Count(n, 8, "alpha key count runs past the data"))
            return false;
        keys.resize(n);
        for (auto& k : keys) {
            U32(k.index, "");
            F32(k.alpha, "");
        }
        return Indices(keys, samples);
    }
    bool Keys(std::vector<cParticlesResource::ColorKey>& keys, uint32_t samples)
    {
        uint32_t n = 0;
        if (!Count(n, 20, "colour key count runs past the data"))
            return false;
        keys.resize(n);
        for (auto& k : keys) {
            U32(k.index, "");
            F32(k.r, "");
            F32(k.g, "");
            F32(k.b, "");
            F32(k.a, "");
        }
        return Indices(keys, samples);
    }

    bool System(cParticlesResource::SystemDesc& d)
    {
        uint8_t loop = 0, oneRandom = 0;
        if (!U32(d.samples, "system runs past the data"))
            return false;
        // Zero samples is refused, and kMaxSamples bounds every later index check.
        if (d.samples == 0 || d.samples > cParticlesResource::kMaxSamples)
            return Fail("sample count out of range");
        if (!Finite(d.duration, "system runs past the data") || d.duration < 0.0f)
            return Fail("negative duration");
        if (!ReadValue(s, loop) || !ReadValue(s, oneRandom))
            return Fail("system runs past the data");
        // Any nonzero byte counts as true.
        d.loop = loop != 0;
        d.oneRandomPerParticle = oneRandom != 0;
        if (!U32(d.blendMode, "system runs past the data") || !F32(d.reserved0, "system runs past the data"))
            return false;
        if (!Finite(d.lifetimeMin, "system runs past the data") || !Finite(d.lifetimeMax, "system runs past the data"))
            return false;
        if (d.lifetimeMin < 0.0f || d.lifetimeMax < 0.0f)
            return Fail("negative lifetime");
        // Keys are read in file order: emission, three velocity axes, size, rotation speed, alpha,
        // colour. Changing this order changes the format.
        if (!Keys(d.emission, d.samples))
            return false;
        for (auto& v : d.velocity)
            if (!Keys(v, d.samples))
                return false;
        if (!Keys(d.size, d.samples) || !Keys(d.rotationSpeed, d.samples) || !Keys(d.alpha, d.samples) ||
            !Keys(d.color, d.samples))
            return false;
        for (float& f : d.texRect)
            if (!F32(f, "texture rectangle runs past the data"))
                return false;
        // Names stay unresolved here; Load binds the texture and effect handles only after the
        // whole file has parsed.
        return Name(d.textureName, "texture name runs past the data") &&
               Name(d.effectName, "effect name runs past the data") &&
               Name(d.thirdName, "third name runs past the data") && U32(d.reserved1, "system runs past the data");
    }

    bool Emitter(cParticlesResource::EmitterDesc& e)
    {
        if (!U32(e.shape, "emitter runs past the data"))
            return false;
        for (float& f : e.a)
            if (!F32(f, "emitter runs past the data"))
                return false;
        for (float& f : e.b)
            if (!F32(f, "emitter runs past the data"))
                return false;
        uint32_t n = 0;
        if (!F32(e.angleEnd, "emitter runs past the data") ||
            !Count(n, kMinSystemBytes, "system count runs past the data"))
            return false;
        // Count used kMinSystemBytes, so resize cannot ask for more systems than the remaining
        // bytes could hold.
        e.systems.resize(n);
        for (auto& d : e.systems)
            if (!System(d))
                return false;
        return true;
    }
};

} // namespace

cParticlesResource::cParticlesResource(const cName& name, cResourceEntry* entry) : tRegisteredResource(name, entry) {}

cParticlesResource::~cParticlesResource() = default;

const cName& cParticlesResource::TypeName() const
{
    // The function-local static builds the name once, on the first call.
    static const cName type("particles");
    return type;
}

bool cParticlesResource::ReadEffects(cStream& stream, EffectMap& out, const char** why)
{
    // Parses into a local map so that on failure out keeps its previous contents.
    Reader r{stream};
    EffectMap effects;
    uint32_t count = 0;
    bool ok = r.Count(count, kMinEffectBytes, "effect count runs past the data");
    for (uint32_t i = 0; ok && i < count; ++i) {
        cName name;
        EffectDesc effect;
        uint32_t emitters = 0;
        ok = r.Name(name, "effect name runs past the data") &&
             r.Name(effect.animation, "animation name runs past the data") &&
             r.Finite(effect.startDelay, "effect runs past the data") &&
             r.Count(emitters, kMinEmitterBytes, "emitter count runs past the data");
        if (!ok)
            break;
        effect.emitters.resize(emitters);
        for (auto& e : effect.emitters)
            if (!(ok = r.Emitter(e)))
                break;
        // A duplicate is still parsed in full, so the stream stays aligned for the next effect.
        if (ok)
            effects.emplace(name, std::move(effect)); // a repeated name keeps the first
    }
    *why = r.why;
    // why is null on success and the first recorded reason otherwise.
    if (!ok)
        return false;
    out = std::move(effects);
    return true;
}

bool cParticlesResource::Load()
{
    mEffects.clear();
    cMemoryStream bytes;
    // A missing entry or unreadable data leaves the resource empty without a report and still
    // counts as loaded.
    if (!mEntry || !mEntry->ReadAll(bytes))
        return true;
    const char* why = nullptr;
    // mEffects was cleared above and ReadEffects leaves it untouched on failure, so a damaged file
    // yields no effects.
    if (!ReadEffects(bytes, mEffects, &why)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteParticlesDamaged,
            "Particles %s are damaged (%s): no effects\n", mName.c_str(), why ? why : "?");
        return true;
    }
    // Handles are bound only after the full parse, so a damaged file binds none.
    for (auto& [name, effect] : mEffects)
        for (auto& emitter : effect.emitters)
            for (auto& system : emitter.systems) {
                SetTextureByName(system.texture, system.textureName);
                SetEffectByName(system.effect, system.effectName);
            }
    return true;
}

bool cParticlesResource::Unload()
{
    mEffects.clear();
    return true;
}

const cParticlesResource::EffectDesc* cParticlesResource::FindEffect(const cName& name) const
{
    auto it = mEffects.find(name);
    return it == mEffects.end() ? nullptr : &it->second;
}

cResourceRegistry& ParticlesRegistry()
{
    return cParticlesResource::Registry();
}

void SetParticlesByName(cResourcePtr<cParticlesResource>& handle, const cName& name)
{
    // Called for its side effect of creating the resource manager before the registry is used.
    cResourceManager::Instance();
    handle.Assign(ParticlesRegistry(), name);
}

void RegisterParticlesResourceType()
{
    cParticlesResource::OfferType("particles");
}

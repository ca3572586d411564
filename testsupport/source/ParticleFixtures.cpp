/*
 * Serializes particle effects into one byte string in a fixed nested order: effects, then their
 * emitters, then each emitter's systems. Every timeline is a u32 key count followed by its keys,
 * with no padding between fields.
 */
#include "ParticleFixtures.h"

#include <cstring>

#include "PackFixture.h"

std::string PackF32(float value)
{
    uint32_t bits = 0;
    // Reinterprets the float's bits as a u32 and writes them little-endian, so 1.0f (0x3F800000)
    // becomes 00 00 80 3F.
    std::memcpy(&bits, &value, 4);
    return PackU32(bits);
}

namespace {

std::string Ranges(const std::vector<ParticleFixtureRangeKey>& keys)
{
    std::string out = PackU32(uint32_t(keys.size()));
    for (const auto& k : keys)
        out += PackU32(k.index) + PackF32(k.minimum) + PackF32(k.maximum);
    return out;
}

std::string System(const ParticleFixtureSystem& s)
{
    std::string out = PackU32(s.samples) + PackF32(s.duration);
    // loop and oneRandom take one byte each, so everything after them is offset by 2 bytes from
    // 4-byte alignment.
    out += char(s.loop);
    out += char(s.oneRandom);
    out += PackU32(s.blendMode) + PackF32(s.reserved0) + PackF32(s.lifetimeMin) + PackF32(s.lifetimeMax);
    out += PackU32(uint32_t(s.emission.size()));
    for (const auto& k : s.emission)
        out += PackU32(k.index) + PackU32(k.minimum) + PackU32(k.maximum);
    out += Ranges(s.velocityX) + Ranges(s.velocityY) + Ranges(s.velocityZ) + Ranges(s.size) + Ranges(s.rotationSpeed);
    out += PackU32(uint32_t(s.alpha.size()));
    for (const auto& k : s.alpha)
        out += PackU32(k.index) + PackF32(k.alpha);
    out += PackU32(uint32_t(s.color.size()));
    for (const auto& k : s.color)
        out += PackU32(k.index) + PackF32(k.r) + PackF32(k.g) + PackF32(k.b) + PackF32(k.a);
    for (float f : s.texRect)
        out += PackF32(f);
    // Empty names are still written, as a zero byte count.
    out += PackText(s.texture) + PackText(s.effect) + PackText(s.third);
    return out + PackU32(s.reserved1);
}

} // namespace

std::string WriteParticlesFixture(const std::vector<ParticleFixtureEffect>& effects)
{
    std::string out = PackU32(uint32_t(effects.size()));
    for (const auto& e : effects) {
        out += PackText(e.name) + PackText(e.animation) + PackF32(e.startDelay);
        out += PackU32(uint32_t(e.emitters.size()));
        for (const auto& m : e.emitters) {
            out += PackU32(m.shape);
            for (float f : m.a)
                out += PackF32(f);
            for (float f : m.b)
                out += PackF32(f);
            out += PackF32(m.angleEnd) + PackU32(uint32_t(m.systems.size()));
            for (const auto& s : m.systems)
                out += System(s);
        }
    }
    return out;
}

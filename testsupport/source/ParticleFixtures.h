#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Byte-exact writer of "particles" files, independent of the engine's
// reader. Every integer is u32 little-endian, every float 32-bit IEEE, every
// name a u32 byte count and the bytes.

struct ParticleFixtureRangeKey
{
    uint32_t index; // sample index on the timeline (rising)
    float minimum;  // value drawn uniformly between minimum ...
    float maximum;  // ... and maximum
};

struct ParticleFixtureCountKey
{
    uint32_t index;   // sample index on the emission timeline (rising)
    uint32_t minimum; // particles per sample, drawn between minimum ...
    uint32_t maximum; // ... and maximum
};

struct ParticleFixtureAlphaKey
{
    uint32_t index;
    float alpha;
};

struct ParticleFixtureColorKey
{
    uint32_t index;
    float r, g, b, a; // a is written but not used by the engine
};

struct ParticleFixtureSystem
{
    uint32_t samples = 10;          // N: resolution of every timeline
    float duration = 1.0f;          // seconds of one emission period
    uint8_t loop = 0;               // byte: keep emitting period after period
    uint8_t oneRandom = 0;          // byte: one random number per particle
    uint32_t blendMode = 1;         // 0 keep, 1 additive, 2..4 plain
    float reserved0 = 0.0f;         // float, not interpreted
    float lifetimeMin = 1.0f;       // seconds
    float lifetimeMax = 1.0f;       // seconds
    std::vector<ParticleFixtureCountKey> emission;
    std::vector<ParticleFixtureRangeKey> velocityX, velocityY, velocityZ;
    std::vector<ParticleFixtureRangeKey> size;          // half the quad's edge
    std::vector<ParticleFixtureRangeKey> rotationSpeed; // radians per second
    std::vector<ParticleFixtureAlphaKey> alpha;
    std::vector<ParticleFixtureColorKey> color;
    float texRect[4] = {0.0f, 0.0f, 1.0f, 1.0f}; // left u, top v, right u, bottom v
    std::string texture;            // texture resource name
    std::string effect;             // "geffect" resource name ("" none)
    std::string third;              // read, not used
    uint32_t reserved1 = 0;         // u32, not interpreted
};

struct ParticleFixtureEmitter
{
    uint32_t shape = 0;                   // 0 point, 1 ring, 2 segment, 3 box
    float a[3] = {0.0f, 0.0f, 0.0f};      // vector A
    float b[3] = {0.0f, 0.0f, 0.0f};      // vector B
    float angleEnd = 0.0f;                // degrees, ring only
    std::vector<ParticleFixtureSystem> systems;
};

struct ParticleFixtureEffect
{
    std::string name;      // effect name (item name objects select)
    std::string animation; // name the effect is restarted by
    float startDelay = 0.0f;
    std::vector<ParticleFixtureEmitter> emitters;
};

// File layout:
//   u32 effect count, then per effect:
//     name effect name, name animation name, f32 start delay,
//     u32 emitter count, then per emitter:
//       u32 shape, 3 x f32 A, 3 x f32 B, f32 angle end,
//       u32 system count, then per system:
//         u32 N, f32 duration, u8 loop, u8 one random, u32 blend mode,
//         f32 reserved, f32 lifetime min, f32 lifetime max,
//         u32 n + n x (u32 index, u32 min, u32 max)     emission
//         u32 n + n x (u32 index, f32 min, f32 max)     velocity x, y, z,
//                                                        size, rotation speed
//         u32 n + n x (u32 index, f32 alpha)            alpha
//         u32 n + n x (u32 index, f32 r, g, b, a)       colour
//         4 x f32 texture rectangle, name texture, name effect, name third,
//         u32 reserved
std::string WriteParticlesFixture(const std::vector<ParticleFixtureEffect>& effects);

// Little-endian float bytes.
std::string PackF32(float value);

// A "particles" file read from arbitrary bytes: what is accepted keeps its
// counts and key indices within the bounds the runtime relies on, and its
// systems emit within their record bound.
#include <cstdint>
#include <cstdlib>

#include "cParticleEffect.h"
#include "cParticlesResource.h"

namespace {

template <class Key>
void CheckKeys(const std::vector<Key>& keys, uint32_t samples)
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].index > samples || (i > 0 && keys[i].index < keys[i - 1].index))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    cMemoryStream in(data, static_cast<uint32_t>(size));
    cParticlesResource::EffectMap effects;
    const char* why = nullptr;
    if (!cParticlesResource::ReadEffects(in, effects, &why)) {
        if (!why || !effects.empty())
            std::abort();
        return 0;
    }
    for (const auto& [name, effect] : effects)
        for (const auto& emitter : effect.emitters)
            for (const auto& s : emitter.systems) {
                if (s.samples == 0 || s.samples > cParticlesResource::kMaxSamples || !(s.duration >= 0.0f) ||
                    !(s.lifetimeMin >= 0.0f) || !(s.lifetimeMax >= 0.0f))
                    std::abort();
                CheckKeys(s.emission, s.samples);
                for (const auto& v : s.velocity)
                    CheckKeys(v, s.samples);
                CheckKeys(s.size, s.samples);
                CheckKeys(s.rotationSpeed, s.samples);
                CheckKeys(s.alpha, s.samples);
                CheckKeys(s.color, s.samples);
            }
    // Emission and curves from what was accepted (no device: nothing drawn).
    cParticleEffect owner;
    owner.SetPosition(1.0f, 2.0f, 3.0f);
    for (const auto& [name, effect] : effects)
        for (const auto& desc : effect.emitters) {
            cParticleEmitter emitter(owner, desc);
            for (auto& system : emitter.GetSystems()) {
                system->Restart();
                for (int frame = 0; frame < 3; ++frame)
                    system->Update(0.1f);
                if (system->GetParticles().size() > system->MaxParticles())
                    std::abort();
            }
        }
    return 0;
}

#pragma once
#include <vector>

// One particle of a system: dead when its age is not below its lifetime;
// dead records are reused by later emission.
struct cParticle
{
    float position[3] = {0.0f, 0.0f, 0.0f};
    float direction[3] = {0.0f, 0.0f, 0.0f}; // emitter direction at birth
    float sampleRate = 0.0f;                 // curve samples per second of life
    float age = 0.0f;
    float lifetime = 0.0f;
    float angle = 0.0f; // radians
    std::vector<float> velocity; // N x 3, or empty
    std::vector<float> size;     // N, or empty
    std::vector<float> rotation; // N, or empty
    std::vector<float> color;    // N x 4, or empty

    bool IsDead() const { return !(age < lifetime); }
};

#pragma once
#include <cstdint>

// The engine's own generator: the classic C reference rand with RAND_MAX
// 32767, so that formulas dividing by 32767 behave the same on every system.
constexpr int kRandMax = 32767;

void SRand(uint32_t seed);
int Rand();

// low when high == low; else low + Rand() % (high - low) (the difference as
// unsigned 32-bit): a value in [low, high) for low < high.
int32_t RandomInt(int32_t low, int32_t high);
// low + (high - low) * (Rand() / 32767.0f): both ends reachable.
float RandomFloat(float low, float high);

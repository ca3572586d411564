#pragma once
#include <cstdint>
#include <cstring>
#include <utility>

// The key bytes of one device for this poll and the one before, in two
// buffers that swap roles at every poll. Non-zero = down.
struct cInputState
{
    uint8_t bufferA[256];
    uint8_t bufferB[256];
    uint8_t* current;
    uint8_t* previous;

    cInputState() : current(bufferA), previous(bufferB)
    {
        std::memset(bufferA, 0, sizeof bufferA);
        std::memset(bufferB, 0, sizeof bufferB);
    }
    cInputState(const cInputState&) = delete;
    cInputState& operator=(const cInputState&) = delete;

    void Swap() { std::swap(current, previous); }
    bool IsDown(uint8_t key) const { return current[key] != 0; }
    bool WasPressed(uint8_t key) const { return current[key] != previous[key] && current[key] != 0; }
    bool WasReleased(uint8_t key) const { return current[key] != previous[key] && current[key] == 0; }
};

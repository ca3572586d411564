#pragma once
#include <cstdint>

// A heap byte array that grows to exactly the size asked for.
class cByteBuffer
{
public:
    cByteBuffer() = default;
    cByteBuffer(const cByteBuffer& other);
    cByteBuffer& operator=(const cByteBuffer& other);
    ~cByteBuffer() { Reserve(0); }

    // Larger than the capacity: a new array of exactly n bytes keeps the old
    // bytes; smaller (not 0): nothing; 0: frees the array.
    void Reserve(uint32_t n);

    uint8_t* Data() const { return mData; }
    uint32_t Capacity() const { return mCapacity; }

private:
    uint8_t* mData = nullptr;
    uint32_t mCapacity = 0;
};

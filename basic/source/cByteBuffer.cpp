/*
 * Owns one heap byte array whose size only Reserve changes; copying duplicates the whole capacity.
 */
#include "cByteBuffer.h"

#include <cstring>

cByteBuffer::cByteBuffer(const cByteBuffer& other)
{
    *this = other;
}

cByteBuffer& cByteBuffer::operator=(const cByteBuffer& other)
{
    if (this == &other)
        return *this;
    // Freeing first lets Reserve allocate exactly the other's capacity, since it never shrinks.
    Reserve(0);
    if (other.mCapacity) {
        Reserve(other.mCapacity);
        std::memcpy(mData, other.mData, other.mCapacity);
    }
    return *this;
}

void cByteBuffer::Reserve(uint32_t n)
{
    if (n == 0) {
        delete[] mData;
        mData = nullptr;
        mCapacity = 0;
        return;
    }
    if (n <= mCapacity)
        return;
    uint8_t* fresh = new uint8_t[n];
    if (mData) {
        std::memcpy(fresh, mData, mCapacity);
        delete[] mData;
    }
    mData = fresh;
    mCapacity = n;
}

/*
 * Manages a growable buffer of fixed 16-byte records and reads or writes their 32-bit fields in
 * little-endian order, whatever the machine's byte order.
 */
#include "cBlockArray.h"

#include <cstring>
#include <new>

bool cBlockArray::Resize(uint32_t n)
{
    if (n == 0) {
        delete[] mData;
        mData = nullptr;
        mCount = 0;
        return true;
    }
    if (n <= mCount)
        return true;
    // 2^28 records of 16 bytes would be 2^32 bytes, one more than 32 bits can hold.
    if (n >= kMaxRecords)
        return false;
    uint8_t* data = new (std::nothrow) uint8_t[static_cast<size_t>(n) * kRecordSize];
    if (!data)
        return false;
    if (mData)
        std::memcpy(data, mData, static_cast<size_t>(mCount) * kRecordSize);
    delete[] mData;
    mData = data;
    mCount = n;
    return true;
}

uint32_t cBlockArray::Get(uint32_t record, uint32_t field) const
{
    const uint8_t* p = mData + static_cast<size_t>(record) * kRecordSize + field * 4;
    // The top byte is widened first so that shifting it by 24 stays unsigned.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void cBlockArray::Set(uint32_t record, uint32_t field, uint32_t value)
{
    uint8_t* p = mData + static_cast<size_t>(record) * kRecordSize + field * 4;
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

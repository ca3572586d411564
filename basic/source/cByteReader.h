#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "PlatBytes.h"

// The one way file data is read: bounded little-endian reads over a byte
// range. Every read checks the bytes left; a read that does not fit takes
// nothing, gives zero and sets the failure flag, which stays set, so a
// record can be read field after field and checked once with Failed().
// Fixed-size records are taken whole with Take() and their fields read with
// the *At functions at named offsets (constants beside the record's layout
// in the reading header), never at bare numbers.
class cByteReader
{
public:
    cByteReader(const uint8_t* data, size_t size) : mData(data), mSize(data ? size : 0) {}

    size_t Size() const { return mSize; }
    size_t Position() const { return mPos; }
    size_t Remaining() const { return mSize - mPos; }
    const uint8_t* Here() const { return mData + mPos; }
    bool Failed() const { return mFailed; }

    // Moves on n bytes; false (and failed) when fewer remain.
    bool Skip(size_t n)
    {
        if (!Fits(n))
            return false;
        mPos += n;
        return true;
    }
    // The next n bytes in place.
    bool Take(size_t n, const uint8_t*& at)
    {
        if (!Fits(n)) {
            at = nullptr;
            return false;
        }
        at = mData + mPos;
        mPos += n;
        return true;
    }
    bool Read(void* out, size_t n)
    {
        const uint8_t* at = nullptr;
        if (!Take(n, at)) {
            std::memset(out, 0, n);
            return false;
        }
        std::memcpy(out, at, n);
        return true;
    }
    bool U8(uint8_t& v) { return Value(v, 1, [](const uint8_t* p) { return *p; }); }
    bool U16(uint16_t& v) { return Value(v, 2, U16At); }
    bool U32(uint32_t& v) { return Value(v, 4, U32At); }
    bool F32(float& v) { return Value(v, 4, F32At); }

    // Fields of a record already taken whole.
    static uint16_t U16At(const uint8_t* p) { return plat::LoadLE16(p); }
    static uint32_t U32At(const uint8_t* p) { return plat::LoadLE32(p); }
    static float F32At(const uint8_t* p)
    {
        uint32_t bits = plat::LoadLE32(p);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }

private:
    bool Fits(size_t n)
    {
        if (mFailed || n > Remaining()) {
            mFailed = true;
            return false;
        }
        return true;
    }
    template <class T, class Load>
    bool Value(T& v, size_t n, Load load)
    {
        const uint8_t* at = nullptr;
        v = Take(n, at) ? T(load(at)) : T(0);
        return at != nullptr;
    }

    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
    bool mFailed = false;
};

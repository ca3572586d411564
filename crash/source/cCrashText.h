#pragma once
#include <cstddef>
#include <cstdint>

// Text built in a caller's fixed buffer, never past its end (cut instead),
// without the C library's formatting, so that the fault handler may use it.
class cCrashText
{
public:
    cCrashText(char* buffer, size_t capacity);

    void Clear();
    cCrashText& Add(const char* text);
    // Adds at most count characters of text.
    cCrashText& AddCut(const char* text, size_t count);
    // Upper-case hexadecimal, at least `digits` wide with leading zeros.
    cCrashText& AddHex(uint64_t value, int digits);
    // Decimal, at least `digits` wide with leading zeros.
    cCrashText& AddDec(int64_t value, int digits = 1);

    const char* Text() const { return mBuffer; }
    size_t Length() const { return mLength; }
    size_t Room() const { return mCapacity - 1 - mLength; }

private:
    char* mBuffer;
    size_t mCapacity;
    size_t mLength = 0;
};

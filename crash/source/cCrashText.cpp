/*
 * Appends text and numbers into a caller-owned buffer of fixed capacity, cutting silently at the
 * end and keeping the text NUL-terminated whenever the capacity is above zero.
 */
#include "cCrashText.h"

cCrashText::cCrashText(char* buffer, size_t capacity) : mBuffer(buffer), mCapacity(capacity)
{
    Clear();
}

void cCrashText::Clear()
{
    mLength = 0;
    if (mCapacity > 0)
        mBuffer[0] = 0;
}

cCrashText& cCrashText::AddCut(const char* text, size_t count)
{
    if (mCapacity == 0 || !text)
        return *this;
    // One byte stays free for the terminator: capacity 8 with length 5 takes at most 2 more
    // characters.
    for (size_t i = 0; i < count && text[i] && mLength + 1 < mCapacity; ++i)
        mBuffer[mLength++] = text[i];
    mBuffer[mLength] = 0;
    return *this;
}

cCrashText& cCrashText::Add(const char* text)
{
    return AddCut(text, SIZE_MAX);
}

cCrashText& cCrashText::AddHex(uint64_t value, int digits)
{
    char tmp[17];
    int n = 0;
    do {
        tmp[n++] = "0123456789ABCDEF"[value & 0xf];
        value >>= 4;
    } while (value != 0 && n < 16);
    char out[40];
    int len = 0;
    // Zero padding up to `digits`, capped at 20 characters; 0x1F with 4 digits gives "001F".
    for (int i = n; i < digits && len < 20; ++i)
        out[len++] = '0';
    while (n > 0)
        out[len++] = tmp[--n];
    out[len] = 0;
    return Add(out);
}

cCrashText& cCrashText::AddDec(int64_t value, int digits)
{
    char tmp[24];
    int n = 0;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also handles INT64_MIN; -5 with 3 digits gives "-005", the
    // sign counting toward the padding cap of 20.
    uint64_t v = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        tmp[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    char out[48];
    int len = 0;
    if (negative)
        out[len++] = '-';
    for (int i = n; i < digits && len < 20; ++i)
        out[len++] = '0';
    while (n > 0)
        out[len++] = tmp[--n];
    out[len] = 0;
    return Add(out);
}

/*
 * Keeps a stream's bytes in a cByteBuffer, with mSize as the readable length and mPosition kept
 * within 0..mSize after every call. Write and CopyFrom grow the size through SetSize when they run
 * past the end. Read stops at mSize. SetSize only allocates when the capacity is too small, so
 * shrinking keeps the buffer.
 */
#include "cMemoryStream.h"

#include <algorithm>
#include <cstring>

cMemoryStream::cMemoryStream(const void* data, uint32_t size)
{
    Write(data, size);
    // Write leaves the position at the end, so rewinding lets the copy be read from the start.
    mPosition = 0;
}

int64_t cMemoryStream::LoadFrom(cStream& source)
{
    // The source size is cut to 32 bits, matching the stream's size limit.
    uint32_t size = static_cast<uint32_t>(source.GetSize());
    source.Seek(0, Begin);
    mPosition = 0;
    SetSize(size);
    // An empty source reads nothing, so a zero size never touches the buffer.
    uint32_t got = size ? source.Read(mBuffer.Data(), size) : 0;
    if (got < size)
        mSize = got; // a source shorter than it claimed: keep what arrived
    mPosition = 0;
    return 0;
}

void cMemoryStream::SetSize(uint64_t size)
{
    uint32_t n = static_cast<uint32_t>(size);
    // Storage is reserved only when the new size exceeds the capacity, or when nonzero bytes have
    // no storage yet. Shrinking just lowers mSize.
    if (n > mBuffer.Capacity() || (n > 0 && !mBuffer.Data()))
        mBuffer.Reserve(n);
    mSize = n;
    mPosition = std::min(mPosition, mSize);
}

void cMemoryStream::Reserve(uint32_t n)
{
    mBuffer.Reserve(n);
    mPosition = std::min(mPosition, mSize);
}

uint32_t cMemoryStream::Read(void* buffer, uint32_t count)
{
    if (mPosition >= mSize || !mBuffer.Data())
        return 0;
    count = std::min(count, mSize - mPosition);
    std::memcpy(buffer, mBuffer.Data() + mPosition, count);
    mPosition += count;
    return count;
}

uint32_t cMemoryStream::Write(const void* buffer, uint32_t count)
{
    if (count == 0)
        return 0;
    // mPosition never exceeds mSize, so this subtraction cannot underflow. For example, size 10,
    // position 8 and a 5-byte write grow the size to 13.
    if (mSize - mPosition < count)
        SetSize(static_cast<uint64_t>(mPosition) + count);
    std::memcpy(mBuffer.Data() + mPosition, buffer, count);
    mPosition += count;
    return count;
}

int64_t cMemoryStream::Seek(int64_t offset, int origin)
{
    int64_t base;
    switch (origin) {
    case Begin: base = 0; break;
    case Current: base = mPosition; break;
    case End: base = mSize; break;
    default: return mPosition;
    }
    // The target is cut to 32 bits and read as signed, and negatives clamp to 0. With size 10,
    // Seek(-3, End) gives 7 and Seek(5, End) gives 10.
    int32_t pos = static_cast<int32_t>(static_cast<uint32_t>(base + offset));
    if (pos < 0)
        pos = 0;
    mPosition = std::min(static_cast<uint32_t>(pos), mSize);
    return mPosition;
}

void cMemoryStream::CopyFrom(cStream& source, uint64_t count)
{
    uint64_t n;
    // kAll copies the whole source from its start. Other counts copy from the source's current
    // position, limited to what remains.
    if (count == kAll) {
        n = source.GetSize();
        source.Seek(0, Begin);
    } else {
        n = std::min(count, source.Remaining());
    }
    if (n == 0)
        return;
    uint32_t want = static_cast<uint32_t>(n);
    uint32_t oldSize = mSize;
    if (mSize - mPosition < want)
        SetSize(static_cast<uint64_t>(mPosition) + want);
    uint32_t got = source.Read(mBuffer.Data() + mPosition, want);
    mPosition += got;
    if (got < want)
        mSize = std::max(oldSize, mPosition); // never expose bytes that were not read
}

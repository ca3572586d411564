#pragma once
#include "cMemoryStream.h"
#include "state/cSaveDamaged.h"

// Thrown by cCheckedMemoryStream when a read asks for more than is left.
class cStreamUnderflow : public cSaveDamaged
{
public:
    cStreamUnderflow() : cSaveDamaged("read past the end of the stream") {}
};

// A memory stream whose reads are all-or-nothing: a read that cannot be
// satisfied whole throws, so a short save file stops its reader at once
// instead of leaving half-filled values behind.
class cCheckedMemoryStream : public cMemoryStream
{
public:
    using cMemoryStream::cMemoryStream;
    cCheckedMemoryStream() = default;

    uint32_t Read(void* buffer, uint32_t count) override;
};

#pragma once
#include <cstdint>

#include "cScopedLock.h"
#include "cStream.h"

// The view of a resource entry's stream handed to decoders. The source may
// be shared with other readers of the same pack: each read holds the
// entry's lock around its seek-and-read pair. Copyable (each decoder keeps
// its own copy).
class cSoundStreamWindow : public cStream
{
public:
    cSoundStreamWindow() = default;
    cSoundStreamWindow(cStream* source, cCriticalSection* lock, int32_t base, int32_t size)
        : mSource(source), mLock(lock), mBase(base), mSize(size < 0 ? 0 : size)
    {
    }
    cSoundStreamWindow(const cSoundStreamWindow&) = default;
    cSoundStreamWindow& operator=(const cSoundStreamWindow&) = default;

    bool IsEnd() override { return mPosition >= mSize; }
    uint64_t GetSize() override { return uint64_t(mSize); }
    void SetSize(uint64_t) override {}
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void*, uint32_t) override { return 0; }
    // Clamped to 0..size; returns the new position.
    int64_t Seek(int64_t offset, int origin) override;

    int32_t Tell() const { return mPosition; }
    int32_t Size() const { return mSize; }
    // Cuts the window (decoders end it at the end of their data).
    void SetWindowSize(int32_t size) { mSize = size < 0 ? 0 : size; }

private:
    cStream* mSource = nullptr;
    cCriticalSection* mLock = nullptr;
    int32_t mBase = 0;
    int32_t mSize = 0;
    int32_t mPosition = 0;
};

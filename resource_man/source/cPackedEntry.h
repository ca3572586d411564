#pragma once
#include <memory>

#include "cPackStream.h"
#include "cResource.h"

// One record of a pack: a window of the container's shared pack stream.
class cPackedEntry : public cResourceEntry
{
public:
    // `pack` keeps the stream and lock the window reads alive.
    cPackedEntry(const cPackStream& window, std::shared_ptr<void> pack) : mStream(window), mPack(std::move(pack)) {}

    cCriticalSection* GetLock() override { return mStream.GetLock(); }
    cStream* OpenStream() override { return &mStream; }
    bool ReadAll(cMemoryStream& out) override;

private:
    cPackStream mStream;
    std::shared_ptr<void> mPack;
};

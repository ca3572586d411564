#pragma once
#include "cPackStream.h"
#include "cResource.h"

// One record of a pack: a window of the container's shared pack stream.
class cPackedEntry : public cResourceEntry
{
public:
    explicit cPackedEntry(const cPackStream& window) : mStream(window) {}

    cCriticalSection* GetLock() override { return mStream.GetLock(); }
    cStream* OpenStream() override { return &mStream; }
    bool ReadAll(cMemoryStream& out) override;

private:
    cPackStream mStream;
};

#pragma once
#include <memory>

namespace plat {

// Keeps the calling thread on one core while the object lives, then gives
// it back the cores it had: figures of one core on a machine busy with
// other work (benchmarks). The core is the one the thread runs on when
// made; Core() is -1 if the system would not pin it.
class PinnedToOneCore
{
public:
    PinnedToOneCore();
    ~PinnedToOneCore();
    PinnedToOneCore(const PinnedToOneCore&) = delete;
    PinnedToOneCore& operator=(const PinnedToOneCore&) = delete;

    int Core() const { return mCore; }

private:
    struct Saved;
    std::unique_ptr<Saved> mSaved;
    int mCore = -1;
};

} // namespace plat

#pragma once
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "state/cScriptFunctionSet.h"

// Script calls made off the game thread that wait for the game thread's
// next frame. A call keeps a copy of its arguments (each read as a script
// function reads it: nil and false as nil, anything else as its text) and
// runs later on a scratch script state, so it gives no results.
class cDeferredScriptCalls
{
public:
    using Args = std::vector<std::optional<std::string>>;

    // Any thread.
    void Post(std::string name, cScriptFunctionSet::Function function, Args args);
    // The game thread: runs what was posted before this call, in order.
    void RunPending();
    size_t Pending() const;

private:
    struct Call
    {
        std::string name;
        cScriptFunctionSet::Function function;
        Args args;
    };
    mutable std::mutex mLock;
    std::deque<Call> mCalls;
};

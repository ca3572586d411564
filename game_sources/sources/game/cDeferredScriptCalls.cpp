/*
 * Queues script calls posted from any thread under a mutex. RunPending swaps the queue out under
 * the lock and replays each call on a fresh script state that holds its copied arguments.
 */
#include "game/cDeferredScriptCalls.h"

#include "cMemoryStream.h"
#include "cName.h"
#include "cScriptCall.h"
#include "cScriptState.h"

void cDeferredScriptCalls::Post(std::string name, cScriptFunctionSet::Function function, Args args)
{
    std::lock_guard<std::mutex> lock(mLock);
    mCalls.push_back({std::move(name), std::move(function), std::move(args)});
}

size_t cDeferredScriptCalls::Pending() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mCalls.size();
}

void cDeferredScriptCalls::RunPending()
{
    std::deque<Call> calls;
    {
        std::lock_guard<std::mutex> lock(mLock);
        // The functions run outside the lock, so a call posted while they run, even by one of
        // them, waits for the next RunPending.
        calls.swap(mCalls);
    }
    for (Call& deferred : calls) {
        static const cMemoryStream empty;
        cScriptState state(cName(deferred.name), empty);
        for (const auto& arg : deferred.args) {
            // An absent argument is pushed as nil, which keeps the positions of the arguments
            // after it.
            if (arg)
                state.PushString(*arg);
            else
                state.PushNil();
        }
        cScriptCall call;
        call.state = &state;
        deferred.function(&call);
    }
}

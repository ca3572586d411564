/*
 * Each Return pushes one value onto the call's script state and adds one to the call's result
 * count, so the count always matches what was pushed. Every thread counts as the game thread until
 * MarkGameThread records one. After that, AllowScriptCallHere lets only that thread through and
 * reports and refuses the rest.
 */
#include "state/ScriptArgs.h"

#include <atomic>
#include <mutex>

#include "ErrorReport.h"
#include "PlatThread.h"
#include "state/GameReportSites.h"

void cScriptArgs::ReturnBool(bool value)
{
    mCall->state->PushBool(value);
    ++mCall->results;
}

void cScriptArgs::ReturnInt(int32_t value)
{
    mCall->state->PushInt(value);
    ++mCall->results;
}

void cScriptArgs::ReturnFloat(float value)
{
    mCall->state->PushFloat(value);
    ++mCall->results;
}

void cScriptArgs::ReturnText(std::string_view text)
{
    mCall->state->PushString(text);
    ++mCall->results;
}

namespace {

std::atomic<bool> gThreadMarked{false};
std::mutex gThreadLock;
plat::ThreadId gGameThread;

} // namespace

void MarkGameThread()
{
    std::lock_guard<std::mutex> lock(gThreadLock);
    // A second call moves the mark to the calling thread.
    gGameThread = plat::CurrentThreadId();
    gThreadMarked = true;
}

bool IsGameThread()
{
    // The unlocked atomic read lets every call made before marking skip the lock.
    if (!gThreadMarked)
        return true;
    std::lock_guard<std::mutex> lock(gThreadLock);
    return gGameThread == plat::CurrentThreadId();
}

bool AllowScriptCallHere(std::string_view function)
{
    if (IsGameThread())
        return true;
    std::string name(function);
    ENGINE_REPORT(REPORT_ERROR, kSiteScriptOffThread, "Script function '%s' called off the game thread; refused\n",
                  name.c_str());
    return false;
}

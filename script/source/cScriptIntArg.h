/*
 * A queued integer argument: it holds its value until Call pushes it onto the state's stack.
 */
#pragma once
#include <cstdint>

#include "cScriptArg.h"
#include "cScriptState.h"

class cScriptIntArg : public cScriptArg
{
public:
    explicit cScriptIntArg(int32_t value) : mValue(value) {}
    void Push(cScriptState& state) override { state.PushInt(mValue); }

private:
    int32_t mValue;
};

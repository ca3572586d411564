/*
 * A queued script argument that holds its text and pushes it onto a state's stack as a Lua string.
 */
#pragma once
#include <string>

#include "cScriptArg.h"
#include "cScriptState.h"

class cScriptStringArg : public cScriptArg
{
public:
    explicit cScriptStringArg(std::string text) : mText(std::move(text)) {}
    void Push(cScriptState& state) override { state.PushString(mText); }

private:
    std::string mText;
};

#pragma once

class cScriptState;

// An argument waiting in a state's queue for the next call.
class cScriptArg
{
public:
    virtual ~cScriptArg() = default;
    virtual void Push(cScriptState& state) = 0;
};

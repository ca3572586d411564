#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "cScriptCall.h"
#include "cScriptState.h"

class cScriptObject;

// How every game script function reads its arguments and gives its results.
// Arguments are read by position from 1, with no check of count or kind:
// a boolean is false only for nil and false (0 and every text are true); an
// integer is the nearest one, numeric text converted, anything else 0; a
// real is the number as a float, else 0; a text is the text, a number as
// text, else empty. A missing argument reads as nil. Results are pushed and
// counted; a boolean result is the number 1 or 0, never a Lua boolean.
class cScriptArgs
{
public:
    explicit cScriptArgs(cScriptCall* call) : mCall(call) {}

    int Count() const { return mCall->state->GetTop(); }
    bool Bool(int index) const { return mCall->state->GetBool(index); }
    int32_t Int(int index) const { return mCall->state->GetInt(index); }
    float Float(int index) const { return mCall->state->GetFloat(index); }
    std::string Text(int index) const { return mCall->state->GetString(index); }

    void ReturnBool(bool value);
    void ReturnInt(int32_t value);
    void ReturnFloat(float value);
    void ReturnText(std::string_view text);

    cScriptState& State() const { return *mCall->state; }

private:
    cScriptCall* mCall;
};

// The thread the game runs its frames and scripts on: the one that built the
// game object (any thread until then).
void MarkGameThread();
bool IsGameThread();
// Functions that change the scene, sound or game flow call this first: off
// the game thread the call is refused, with a report naming the function.
bool AllowScriptCallHere(std::string_view function);

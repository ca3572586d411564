#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

struct cScriptCall;

// The script functions one area of the game offers, by script name. Each
// area adds its own; the game object registers them with the script server
// from its one ordered table, which also says on which threads each may run.
class cScriptFunctionSet
{
public:
    using Function = std::function<void(cScriptCall*)>;

    // A second function of the same name replaces the first.
    void Add(std::string_view name, Function function);
    // Null when no area offers the name.
    const Function* Find(std::string_view name) const;
    size_t Size() const { return mFunctions.size(); }

private:
    std::map<std::string, Function, std::less<>> mFunctions;
};

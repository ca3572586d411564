#pragma once
#include <cstdint>

// What the background loaders need of a loading window: the game's windows
// implement it (show states 0 hidden, 1 appearing, 2 shown, 3 disappearing).
class cLoadingWindow
{
public:
    virtual ~cLoadingWindow() = default;
    virtual bool IsWindowVisible() const = 0;
    virtual int32_t GetShowState() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

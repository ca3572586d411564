#pragma once
#include <cstdint>

class cGameObject;

// What the brick-breaker window asks of the search it plays for and of the
// panel that search stands in; the search hands it in with the creator's
// call. Without a search in play each does nothing or answers 0 or false.
class iBrickBreakerSearch
{
public:
    virtual ~iBrickBreakerSearch() = default;

    // Entries of the list being played.
    virtual int32_t ListedCount() const = 0;
    // A freed flower is a find; the page ends here when that empties the
    // list, since the search does not step while the game runs.
    virtual void FlowerFreed() = 0;
    // The mouse is over the panel the list stands in, or over its switches.
    virtual bool IsMouseOverPanel() const = 0;
};

// What the hidden-object search needs of the brick-breaker window that can
// stand in for a list. The window itself is built elsewhere and registers
// its creator here; without one the switch still toggles the panel and the
// location but opens no game.
class cBrickBreaker
{
public:
    using Creator = cBrickBreaker* (*)(cGameObject* parent, iBrickBreakerSearch& search);

    virtual ~cBrickBreaker() = default;
    virtual bool IsStopped() const = 0;
    virtual void Resume() = 0;
    // Pauses the game and hides it; the window stays.
    virtual void Stop() = 0;
    // Hides the window for good; it deletes itself.
    virtual void Close() = 0;
    virtual void OnListItemFound() = 0;
    virtual void ShowHelp() = 0;

    static void SetCreator(Creator creator);
    static Creator GetCreator();
};

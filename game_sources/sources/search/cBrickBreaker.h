#pragma once

class cGameObject;

// What the hidden-object search needs of the brick-breaker window that can
// stand in for a list. The window itself is built elsewhere and registers
// its creator here; without one the switch still toggles the panel and the
// location but opens no game. A freed flower is a find: the window calls
// cIspyManager::FoundByArcanoid and, when that empties the list,
// cIspyManager::NextPage itself, since the search does not step while the
// game runs.
class cBrickBreaker
{
public:
    using Creator = cBrickBreaker* (*)(cGameObject* parent);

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

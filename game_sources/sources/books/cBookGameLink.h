#pragma once
#include <functional>
#include <string>

// What the book windows (diary, global map, strategy guide) ask of the game.
// The game fills the hooks when it starts; an empty hook acts as a game with
// no location and no diary holder, so the books also run on their own.
struct cBookGameLink
{
    std::function<std::string()> currentLocationName; // the current main location, "" when none
    std::function<void()> openDiary;                  // the game's diary holder shows the diary

    std::string CurrentLocationName() const { return currentLocationName ? currentLocationName() : std::string(); }
    void OpenDiary() const
    {
        if (openDiary)
            openDiary();
    }
};

// The process-wide link (created on first use).
cBookGameLink& BookGameLink();

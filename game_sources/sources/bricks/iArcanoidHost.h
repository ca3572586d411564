#pragma once

// What the brick-breaker's window asks of the game beyond the search and the
// panel it stands in: the game hands it in with the window's creator.
class iArcanoidHost
{
public:
    virtual ~iArcanoidHost() = default;

    // The in-game menu is over the game: the brick-breaker stands still.
    virtual bool IsGameMenuOpen() const = 0;
};

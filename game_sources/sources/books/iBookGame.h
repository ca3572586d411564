#pragma once

// What the books ask of the game besides the questions of iGamePlay: the
// diary's script functions open the diary through it. The game answers it
// and hands it in.
class iBookGame
{
public:
    virtual ~iBookGame() = default;

    // The game's diary holder shows the diary.
    virtual void OpenDiary() = 0;
};

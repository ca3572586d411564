#pragma once

// What the books ask of the game besides the questions of iGamePlay: the
// diary's script functions open the diary through it. The game answers it
// and hands it in; cNoGameBooks answers for books that run alone (no diary
// holder).
class iBookGame
{
public:
    virtual ~iBookGame() = default;

    // The game's diary holder shows the diary.
    virtual void OpenDiary() = 0;
};

class cNoGameBooks : public iBookGame
{
public:
    void OpenDiary() override {}
};

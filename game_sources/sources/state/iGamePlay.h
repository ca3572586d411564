#pragma once
#include <string>

#include "state/cPortSlot.h"

class cGameObject;

// The questions every area asks of the game being played: where the player
// is, a one-shot game event, whether the player may act. The game answers
// them once; with none set an area runs alone (no location, no events, the
// player always free), as in its unit tests and the tools.
class iGamePlay
{
public:
    virtual ~iGamePlay() = default;

    // The current main location; null without one.
    virtual cGameObject* CurrentLocation() const = 0;
    virtual void FireEvent(const std::string& event) = 0;
    // No movie, comics page, blocking dialogue or running brick-breaker.
    virtual bool IsInputFree() const = 0;
};

// The answer of no game.
class cNoGamePlay : public iGamePlay
{
public:
    cGameObject* CurrentLocation() const override { return nullptr; }
    void FireEvent(const std::string&) override {}
    bool IsInputFree() const override { return true; }
};

// The answer of no game, for an area built to run alone.
iGamePlay& NoGamePlay();

// Process-wide: script functions and windows built from content by name ask
// it, and nothing builds them that could hand it in.
cPortSlot<iGamePlay>& GamePlaySlot();
// The one set, else the answer of no game.
inline iGamePlay& GamePlay()
{
    return GamePlaySlot().Get();
}

#pragma once
#include <cstdint>

#include "bricks/ArcanoidTypes.h"

namespace arcanoid {

// What the brick-breaker's rules tell the outside: the window turns these
// into scene objects, animations and sounds; tests record them.
class iArcanoidEvents
{
public:
    virtual ~iArcanoidEvents() = default;
    virtual void PlaySound(int id, bool loop) = 0;
    virtual void StopSound(int id) = 0;
    virtual bool IsSoundPlaying(int id) const = 0;
    // The object's animation starts; the window answers with
    // cArcanoidGame::AnimationFinished when it has run out.
    virtual void PlayAnimation(sObjectRef object, eAnim anim) = 0;
    virtual void StopAnimations(sObjectRef object) = 0;
    // A brick, ball or bonus now exists (its data is the game's to read) or
    // is gone for good.
    virtual void ObjectSpawned(sObjectRef object) = 0;
    virtual void ObjectRemoved(sObjectRef object) = 0;
    virtual void FlowerFreed(uint64_t brickKey) = 0;
    virtual void BrickBroken(uint64_t brickKey) = 0;
    virtual void OpenHelp() = 0;
};

} // namespace arcanoid

/*
 * Maps the brick-breaker's enums to the animation, object and scene resource names that cArcanoid
 * looks up. None, and any value the switches do not list, give "".
 */
#include "bricks/ArcanoidTypes.h"

namespace arcanoid {

const char* AnimName(eAnim a)
{
    switch (a) {
    // cArcanoid turns this into a cName, so None names an empty animation.
    case eAnim::None: return "";
    case eAnim::Destroy: return "destroy";
    case eAnim::Hit: return "hit";
    case eAnim::Damaged: return "damaged";
    case eAnim::Chain: return "chain";
    case eAnim::Clock: return "clock";
    case eAnim::Burn: return "burn";
    case eAnim::Main: return "main";
    case eAnim::Catch: return "catch";
    case eAnim::Throw: return "throw";
    case eAnim::Catched: return "catched";
    case eAnim::Throwed: return "throwed";
    case eAnim::Fade: return "fade";
    case eAnim::Red: return "red";
    case eAnim::Normal: return "normal";
    case eAnim::Big: return "big";
    case eAnim::Small: return "small";
    case eAnim::Up: return "up";
    case eAnim::Appear: return "appear";
    case eAnim::Fall: return "fall";
    case eAnim::Sun: return "sun";
    }
    return "";
}

const char* BrickObjectName(eBrickKind k)
{
    switch (k) {
    // The object name and the resource name differ for Plain, Bomb and Portal: a Bomb brick's
    // object is called "explode" but loads the "bomb" scene.
    case eBrickKind::Plain: return "brick";
    case eBrickKind::Flower: return "flower";
    case eBrickKind::Stone: return "stone";
    case eBrickKind::Timer: return "timer";
    case eBrickKind::Bomb: return "explode";
    case eBrickKind::Portal: return "portal";
    }
    return "";
}

const char* BrickResourceName(eBrickKind k)
{
    // These resource names are among the scenes cArcanoid preloads in its constructor.
    switch (k) {
    case eBrickKind::Plain: return "bat";
    case eBrickKind::Flower: return "flower";
    case eBrickKind::Stone: return "stone";
    case eBrickKind::Timer: return "timer";
    case eBrickKind::Bomb: return "bomb";
    case eBrickKind::Portal: return "voronka";
    }
    return "";
}

} // namespace arcanoid

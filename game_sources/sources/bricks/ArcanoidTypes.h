#pragma once
#include <cstdint>

// Names the brick-breaker's rules hand to whoever shows them.
namespace arcanoid {

// Every object of the game has a key of its kind that is never reused, so a
// new object can never be taken for one that is gone.
enum class eObjectKind : uint8_t { Brick, Ball, Bonus, Paddle, BackWall, Sun };

struct sObjectRef
{
    eObjectKind kind = eObjectKind::Brick;
    uint64_t key = 0;
    friend bool operator==(const sObjectRef&, const sObjectRef&) = default;
};

enum class eAnim : uint8_t {
    None, Destroy, Hit, Damaged, Chain, Clock, Burn, Main, Catch, Throw, Catched, Throwed,
    Fade, Red, Normal, Big, Small, Up, Appear, Fall, Sun
};
const char* AnimName(eAnim a);

enum class eBrickKind : uint8_t { Plain, Flower, Stone, Timer, Bomb, Portal };
const char* BrickObjectName(eBrickKind k);   // "brick", "flower", ...
const char* BrickResourceName(eBrickKind k); // "bat", "flower", ...

enum class eBonusKind : uint8_t { DoubleBall = 0, BackWall = 1, FireBall = 2, IncPlatform = 3 };

// Ids of the game's sound table.
enum : int {
    kSoundBounce = 1, kSoundBreak = 2, kSoundBrickHit = 3, kSoundFlower = 4, kSoundChainHit = 5,
    kSoundBonus = 6, kSoundTimer = 7, kSoundWide = 8, kSoundNarrow = 9, kSoundPortalTake = 10,
    kSoundPortalGive = 11, kSoundPortalBreak = 12, kSoundBombBurn = 13, kSoundBombExplode = 14
};

// Game states.
enum : int32_t {
    kGameReady = 0, kGameHelpWait = 1, kGamePlaying = 2, kGameWaveChange = 3, kGameStopped = 4,
    kGameSettingUp = 5
};

// Field states.
enum : int32_t {
    kFieldEmpty = 1, kFieldBuilt = 2, kFieldDropping = 3, kFieldActive = 4, kFieldPaused = 5
};

// Ball states.
enum : int32_t { kBallNormal = 1, kBallFire = 2, kBallHeld = 3 };

} // namespace arcanoid

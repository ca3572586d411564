#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "bricks/ArcanoidGeometry.h"
#include "bricks/ArcanoidTypes.h"
#include "bricks/cArcanoidBacking.h"
#include "bricks/cArcanoidBallModel.h"
#include "bricks/cArcanoidBonusModel.h"
#include "bricks/cArcanoidBonusTable.h"
#include "bricks/cArcanoidBrickField.h"
#include "bricks/cArcanoidPaddle.h"

struct cIspyRecord;

namespace arcanoid {

class iArcanoidEvents;
class iArcanoidList;
class iArcanoidRandom;

// The brick-breaker's rules without a scene: game states, launches, balls,
// the paddle, the back wall, the field and the bonuses. The window holds
// one, feeds it frame times, the mouse and finished animations, and shows
// what it reports.
class cArcanoidGame
{
public:
    // What the window measures of its scene before the game starts.
    struct sSetup
    {
        sScreen screen;
        sVec2 ballPlace{512.0f, 80.0f};
        float ballRadius = 12.0f;
        float bonusRadius = 20.0f;
        float fieldDepth = 0.0f;
        float paddleHalfWidth = 60.0f;
        float paddleHalfHeight = 10.0f;
        sVec2 paddlePosition{512.0f, 60.0f};
        bool hasBackWall = true;
        float wallHalfWidth = 512.0f;
        float wallHalfHeight = 8.0f;
        sVec2 wallPosition{512.0f, 45.0f};
        int32_t difficulty = -1;   // -1 not chosen, 0 easy, 1 medium, 2 hard
    };

    cArcanoidGame(iArcanoidEvents& events, iArcanoidRandom& random, iArcanoidList& list,
                  const sSetup& setup);
    ~cArcanoidGame();
    cArcanoidGame(const cArcanoidGame&) = delete;
    cArcanoidGame& operator=(const cArcanoidGame&) = delete;

    // The window's life.
    void Show(cIspyRecord& record, bool helpShown);
    void Resume();
    void Stop();
    void Hide();
    void Update(float dt);
    // A left release outside the panel while the window is shown.
    void Launch();
    void FollowMouse(float x) { m_paddle.FollowMouse(x); }
    void ShowHelp();
    void HelpClosed();
    void OnListItemFound();
    void AnimationFinished(sObjectRef object);

    // Services of the bricks, the bonuses and the field.
    void SetGameState(int32_t s);
    void PlaySound(int id, bool loop);
    void StopSound(int id);
    void PlayAnimation(sObjectRef object, eAnim anim);
    void StopAnimations(sObjectRef object);
    void SpawnBall(const sVec2* at);
    void CaptureBall(uint64_t ball, sVec2 point);
    void ReleaseBall(uint64_t ball);
    void AddHolder(uint64_t brick);
    void RemoveHolder(uint64_t brick);
    bool SpawnBonus(uint64_t brick);
    void ReleaseBonus(uint64_t brick);
    void OnFlowerFreed(uint64_t brick);
    void OnWaveCleared();
    void OnDropFinished();
    void DeleteBonuses();
    void BrickBroken(uint64_t brick);
    uint64_t NextKey() { return ++m_lastKey; }

    int32_t GameState() const { return m_state; }
    bool BonusesEnabled() const { return m_bonusesEnabled; }
    int32_t LaunchCount() const { return m_launchCount; }
    float WaitTimer() const { return m_waitTimer; }
    bool HelpOpen() const { return m_helpOpen; }
    const sScreen& Screen() const { return m_screen; }
    const sRectF& DrainRect() const { return m_drain; }
    cArcanoidPaddle& Paddle() { return m_paddle; }
    cArcanoidBacking& Backing() { return m_backing; }
    cArcanoidBrickField& Field() { return m_field; }
    const cArcanoidBonusTable& BonusTable() const { return m_table; }
    iArcanoidEvents& Events() { return m_events; }
    iArcanoidRandom& Random() { return m_random; }
    iArcanoidList& List() { return m_list; }

    const std::vector<std::unique_ptr<cArcanoidBallModel>>& Balls() const { return m_balls; }
    cArcanoidBallModel* Ball(uint64_t key);
    const std::vector<uint64_t>& HeldBalls() const { return m_held; }
    const std::vector<uint64_t>& Holders() const { return m_holders; }
    // Waiting or falling bonuses by the key of their brick.
    const std::map<uint64_t, uint64_t>& BonusByBrick() const { return m_bonusByBrick; }
    cArcanoidBonusModel* Bonus(uint64_t key);
    const std::map<uint64_t, std::unique_ptr<cArcanoidBonusModel>>& Bonuses() const { return m_bonuses; }
    void OnBonusCaught(cArcanoidBonusModel& bonus);

    // One ball's frame; public so a test can step one ball alone.
    void StepBall(cArcanoidBallModel& ball, float dt);

private:
    // Objects are freed only when the outermost call into the game returns:
    // a handler of a reported event may call back in (a freed flower that
    // ends the page hides the game) while a brick is still at work.
    class cEntry
    {
    public:
        explicit cEntry(cArcanoidGame& game) : m_game(game) { ++m_game.m_depth; }
        ~cEntry()
        {
            if (--m_game.m_depth == 0)
                m_game.Sweep();
        }
        cEntry(const cEntry&) = delete;
        cEntry& operator=(const cEntry&) = delete;

    private:
        cArcanoidGame& m_game;
    };

    void StepBallPiece(cArcanoidBallModel& ball, float dt);
    bool IsInDrain(cArcanoidBallModel& ball, sVec2 p);
    bool BounceOnWalls(cArcanoidBallModel& ball, sVec2& p);
    bool BounceOnPaddle(cArcanoidBallModel& ball, sVec2& p);
    void PaddleFire(cArcanoidBallModel& ball, bool top);
    void KillBalls();
    void DeleteBalls();
    void ReleaseHolders();
    void FadeBonuses();
    void StopSun();
    void Sweep();

    iArcanoidEvents& m_events;
    iArcanoidRandom& m_random;
    iArcanoidList& m_list;
    sSetup m_setup;
    int32_t m_state = kGameReady;
    bool m_bonusesEnabled = true;
    float m_waitTimer = 0.0f;
    int32_t m_launchCount = -1;
    bool m_helpOpen = false;
    sScreen m_screen;
    sRectF m_drain;
    cArcanoidPaddle m_paddle;
    cArcanoidBacking m_backing;
    cArcanoidBrickField m_field;
    cArcanoidBonusTable m_table;
    std::vector<std::unique_ptr<cArcanoidBallModel>> m_balls;
    std::vector<uint64_t> m_held;
    std::vector<uint64_t> m_holders;
    std::map<uint64_t, uint64_t> m_bonusByBrick;
    std::map<uint64_t, std::unique_ptr<cArcanoidBonusModel>> m_bonuses;
    uint64_t m_lastKey = 0;
    int m_depth = 0;
};

} // namespace arcanoid

/*
 * Runs one round of the brick mini-game. It owns the paddle, back wall, brick field, balls and
 * bonuses and moves them each frame. The window enters through Show, Resume, Stop, Hide, Launch,
 * Update, the help calls and AnimationFinished, most of them under a cEntry guard. Bricks call
 * back through PlaySound, CaptureBall, SpawnBonus and the holder calls. m_state decides what each
 * call may do, and SetGameState carries out the side effects of entering a state. Balls and
 * bonuses are only flagged deleted, which hides them from Ball and Bonus lookups, until Sweep
 * erases them and tells the window.
 */
#include "bricks/cArcanoidGame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bricks/iArcanoidEvents.h"
#include "bricks/iArcanoidList.h"
#include "bricks/iArcanoidRandom.h"
#include "state/cIspyRecord.h"

namespace arcanoid {

namespace {

// Seconds spent in help-wait before the help opens by itself.
constexpr float kHelpDelay = 0.8f;
// Time step in seconds at which a ball's path is tested against the bricks.
constexpr float kBrickStep = 0.006f;
// Longest time piece a ball moves in one go.
constexpr float kLongestPiece = 1.0f / 60.0f;
// Most balls a DoubleBall bonus caught during play may bring about.
constexpr size_t kMostBalls = 5;
// Speed at which released and fading bonuses fall.
constexpr float kBonusFallSpeed = -250.0f;
const sObjectRef kSun{eObjectKind::Sun, 0};
const sObjectRef kPaddleRef{eObjectKind::Paddle, 0};

sObjectRef BallRef(uint64_t key) { return {eObjectKind::Ball, key}; }
sObjectRef BonusRef(uint64_t key) { return {eObjectKind::Bonus, key}; }

} // namespace

cArcanoidGame::cArcanoidGame(iArcanoidEvents& events, iArcanoidRandom& random, iArcanoidList& list,
                             const sSetup& setup)
    : m_events(events), m_random(random), m_list(list), m_setup(setup), m_screen(setup.screen)
{
    const float left = static_cast<float>(m_screen.left);
    const float right = static_cast<float>(m_screen.right);
    // A ball whose next position falls strictly inside this band, 2 units wider than the screen on
    // each side and y between -50 and 50, is deleted.
    m_drain = {left - 2.0f, 50.0f, right + 2.0f, -50.0f};
    // Bonuses appear only at difficulty 0 or 1.
    m_bonusesEnabled = setup.difficulty < 2;
    m_paddle.Init(&m_events, setup.paddleHalfWidth, setup.paddleHalfHeight, setup.paddlePosition);
    m_backing.Init(&m_events, setup.hasBackWall, setup.wallHalfWidth, setup.wallHalfHeight, setup.wallPosition);
    // The field's origin sits 2 units in from the screen's left and top edges.
    m_field.Init(this, &m_list, left + 2.0f, static_cast<float>(m_screen.top) - 2.0f, setup.fieldDepth);
}

cArcanoidGame::~cArcanoidGame() = default;

// ---- the window's life ----

void cArcanoidGame::Show(cIspyRecord& record, bool helpShown)
{
    const cEntry entry(*this);
    // Setting up first means the SetGameState call below always sees a change and so runs its side
    // effects.
    m_state = kGameSettingUp;
    m_table.Build(record.bonuses);
    m_paddle.SetRange(0.0f, static_cast<float>(m_screen.right));
    m_field.BuildLevel(record);
    SetGameState(helpShown ? kGameReady : kGameHelpWait);
    m_field.Resume();
}

void cArcanoidGame::Resume()
{
    const cEntry entry(*this);
    // Resume acts only from the stopped state.
    if (m_state != kGameStopped)
        return;
    m_field.Resume();
    SetGameState(kGameReady);
}

void cArcanoidGame::Stop()
{
    const cEntry entry(*this);
    if (m_state == kGameStopped)
        return;
    // When stopping, balls in play are deleted. During a wave change the waiting bonuses are
    // deleted instead; falling bonuses stay.
    if (m_state == kGamePlaying)
        DeleteBalls();
    else if (m_state == kGameWaveChange)
        DeleteBonuses();
    m_field.Pause();
    m_state = kGameStopped;
}

void cArcanoidGame::Hide()
{
    const cEntry entry(*this);
    // Going to ready first resets launch count, seed, sun and paddle fire before everything is
    // cleared.
    SetGameState(kGameReady);
    DeleteBalls();
    DeleteBonuses();
    // Falling bonuses go with the window too.
    for (auto& [key, b] : m_bonuses)
        b->deleted = true;
    m_field.Clear();
}

void cArcanoidGame::SetGameState(int32_t s)
{
    // Re-entering the current state runs no side effects.
    if (s == m_state)
        return;
    switch (s) {
    case kGameReady:
        // Never 0: a launch always sends a ball.
        if (m_launchCount < 1)
            m_launchCount = 1;
        m_random.Reseed();
        // The window follows "sun" with "main".
        m_events.PlayAnimation(kSun, eAnim::Sun);
        m_paddle.SetFire(false);
        break;
    case kGameHelpWait:
        // Waiting for help fades any balls and arms the auto-open timer.
        KillBalls();
        m_waitTimer = kHelpDelay;
        break;
    case kGamePlaying:
        // -1 marks the launch count as spent; entering ready raises it back to at least 1.
        m_launchCount = -1;
        StopSun();
        break;
    case kGameWaveChange:
        // A wave change fades balls and waiting bonuses and sets the next launch to one ball.
        m_launchCount = 1;
        StopSun();
        KillBalls();
        FadeBonuses();
        break;
    default: break;
    }
    m_state = s;
}

void cArcanoidGame::StopSun()
{
    m_events.StopAnimations(kSun);
}

void cArcanoidGame::Update(float dt)
{
    const cEntry entry(*this);
    // Balls are stepped from a snapshot of keys and looked up again each time, so one deleted
    // earlier in the loop is skipped.
    std::vector<uint64_t> keys;
    keys.reserve(m_balls.size());
    for (const auto& b : m_balls)
        keys.push_back(b->key);
    for (uint64_t key : keys)
        if (cArcanoidBallModel* b = Ball(key))
            StepBall(*b, dt);
    m_field.UpdateBricks(dt);

    keys.clear();
    for (const auto& [key, b] : m_bonuses)
        keys.push_back(key);
    for (uint64_t key : keys) {
        cArcanoidBonusModel* b = Bonus(key);
        if (!b)
            continue;
        // Gone bonuses are deleted once Destroy ends, waiting ones stay on their brick, and fading
        // ones keep falling until the fade ends.
        switch (b->state) {
        case cArcanoidBonusModel::kGone:
            if (!b->animPlaying)
                b->deleted = true;
            continue;
        case cArcanoidBonusModel::kWaiting: continue;
        case cArcanoidBonusModel::kFading:
            if (!b->animPlaying) {
                b->deleted = true;
                continue;
            }
            break;
        default: break;
        }
        const sVec2 p{b->position.x + b->velocity.x * dt, b->position.y + b->velocity.y * dt};
        // Only falling bonuses can be caught; fading ones pass through the paddle.
        if (b->state == cArcanoidBonusModel::kFalling && b->IsCaught(p, m_paddle)) {
            b->state = cArcanoidBonusModel::kGone;
            b->anim = eAnim::Destroy;
            b->animPlaying = true;
            OnBonusCaught(*b);
            m_events.PlayAnimation(BonusRef(key), eAnim::Destroy);
            continue;
        }
        b->position = p;
        // A bonus that drops below y 0 is lost and plays its Destroy animation.
        if (p.y < 0.0f) {
            b->state = cArcanoidBonusModel::kGone;
            b->anim = eAnim::Destroy;
            b->animPlaying = true;
            m_events.PlayAnimation(BonusRef(key), eAnim::Destroy);
        }
    }

    // The help timer stands still while the help is open.
    if (m_state == kGameHelpWait && !m_helpOpen) {
        m_waitTimer -= dt;
        if (m_waitTimer < 0.0f)
            ShowHelp();
    }
    // The back wall moves on only during play.
    if (m_state == kGamePlaying)
        m_backing.Update(dt);
    m_field.Update(dt);
    m_paddle.Update(dt);
}

void cArcanoidGame::Launch()
{
    const cEntry entry(*this);
    // A launch needs the ready state and no ball left on screen.
    if (m_state != kGameReady || !m_balls.empty())
        return;
    // A spent count of -1 or 0 still sends one ball. One DoubleBall caught between launches raises
    // 1 to 2.
    const int32_t count = std::max<int32_t>(1, m_launchCount);
    for (int32_t i = 0; i < count; ++i)
        SpawnBall(nullptr);
    m_launchCount = -1;
    // Changes the state directly; the count is already spent, so only the sun needs stopping.
    if (m_state != kGamePlaying) {
        StopSun();
        m_state = kGamePlaying;
    }
}

void cArcanoidGame::ShowHelp()
{
    const cEntry entry(*this);
    if (m_helpOpen)
        return;
    // When opened from another state, help fades balls and switches to help-wait first. The timer
    // is then zeroed because the help is opening now.
    if (m_state != kGameHelpWait) {
        KillBalls();
        m_waitTimer = kHelpDelay;
        m_state = kGameHelpWait;
    }
    m_waitTimer = 0.0f;
    m_helpOpen = true;
    m_events.OpenHelp();
}

void cArcanoidGame::HelpClosed()
{
    const cEntry entry(*this);
    m_helpOpen = false;
    // Closing the help always leads to the ready state.
    SetGameState(kGameReady);
}

void cArcanoidGame::OnListItemFound()
{
    const cEntry entry(*this);
    // A found item drops a flower only while the game is stopped.
    if (m_state == kGameStopped)
        m_field.DropFlower();
}

void cArcanoidGame::AnimationFinished(sObjectRef object)
{
    switch (object.kind) {
    case eObjectKind::Brick:
        // Lookups skip deleted objects, so a late report for a swept object is ignored.
        if (cArcanoidBrickModel* b = m_field.Brick(object.key))
            b->AnimationFinished();
        break;
    case eObjectKind::Ball:
        if (cArcanoidBallModel* b = Ball(object.key))
            b->animPlaying = false;
        break;
    case eObjectKind::Bonus:
        if (cArcanoidBonusModel* b = Bonus(object.key))
            b->animPlaying = false;
        break;
    case eObjectKind::Paddle: m_paddle.ResizeFinished(); break;
    case eObjectKind::BackWall: m_backing.AnimationFinished(); break;
    case eObjectKind::Sun: break;
    }
}

// ---- sounds and animations ----

void cArcanoidGame::PlaySound(int id, bool loop)
{
    // No sound plays while stopped. A break or bomb sound is skipped while a bomb explosion sound
    // is still playing, so chain blasts do not stack.
    if (m_state == kGameStopped)
        return;
    if ((id == kSoundBreak || id == kSoundBombExplode) && m_events.IsSoundPlaying(kSoundBombExplode))
        return;
    m_events.PlaySound(id, loop);
}

void cArcanoidGame::StopSound(int id)
{
    m_events.StopSound(id);
}

void cArcanoidGame::PlayAnimation(sObjectRef object, eAnim anim)
{
    m_events.PlayAnimation(object, anim);
}

void cArcanoidGame::StopAnimations(sObjectRef object)
{
    m_events.StopAnimations(object);
}

void cArcanoidGame::BrickBroken(uint64_t brick)
{
    m_events.BrickBroken(brick);
}

// ---- balls ----

cArcanoidBallModel* cArcanoidGame::Ball(uint64_t key)
{
    for (auto& b : m_balls)
        if (b->key == key && !b->deleted)
            return b.get();
    return nullptr;
}

void cArcanoidGame::SpawnBall(const sVec2* at)
{
    auto ball = std::make_unique<cArcanoidBallModel>();
    ball->key = NextKey();
    // r is 0..32767, giving |x| from 0.8 to 1.8 with its sign from r's parity. r=16384 gives
    // x≈1.3, made negative, so the ball heads up and left about 52° from vertical.
    const int32_t r = m_random.Next() & 0x7fff;
    float x = static_cast<float>(r) / 32767.0f + 0.8f;
    if (r % 2 == 0)
        x = -x;
    ball->direction = NormalizeVector2({x, 1.0f});
    ball->velocity = {ball->direction.x * kBallSpeed, ball->direction.y * kBallSpeed};
    // With no spawn point given, the ball starts at the setup's place.
    ball->position = at ? *at : m_setup.ballPlace;
    ball->radius = m_setup.ballRadius;
    ball->anim = eAnim::Main;
    ball->animPlaying = true;
    const uint64_t key = ball->key;
    m_balls.push_back(std::move(ball));
    m_events.ObjectSpawned(BallRef(key));
    m_events.PlayAnimation(BallRef(key), eAnim::Main);
}

void cArcanoidGame::CaptureBall(uint64_t key, sVec2 point)
{
    cArcanoidBallModel* b = Ball(key);
    // Capture does nothing for a missing or already held ball; the state is saved so release can
    // restore it.
    if (!b || std::find(m_held.begin(), m_held.end(), key) != m_held.end())
        return;
    b->savedState = b->state;
    b->holdPoint = point;
    b->state = kBallHeld;
    b->animPlaying = false;
    m_events.StopAnimations(BallRef(key));
    m_held.push_back(key);
}

void cArcanoidGame::ReleaseBall(uint64_t key)
{
    auto it = std::find(m_held.begin(), m_held.end(), key);
    if (it == m_held.end())
        return;
    m_held.erase(it);
    cArcanoidBallModel* b = Ball(key);
    if (!b)
        return;
    // The ball comes back at its hold point with the state it had before capture.
    b->state = b->savedState;
    b->position = b->holdPoint;
    b->anim = eAnim::Main;
    b->animPlaying = true;
    m_events.PlayAnimation(BallRef(key), eAnim::Main);
}

void cArcanoidGame::AddHolder(uint64_t brick)
{
    m_holders.push_back(brick);
}

void cArcanoidGame::RemoveHolder(uint64_t brick)
{
    auto it = std::find(m_holders.begin(), m_holders.end(), brick);
    if (it != m_holders.end())
        m_holders.erase(it);
}

void cArcanoidGame::ReleaseHolders()
{
    // The list is emptied before any brick ejects, then each brick that still exists lets its ball
    // go.
    const std::vector<uint64_t> holders = std::move(m_holders);
    m_holders.clear();
    for (uint64_t key : holders)
        if (cArcanoidBrickModel* b = m_field.Brick(key))
            b->Eject();
}

void cArcanoidGame::DeleteBalls()
{
    // Balls are deleted outright here, with no fade, after every holder has let go.
    ReleaseHolders();
    for (auto& b : m_balls)
        b->deleted = true;
    m_held.clear();
}

void cArcanoidGame::KillBalls()
{
    ReleaseHolders();
    // Copied first because ReleaseBall erases from m_held as it goes.
    const std::vector<uint64_t> held = m_held;
    for (uint64_t key : held)
        ReleaseBall(key);
    for (auto& b : m_balls) {
        if (b->deleted)
            continue;
        // A dying ball plays Fade; StepBall deletes it when the fade stops playing.
        b->alive = false;
        b->anim = eAnim::Fade;
        b->animPlaying = true;
        m_events.PlayAnimation(BallRef(b->key), eAnim::Fade);
    }
}

void cArcanoidGame::StepBall(cArcanoidBallModel& ball, float dt)
{
    if (ball.deleted)
        return;
    if (!ball.alive) {
        if (!(ball.anim == eAnim::Fade && ball.animPlaying))
            ball.deleted = true;
        return;
    }
    // Held balls, and a dt that is zero, negative or NaN, do not move.
    if (ball.IsHeld() || !(dt > 0.0f))
        return;
    // A long frame is cut into equal pieces no longer than a 60 Hz frame and
    // no longer than the ball's radius, so it cannot pass a brick or the
    // paddle between two tests; a usual frame is one piece.
    const float speed = std::sqrt(ball.velocity.x * ball.velocity.x + ball.velocity.y * ball.velocity.y);
    float longest = kLongestPiece;
    if (speed > 0.0f && ball.radius > 0.0f)
        longest = std::min(longest, ball.radius / speed);
    // For example, with dt=0.05, radius 8 and speed 400, radius/speed is 0.02, so the longest
    // piece is 1/60 and 0.05 splits into 3 pieces. The 1e-4 keeps exact multiples from gaining an
    // extra piece.
    const int pieces = std::max(1, static_cast<int>(std::ceil(dt / longest - 1e-4f)));
    const float piece = dt / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
        StepBallPiece(ball, piece);
        // Stops early once the ball is deleted, caught or dying.
        if (ball.deleted || ball.IsHeld() || !ball.alive)
            break;
    }
}

void cArcanoidGame::StepBallPiece(cArcanoidBallModel& ball, float dt)
{
    sVec2 p{ball.position.x + ball.velocity.x * dt, ball.position.y + ball.velocity.y * dt};
    // A drain or wall hit commits the new point at once; the paddle is then tested with that
    // point, as adjusted by the walls.
    if (IsInDrain(ball, p) || BounceOnWalls(ball, p))
        ball.position = p;
    if (ball.deleted)
        return;
    if (!BounceOnPaddle(ball, p)) {
        sVec2 q = ball.position;
        float left = dt;
        bool met = false;
        // For example, a 1/60 s piece makes two 0.006 s steps and leaves about 0.0047 s, which is
        // tested once more below.
        while (left > kBrickStep) {
            q.x += ball.velocity.x * kBrickStep;
            q.y += ball.velocity.y * kBrickStep;
            left -= kBrickStep;
            // The tested point is the ball's centre for the bricks that ask.
            ball.position = q;
            // Collide may turn the velocity and move q; the first contact ends the walk.
            if (m_field.Collide(ball, q)) {
                met = true;
                break;
            }
        }
        if (!met && left > 0.0f) {
            q.x += ball.velocity.x * left;
            q.y += ball.velocity.y * left;
            ball.position = q;
            m_field.Collide(ball, q);
        }
        p = q;
    }
    // A ball caught during this piece is placed at its hold point.
    if (ball.IsHeld())
        p = ball.holdPoint;
    ball.position = p;
}

bool cArcanoidGame::IsInDrain(cArcanoidBallModel& ball, sVec2 p)
{
    if (m_drain.left < p.x && p.x < m_drain.right && m_drain.bottom < p.y && p.y < m_drain.top) {
        ball.deleted = true;
        return true;
    }
    return false;
}

bool cArcanoidGame::BounceOnWalls(cArcanoidBallModel& ball, sVec2& p)
{
    const float r = ball.radius;
    const float left = static_cast<float>(m_screen.left);
    const float right = static_cast<float>(m_screen.right);
    const float bottom = static_cast<float>(m_screen.bottom);
    const float top = static_cast<float>(m_screen.top);
    sVec2& v = ball.velocity;
    // Only one boundary is handled per piece, in the order left, right, back wall, bottom, top.
    // The ball is pushed inside by radius plus one and its velocity turned inward.
    if (p.x - r < left) {
        p.x = r + 1.0f;
        v.x = std::fabs(v.x);
    } else if (p.x + r > right) {
        p.x = right - r - 1.0f;
        v.x = -std::fabs(v.x);
    } else if (m_backing.Stands() && p.y - r < m_backing.Top()) {
        // The back wall puts out a fire ball as it bounces it.
        if (ball.IsFire()) {
            ball.state = kBallNormal;
            ball.anim = eAnim::Normal;
            ball.animPlaying = true;
            m_events.PlayAnimation(BallRef(ball.key), eAnim::Normal);
        }
        p.y = m_backing.Top() + r + 1.0f;
        v.y = std::fabs(v.y);
    } else if (p.y - r < bottom) {
        p.y = r + 1.0f;
        v.y = std::fabs(v.y);
    } else if (p.y + r > top) {
        p.y = top - r - 1.0f;
        v.y = -std::fabs(v.y);
    } else {
        return false;
    }
    PlaySound(kSoundBounce, false);
    return true;
}

void cArcanoidGame::PaddleFire(cArcanoidBallModel& ball, bool top)
{
    // A charged paddle turns the touching ball into a fire ball and uses up the charge. Otherwise
    // a fire ball goes back to normal; the paddle's Hit animation plays only for top hits.
    if (m_paddle.Fire()) {
        ball.state = kBallFire;
        ball.anim = eAnim::Red;
        ball.animPlaying = true;
        m_events.PlayAnimation(BallRef(ball.key), eAnim::Red);
        m_paddle.SetFire(false);
        return;
    }
    if (ball.IsFire()) {
        ball.state = kBallNormal;
        ball.anim = eAnim::Normal;
        ball.animPlaying = true;
        m_events.PlayAnimation(BallRef(ball.key), eAnim::Normal);
    }
    if (top)
        m_events.PlayAnimation(kPaddleRef, eAnim::Hit);
}

bool cArcanoidGame::BounceOnPaddle(cArcanoidBallModel& ball, sVec2& p)
{
    sVec2& v = ball.velocity;
    // Only a falling ball inside the catch zone can touch the paddle.
    if (!(v.y < 0.0f) || !PointInRect(m_paddle.CatchZone(), p))
        return false;
    const float r = ball.radius;
    const float r8 = 0.8f * r;
    const sRectF& box = m_paddle.Rect();
    const float width = box.right - box.left;
    const float px = m_paddle.Position().x;
    if (DistToHorizontalSegment(p, {box.left - r8, box.top}, {box.right + r8, box.top}) < r) {
        // The offset from the paddle's centre sets the angle from vertical. With width 100 and r
        // 10 the divisor is 108, so an offset of 54 gives π/4 and a direction of (±0.707, 0.707);
        // the speed is reset to kBallSpeed.
        const float t = (p.x - px) * (std::numbers::pi_v<float> / 2) / (width + r8);
        const float vy = std::cos(t);
        float vx = std::sqrt(std::max(0.0f, 1.0f - vy * vy));
        // A hit at the exact centre or to its left sends the ball left.
        if (!(p.x > px))
            vx = -vx;
        const sVec2 d = NormalizeVector2({vx, vy});
        v = {d.x * kBallSpeed, d.y * kBallSpeed};
        PlaySound(kSoundBounce, false);
        PaddleFire(ball, true);
        return true;
    }
    // A side hit pushes the ball beyond the widened edge by radius plus one and sends it away from
    // the paddle.
    if (DistToVerticalSegment(p, {box.left - r8, box.top + r8}, {box.left - r8, box.bottom}) < r) {
        p.x = box.left - r8 - r - 1.0f;
        v.x = -std::fabs(v.x);
        PlaySound(kSoundBounce, false);
        PaddleFire(ball, false);
        return true;
    }
    if (DistToVerticalSegment(p, {box.right + r8, box.top + r8}, {box.right + r8, box.bottom}) < r) {
        p.x = box.right + r8 + r + 1.0f;
        v.x = std::fabs(v.x);
        PlaySound(kSoundBounce, false);
        PaddleFire(ball, false);
        return true;
    }
    return false;
}

// ---- bonuses ----

cArcanoidBonusModel* cArcanoidGame::Bonus(uint64_t key)
{
    auto it = m_bonuses.find(key);
    return it != m_bonuses.end() && !it->second->deleted ? it->second.get() : nullptr;
}

bool cArcanoidGame::SpawnBonus(uint64_t brickKey)
{
    // Bonuses appear only when enabled and only during play.
    if (!m_bonusesEnabled || m_state != kGamePlaying)
        return false;
    const cArcanoidBrickModel* brick = m_field.Brick(brickKey);
    if (!brick)
        return false;
    // The table may draw nothing, in which case the brick gets no bonus.
    const auto row = m_table.Draw(m_random);
    if (!row)
        return false;
    auto bonus = std::make_unique<cArcanoidBonusModel>();
    bonus->key = NextKey();
    bonus->brickKey = brickKey;
    bonus->kind = row->kind;
    bonus->radius = m_setup.bonusRadius;
    bonus->position = brick->Position();
    bonus->anim = eAnim::Appear;
    bonus->animPlaying = true;
    const uint64_t key = bonus->key;
    m_bonuses.emplace(key, std::move(bonus));
    // A bonus already waiting on this brick is not left behind unseen.
    auto old = m_bonusByBrick.find(brickKey);
    if (old != m_bonusByBrick.end())
        if (cArcanoidBonusModel* b = Bonus(old->second))
            b->deleted = true;
    // Each brick keeps at most one waiting bonus.
    m_bonusByBrick[brickKey] = key;
    m_events.ObjectSpawned(BonusRef(key));
    m_events.PlayAnimation(BonusRef(key), eAnim::Appear);
    return true;
}

void cArcanoidGame::ReleaseBonus(uint64_t brickKey)
{
    if (!m_bonusesEnabled || m_state != kGamePlaying)
        return;
    auto it = m_bonusByBrick.find(brickKey);
    if (it == m_bonusByBrick.end())
        return;
    // The waiting bonus starts falling; the entry is dropped even when the bonus is already gone.
    if (cArcanoidBonusModel* b = Bonus(it->second)) {
        b->velocity = {0.0f, kBonusFallSpeed};
        b->state = cArcanoidBonusModel::kFalling;
        b->anim = eAnim::Fall;
        b->animPlaying = true;
        m_events.PlayAnimation(BonusRef(b->key), eAnim::Fall);
    }
    m_bonusByBrick.erase(it);
}

void cArcanoidGame::FadeBonuses()
{
    // Waiting bonuses fall away while fading and can no longer be caught.
    for (const auto& [brick, key] : m_bonusByBrick)
        if (cArcanoidBonusModel* b = Bonus(key)) {
            b->velocity = {0.0f, kBonusFallSpeed};
            b->state = cArcanoidBonusModel::kFading;
            b->anim = eAnim::Fade;
            b->animPlaying = true;
            m_events.PlayAnimation(BonusRef(key), eAnim::Fade);
        }
    m_bonusByBrick.clear();
}

void cArcanoidGame::DeleteBonuses()
{
    // Only waiting bonuses are deleted here; falling ones keep going.
    for (const auto& [brick, key] : m_bonusByBrick)
        if (cArcanoidBonusModel* b = Bonus(key))
            b->deleted = true;
    m_bonusByBrick.clear();
}

void cArcanoidGame::OnBonusCaught(cArcanoidBonusModel& bonus)
{
    PlaySound(kSoundBonus, false);
    switch (bonus.kind) {
    case eBonusKind::DoubleBall:
        // During play a DoubleBall spawns a ball where the bonus was caught, unless five balls are
        // already in play.
        if (m_state == kGamePlaying) {
            const auto inPlay = std::count_if(m_balls.begin(), m_balls.end(),
                                              [](const auto& b) { return !b->deleted; });
            if (static_cast<size_t>(inPlay) < kMostBalls)
                SpawnBall(&bonus.position);
        } else {
            // Caught between launches: the next launch sends one more, and
            // never fewer than two.
            if (m_launchCount < 1)
                m_launchCount = 1;
            ++m_launchCount;
        }
        break;
    case eBonusKind::FireBall: m_paddle.SetFire(true); break;
    case eBonusKind::BackWall: m_backing.Raise(); break;
    case eBonusKind::IncPlatform: m_paddle.SetWide(true); break;
    }
}

// ---- the field's callbacks ----

void cArcanoidGame::OnFlowerFreed(uint64_t brick)
{
    m_events.FlowerFreed(brick);
}

void cArcanoidGame::OnWaveCleared()
{
    // A wave ends only once, however many bricks report it.
    if (m_state == kGameWaveChange)
        return;
    SetGameState(kGameWaveChange);
}

void cArcanoidGame::OnDropFinished()
{
    SetGameState(kGameReady);
}

void cArcanoidGame::Sweep()
{
    // The field is swept first, then balls and then bonuses. Erasing the last ball in play returns
    // the game to ready.
    m_field.Sweep();
    for (auto it = m_balls.begin(); it != m_balls.end();) {
        if (!(*it)->deleted) {
            ++it;
            continue;
        }
        const uint64_t key = (*it)->key;
        it = m_balls.erase(it);
        std::erase(m_held, key);
        m_events.ObjectRemoved(BallRef(key));
        if (m_state == kGamePlaying && m_balls.empty())
            SetGameState(kGameReady);
    }
    for (auto it = m_bonuses.begin(); it != m_bonuses.end();) {
        if (!it->second->deleted) {
            ++it;
            continue;
        }
        const uint64_t key = it->first;
        const uint64_t brick = it->second->brickKey;
        auto waiting = m_bonusByBrick.find(brick);
        // The brick's waiting entry is removed only if it still points at this bonus, not at a
        // newer one.
        if (waiting != m_bonusByBrick.end() && waiting->second == key)
            m_bonusByBrick.erase(waiting);
        it = m_bonuses.erase(it);
        m_events.ObjectRemoved(BonusRef(key));
    }
}

} // namespace arcanoid

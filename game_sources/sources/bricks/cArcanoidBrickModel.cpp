/*
 * Carries out the rules of one brick of every kind: how it answers a ball's hit, how its timers
 * and animations move on each frame, and how it breaks, explodes, lets go of a held ball or is
 * removed. The field calls OnHit on contact, and its result says whether the ball bounces. Update
 * runs each frame and flags the brick deleted once its Destroy animation has ended. Animation
 * state is the pair m_anim/m_animPlaying: Play sets both, the window clears the flag through
 * AnimationFinished, and Update polls that flag to move timers, bombs and portals on. Bombs and
 * portals hold balls through the game's CaptureBall and ReleaseBall and list themselves as
 * holders, and a portal finds its partner through the field by key.
 */
#include "bricks/cArcanoidBrickModel.h"

#include <cmath>

#include "bricks/cArcanoidBallModel.h"
#include "bricks/cArcanoidGame.h"

namespace arcanoid {

namespace {
// Seconds a hit timer brick stays at one hit point before it returns to two; Update counts this
// down.
constexpr float kTimerSeconds = 6.0f;
// Seconds after a throw during which a portal will not catch the ball it just threw, so that ball
// can leave the box without being caught again.
constexpr float kPortalIgnoreSeconds = 0.8f;
} // namespace

cArcanoidBrickModel::cArcanoidBrickModel(cArcanoidGame& game, uint64_t key, eBrickKind kind)
    : m_game(game), m_key(key), m_kind(kind)
{
    // Only flower, bomb and portal replace the default break sound set in the header.
    if (kind == eBrickKind::Flower)
        m_breakSound = kSoundFlower;
    else if (kind == eBrickKind::Bomb)
        m_breakSound = kSoundBombExplode;
    else if (kind == eBrickKind::Portal)
        m_breakSound = kSoundPortalBreak;
    // A timer brick starts at two hit points so that its first normal hit only starts the
    // countdown.
    if (kind == eBrickKind::Timer)
        m_hitPoints = 2;
}

// Only timer and portal bricks show an animation from the start; the other kinds stay still until
// they are hit.
void cArcanoidBrickModel::Start()
{
    if (m_kind == eBrickKind::Timer)
        Play(eAnim::Clock);
    else if (m_kind == eBrickKind::Portal)
        Play(eAnim::Main);
}

void cArcanoidBrickModel::Play(eAnim anim)
{
    // The anim and the playing flag are set before the window is asked to play it, and they stay
    // that way until AnimationFinished clears the flag.
    m_anim = anim;
    m_animPlaying = true;
    m_game.PlayAnimation({eObjectKind::Brick, m_key}, anim);
}

void cArcanoidBrickModel::SetSize(float w, float h)
{
    // The offsets are around the centre with y growing upwards, so the top is +h/2; w=40, h=20
    // gives {-20, 10, 20, -10}.
    m_half = {-w / 2, h / 2, w / 2, -h / 2};
    // The box is rebuilt from the current position, so SetSize and SetPosition may be called in
    // either order.
    m_rect = MovedBy(m_half, m_position);
}

void cArcanoidBrickModel::SetPosition(sVec2 p)
{
    m_position = p;
    m_rect = MovedBy(m_half, p);
}

void cArcanoidBrickModel::SetHitPoints(int32_t n)
{
    m_hitPoints = n;
    // A plain brick with fewer than two points shows its damaged look, and a flower with more than
    // one shows its chain.
    if (m_kind == eBrickKind::Plain && n < 2)
        Play(eAnim::Damaged);
    else if (m_kind == eBrickKind::Flower && n > 1)
        Play(eAnim::Chain);
}

cArcanoidBrickModel* cArcanoidBrickModel::PartnerBrick() const
{
    if (m_partner == 0)
        return nullptr;
    cArcanoidBrickModel* p = m_game.Field().Brick(m_partner);
    // A partner key that no longer finds a live brick counts as no partner.
    return p && !p->Deleted() ? p : nullptr;
}

bool cArcanoidBrickModel::PartnerExists() const
{
    return PartnerBrick() != nullptr;
}

bool cArcanoidBrickModel::IsSolidFor(const cArcanoidBallModel& ball) const
{
    if (m_kind != eBrickKind::Portal)
        return true;
    // A portal is solid only while its partner lives, it holds no ball, and this ball is not the
    // one it just threw.
    return PartnerExists() && m_heldBall == 0 && ball.key != m_lastReleased;
}

bool cArcanoidBrickModel::OnHit(cArcanoidBallModel& ball)
{
    // A fire ball never bounces, so plain, flower and timer bricks break at its first touch.
    const bool bounce = !ball.IsFire();
    switch (m_kind) {
    case eBrickKind::Plain:
        --m_hitPoints;
        // With points left after a normal hit the brick only reacts. For example, two points drop
        // to one (hit) and then to zero (break).
        if (m_hitPoints >= 1 && bounce) {
            m_game.PlaySound(kSoundBrickHit, false);
            Play(eAnim::Hit);
            // Remembers whether the game placed a bonus on this brick, so that Break knows to let
            // it fall.
            m_hasBonus = m_game.SpawnBonus(m_key);
        } else {
            Break();
        }
        return bounce;
    case eBrickKind::Flower:
        --m_hitPoints;
        if (m_hitPoints >= 1 && bounce) {
            m_game.PlaySound(kSoundChainHit, false);
            Play(eAnim::Hit);
        } else {
            Break();
        }
        return bounce;
    // Stone never breaks and bounces every ball, fire or not.
    case eBrickKind::Stone:
        m_game.PlaySound(kSoundBounce, false);
        return true;
    case eBrickKind::Timer:
        // A second hit during the countdown, or any fire ball, breaks the timer. Otherwise it
        // drops to one point and starts the six-second countdown.
        if (m_hitPoints == 1 || !bounce) {
            Break();
        } else {
            m_game.PlaySound(kSoundTimer, false);
            Play(eAnim::Hit);
            m_hitPoints = 1;
            m_countdown = kTimerSeconds;
        }
        return bounce;
    case eBrickKind::Bomb:
        // A bomb that is already burning only bounces other balls.
        if (m_burning)
            return true;
        if (ball.IsFire()) {
            m_burning = true;
            Explode();
            return false;
        }
        // A ball is captured only once its centre is inside the box; a graze returns false, so the
        // ball keeps its course.
        if (PointInRect(m_rect, ball.position)) {
            m_burning = true;
            m_heldBall = ball.key;
            // The ball is held at the bomb's centre. The explosion comes when the Burn animation
            // stops playing (see Update).
            m_game.CaptureBall(ball.key, m_position);
            m_game.PlaySound(kSoundBombBurn, true);
            Play(eAnim::Burn);
            m_game.AddHolder(m_key);
            return true;
        }
        return false;
    case eBrickKind::Portal: {
        cArcanoidBrickModel* partner = PartnerBrick();
        // A catch needs all of these: a ball not just thrown by this portal, neither portal
        // holding a ball, a live partner, and the ball's centre inside the box.
        if (ball.key != m_lastReleased && m_heldBall == 0 && partner && partner->m_heldBall == 0 &&
            PointInRect(m_rect, ball.position)) {
            m_lastReleased = 0;
            m_heldBall = ball.key;
            // The hold point is the partner's position, so on release the ball comes out there.
            m_game.CaptureBall(ball.key, partner->m_position);
            m_game.PlaySound(kSoundPortalTake, false);
            Play(eAnim::Catch);
            m_game.AddHolder(m_key);
        }
        // Portals never bounce a ball, whether or not they catch it.
        return false;
    }
    }
    return true;
}

void cArcanoidBrickModel::Update(float dt)
{
    // Once the Destroy animation has ended, the brick is only flagged for the sweep and no kind
    // rules run.
    if (IsDestroyed()) {
        m_deleted = true;
        return;
    }
    switch (m_kind) {
    case eBrickKind::Plain:
        if (m_anim == eAnim::Hit && !m_animPlaying)
            Play(eAnim::Damaged);
        break;
    case eBrickKind::Timer:
        if (m_hitPoints == 1) {
            m_countdown -= dt;
            // When time runs out, two points come back and the digit is hidden. Otherwise the
            // digit is the whole seconds left, so 3.7 shows 3.
            if (m_countdown < 0.0f) {
                m_countdown = 0.0f;
                m_hitPoints = 2;
                m_timerText = -1;
                Play(eAnim::Clock);
                m_game.PlaySound(kSoundTimer, false);
            } else {
                m_timerText = static_cast<int32_t>(m_countdown);
            }
        }
        break;
    case eBrickKind::Bomb:
        // A burning bomb explodes as soon as Burn is no longer playing, whether the animation
        // ended or was replaced.
        if (m_burning && !(m_anim == eAnim::Burn && m_animPlaying))
            Explode();
        break;
    case eBrickKind::Portal: {
        if (m_anim == eAnim::Destroy)
            break;
        cArcanoidBrickModel* partner = PartnerBrick();
        // Hand-off: when the catch animation ends, the partner takes the ball and plays Throw, and
        // the holder entry moves to the partner.
        if (m_heldBall != 0 && partner && m_anim == eAnim::Catch && !m_animPlaying) {
            partner->m_heldBall = m_heldBall;
            partner->Play(eAnim::Throw);
            m_heldBall = 0;
            Play(eAnim::Catched);
            m_game.RemoveHolder(m_key);
            m_game.AddHolder(partner->m_key);
        }
        // When Throw ends, the ball is released at its hold point, it is remembered as last
        // thrown, and the ignore timer starts.
        if (m_anim == eAnim::Throw && !m_animPlaying) {
            m_game.ReleaseBall(m_heldBall);
            m_lastReleased = m_heldBall;
            m_heldBall = 0;
            m_ignoreTimer = kPortalIgnoreSeconds;
            m_game.RemoveHolder(m_key);
            Play(eAnim::Throwed);
        }
        // When the ignore timer runs out, this portal may catch that ball again.
        if (m_lastReleased != 0) {
            m_ignoreTimer -= dt;
            if (m_ignoreTimer < 0.0f) {
                m_lastReleased = 0;
                m_ignoreTimer = 0.0f;
            }
        }
        break;
    }
    default: break;
    }
}

void cArcanoidBrickModel::Break()
{
    // A brick breaks once; a bomb reached again by its own explosion is left be.
    if (m_hitPoints < 0 && m_anim == eAnim::Destroy)
        return;
    if (m_kind == eBrickKind::Plain && m_hasBonus)
        m_game.ReleaseBonus(m_key);
    if (m_kind == eBrickKind::Portal)
        m_game.StopAnimations({eObjectKind::Brick, m_key});
    // Hit points of -1 together with Destroy mark the brick as broken; the guard above relies on
    // both.
    m_hitPoints = -1;
    m_game.Field().OnDestroyed(*this);
    m_game.BrickBroken(m_key);
    // Breaks are silent outside play.
    if (m_game.GameState() == kGamePlaying)
        m_game.PlaySound(m_breakSound, false);
    Play(eAnim::Destroy);
    // A bomb broken by a hit explodes now. Explode calls Break again, which returns at the guard
    // because the brick is already broken.
    if (m_kind == eBrickKind::Bomb && !m_burning) {
        m_burning = true;
        Explode();
    } else if (m_kind == eBrickKind::Portal && m_heldBall != 0) {
        m_game.RemoveHolder(m_key);
        m_game.ReleaseBall(m_heldBall);
        m_heldBall = 0;
    }
}

void cArcanoidBrickModel::Explode()
{
    // Only a burning bomb explodes, and clearing m_burning afterwards makes a second call do
    // nothing.
    if (!m_burning)
        return;
    m_game.ReleaseBall(m_heldBall);
    m_heldBall = 0;
    Break();
    m_game.StopSound(kSoundBombBurn);
    m_burning = false;
    // Queues an explosion of kind 1 with radius 1 at this brick's cell for the field to handle.
    m_game.Field().AddExplosion(1, m_column, m_row, 1);
}

void cArcanoidBrickModel::Remove()
{
    // Unlike Break, this plays no sound or animation and reports nothing to the game's window; the
    // brick is deleted at once.
    m_game.Field().OnDestroyed(*this);
    m_deleted = true;
}

void cArcanoidBrickModel::Eject()
{
    if (m_kind == eBrickKind::Bomb) {
        if (!m_burning)
            return;
        // A burning bomb is put out: Burn is marked ended while m_burning becomes false, so Update
        // does not explode it, and its ball goes free.
        m_anim = eAnim::Burn;
        m_animPlaying = false;
        m_game.StopAnimations({eObjectKind::Brick, m_key});
        m_game.StopSound(kSoundBombBurn);
        m_game.ReleaseBall(m_heldBall);
        m_heldBall = 0;
        m_burning = false;
    } else if (m_kind == eBrickKind::Portal) {
        if (m_heldBall == 0)
            return;
        // The freed ball gets the same ignore window as a thrown one, so it cannot be caught again
        // at once.
        m_game.ReleaseBall(m_heldBall);
        m_lastReleased = m_heldBall;
        m_ignoreTimer = kPortalIgnoreSeconds;
        // "catched" shown at its end: played and at once finished.
        Play(eAnim::Catched);
        m_animPlaying = false;
        m_heldBall = 0;
    }
}

void cArcanoidBrickModel::Unlink()
{
    // Without a partner, a held ball has nowhere to go, so it is ejected here.
    m_partner = 0;
    if (m_heldBall != 0)
        Eject();
}

// Returns the side the ball touches among the sides in mask that it moves towards, choosing the
// nearest within rad, or 0 if none. Each side is stretched 0.65*rad past the corners to catch
// corner hits; rad=10 stretches it by 6.5.
int cArcanoidBrickModel::HitSideOfBall(sVec2 q, sVec2 v, float rad, int mask) const
{
    const float a = 0.65f * rad;
    const sRectF& b = m_rect;
    float best = rad;
    int side = 0;
    auto consider = [&](int s, float d) {
        if (d < best) {
            best = d;
            side = s;
        }
    };
    // A ball moving down (v.y < 0) can only hit the top side, and likewise for each other side.
    if ((mask & kSideTop) && v.y < 0)
        consider(kSideTop, DistToHorizontalSegment(q, {b.left - a, b.top}, {b.right + a, b.top}));
    if ((mask & kSideBottom) && v.y > 0)
        consider(kSideBottom, DistToHorizontalSegment(q, {b.left - a, b.bottom}, {b.right + a, b.bottom}));
    if ((mask & kSideLeft) && v.x > 0)
        consider(kSideLeft, DistToVerticalSegment(q, {b.left, b.bottom - a}, {b.left, b.top + a}));
    if ((mask & kSideRight) && v.x < 0)
        consider(kSideRight, DistToVerticalSegment(q, {b.right, b.bottom - a}, {b.right, b.top + a}));
    return side;
}

int cArcanoidBrickModel::HitSideOfPoint(sVec2 p, int mask) const
{
    // Returns the masked side nearest to a point inside the box, or 0 when the point is outside or
    // the mask is empty.
    if (!PointInRect(m_rect, p))
        return 0;
    const sRectF& b = m_rect;
    float best = 0.0f;
    int side = 0;
    auto consider = [&](int s, float d) {
        // The first allowed side is always taken. On a tie the earlier side in the order top,
        // bottom, left, right wins.
        if ((mask & s) && (side == 0 || d < best)) {
            best = d;
            side = s;
        }
    };
    consider(kSideTop, std::fabs(b.top - p.y));
    consider(kSideBottom, std::fabs(p.y - b.bottom));
    consider(kSideLeft, std::fabs(p.x - b.left));
    consider(kSideRight, std::fabs(b.right - p.x));
    return side;
}

float cArcanoidBrickModel::DistanceToOpenSides(sVec2 q, float rad, int mask) const
{
    // With no open side, the result is kFar; otherwise it is the distance to the nearest open
    // side, capped at rad.
    if (mask == 0)
        return kFar;
    const float a = 0.65f * rad;
    const sRectF& b = m_rect;
    float best = rad;
    if (mask & kSideLeft) {
        // A side is stretched by 0.65*rad only when q lies beyond that side, so corners count only
        // from outside.
        const float e = q.x < b.left ? a : 0.0f;
        best = std::fmin(best, DistToVerticalSegment(q, {b.left, b.bottom - e}, {b.left, b.top + e}));
    }
    if (mask & kSideRight) {
        const float e = q.x > b.right ? a : 0.0f;
        best = std::fmin(best, DistToVerticalSegment(q, {b.right, b.bottom - e}, {b.right, b.top + e}));
    }
    if (mask & kSideTop) {
        const float e = q.y > b.top ? a : 0.0f;
        best = std::fmin(best, DistToHorizontalSegment(q, {b.left - e, b.top}, {b.right + e, b.top}));
    }
    if (mask & kSideBottom) {
        const float e = q.y < b.bottom ? a : 0.0f;
        best = std::fmin(best, DistToHorizontalSegment(q, {b.left - e, b.bottom}, {b.right + e, b.bottom}));
    }
    return best;
}

} // namespace arcanoid

/*
 * Holds the paddle's box and modes. Recalc derives the box, the centre limits and the catch zone
 * from the half sizes, the range and the position. FollowMouse moves only the box. SetWide starts
 * a countdown that Update runs down, narrowing the paddle when it ends. While resizing is set,
 * Update recalculates every frame until ResizeFinished clears it. Events are optional; without
 * them the state still changes silently.
 */
#include "bricks/cArcanoidPaddle.h"

#include <algorithm>

#include "bricks/iArcanoidEvents.h"

namespace arcanoid {

namespace {
constexpr float kWideSeconds = 12.0f;
const sObjectRef kPaddle{eObjectKind::Paddle, 0};
} // namespace

void cArcanoidPaddle::Init(iArcanoidEvents* events, float halfWidth, float halfHeight, sVec2 position)
{
    m_events = events;
    m_position = position;
    m_halfWidth = halfWidth;
    m_halfHeight = halfHeight;
    Recalc();
}

void cArcanoidPaddle::SetMarkers(float halfWidth, float halfHeight)
{
    m_halfWidth = halfWidth;
    m_halfHeight = halfHeight;
    Recalc();
}

void cArcanoidPaddle::SetRange(float xMin, float xMax)
{
    m_xMin = xMin;
    m_xMax = xMax;
    Recalc();
}

void cArcanoidPaddle::Recalc()
{
    const float hw = m_halfWidth;
    const float hh = m_halfHeight;
    m_half = {-hw, hh, hw, -hh};
    // Centre limits keep the whole paddle inside the range: range 0..1024 with half width 60 gives
    // centres 60..964.
    m_centreMin = m_xMin + hw;
    m_centreMax = m_xMax - hw;
    // The catch zone reaches a half width past each end of the range and twice the half height
    // above and below the paddle's centre line.
    m_catchZone = {m_xMin - hw, m_position.y + 2 * hh, m_xMax + hw, m_position.y - 2 * hh};
    m_rect = MovedBy(m_half, m_position);
}

void cArcanoidPaddle::FollowMouse(float mouseX)
{
    // A paddle wider than its range stays at the range's middle.
    const float x = m_centreMin <= m_centreMax ? std::clamp(mouseX, m_centreMin, m_centreMax)
                                               : (m_xMin + m_xMax) / 2;
    m_position.x = x;
    m_rect = MovedBy(m_half, m_position);
}

void cArcanoidPaddle::SetFire(bool on)
{
    if (m_fire == on)
        return;
    m_fire = on;
    if (m_events)
        m_events->PlayAnimation(kPaddle, on ? eAnim::Red : eAnim::Normal);
}

void cArcanoidPaddle::SetWide(bool on)
{
    // Catching wide again while already wide only restarts the full countdown; no animation or
    // sound repeats.
    if (m_wide == on) {
        if (on)
            m_wideTimer = kWideSeconds;
        return;
    }
    m_wide = on;
    // Stays set until the window reports the grow or shrink animation finished, so Update keeps
    // picking up the new marker sizes meanwhile.
    m_resizing = true;
    m_wideTimer = on ? kWideSeconds : 0.0f;
    if (m_events) {
        m_events->PlayAnimation(kPaddle, on ? eAnim::Big : eAnim::Small);
        m_events->PlaySound(on ? kSoundWide : kSoundNarrow, false);
    }
}

void cArcanoidPaddle::Update(float dt)
{
    if (m_resizing)
        Recalc();
    if (m_wide) {
        m_wideTimer -= dt;
        if (m_wideTimer < 0.0f) {
            m_wideTimer = 0.0f;
            m_wide = false;
            m_resizing = true;
            if (m_events) {
                m_events->PlayAnimation(kPaddle, eAnim::Small);
                m_events->PlaySound(kSoundNarrow, false);
            }
        }
    }
}

} // namespace arcanoid

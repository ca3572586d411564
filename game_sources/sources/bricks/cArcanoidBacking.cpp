/*
 * Runs the back wall as a small state machine driven by Update: down, rising, up for 12 seconds,
 * then going down. Animations are played through the events port, and AnimationFinished tells it
 * when one ends.
 */
#include "bricks/cArcanoidBacking.h"

#include "bricks/iArcanoidEvents.h"

namespace arcanoid {

namespace {
constexpr float kStandSeconds = 12.0f;
const sObjectRef kWall{eObjectKind::BackWall, 0};
} // namespace

void cArcanoidBacking::Init(iArcanoidEvents* events, bool hasObject, float halfWidth, float halfHeight,
                            sVec2 position)
{
    m_events = events;
    m_hasObject = hasObject;
    // Stored as left, top, right, bottom around the origin; while rising, Update shifts it to the
    // position, giving the rect that Top reads.
    m_half = {-halfWidth, halfHeight, halfWidth, -halfHeight};
    m_position = position;
    m_rect = {};
    m_state = kDown;
    m_timer = 0.0f;
    m_raiseAgain = false;
    m_animPlaying = false;
}

void cArcanoidBacking::Play(eAnim anim)
{
    m_animPlaying = true;
    if (m_events)
        m_events->PlayAnimation(kWall, anim);
}

void cArcanoidBacking::Raise()
{
    if (!m_hasObject)
        return;
    // A raise during the fall is queued; Update raises again once the fall's animation ends, and
    // the timer is refilled then.
    if (m_state == kGoingDown) {
        m_raiseAgain = true;
        m_timer = kStandSeconds;
        return;
    }
    // Only a wall that is down plays its up animation; a raise while rising or up just restarts
    // the 12-second timer.
    if (m_state == kDown)
        Play(eAnim::Up);
    m_state = kRising;
    m_timer = kStandSeconds;
}

void cArcanoidBacking::Destroy()
{
    m_timer = 0.0f;
    Play(eAnim::Destroy);
    m_state = kGoingDown;
}

void cArcanoidBacking::Update(float dt)
{
    if (!m_hasObject || m_state == kDown)
        return;
    switch (m_state) {
    case kUp:
        // Counts standing time; after 12 s of play the timer passes zero and Destroy sends the
        // wall down.
        m_timer -= dt;
        if (m_timer < 0.0f)
            Destroy();
        break;
    case kRising:
        m_rect = MovedBy(m_half, m_position);
        if (!m_animPlaying)
            m_state = kUp;
        break;
    case kGoingDown:
        if (!m_animPlaying) {
            m_state = kDown;
            if (m_raiseAgain) {
                m_raiseAgain = false;
                Raise();
            }
        }
        break;
    default: break;
    }
}

} // namespace arcanoid

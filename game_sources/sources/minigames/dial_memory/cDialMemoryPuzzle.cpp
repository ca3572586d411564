/*
 * Runs the dial memory's rules apart from any scene. Open draws the sequence and waits, and
 * Restart starts the showing. NextShowStep is polled to light the stage's items one by one. Click
 * judges the player's turn: a right stage grows the sequence, and a wrong one shows the same stage
 * again. The caller passes the current dial angle, in degrees, to every step.
 */
#include "minigames/dial_memory/cDialMemoryPuzzle.h"

#include <algorithm>
#include <cmath>
#include <utility>

cDialMemoryPuzzle::cDialMemoryPuzzle(uint32_t lampCount, std::function<int()> random, float dialAngle)
    : m_random(std::move(random))
    , m_confirmed(dialAngle)
    , m_seen(dialAngle)
    , m_clicked(dialAngle)
    , m_lampCount(lampCount)
    , m_half(lampCount / 2)
{
}

uint32_t cDialMemoryPuzzle::Draw(uint32_t previous)
{
    // Items fall in 0..lampCount-2, so with 8 lamps a draw is 0 to 6; the unsigned cast wraps a
    // negative random value before the modulo.
    auto once = [&]() -> uint32_t {
        return m_lampCount > 1 ? static_cast<uint32_t>(m_random()) % (m_lampCount - 1) : 0u;
    };
    // With one or two lamps every draw is 0: waiting for another would never end.
    if (!HasEnoughLamps())
        return once();
    uint32_t item = once();
    while (item == previous)
        item = once();
    return item;
}

bool cDialMemoryPuzzle::Open(float offset, float dialAngle)
{
    m_offset = offset;
    while (m_items.size() < kItems) {
        // The first item is drawn against 0, so with enough lamps it is never 0; each later item
        // differs from the one before it.
        const uint32_t item = Draw(m_items.empty() ? 0u : m_items.back());
        m_items.push_back(item);
        m_targets.push_back(static_cast<float>(item) * kItemDegrees);
    }
    m_position = 0;
    m_length = 1;
    return SetMode(kModeWaiting, dialAngle);
}

bool cDialMemoryPuzzle::SetMode(Mode mode, float dialAngle)
{
    if (mode == m_mode)
        return false;
    m_mode = mode;
    // Taking the current angle as the confirmed one means a click in the new mode counts only
    // after the dial has moved.
    m_confirmed = m_seen = m_clicked = dialAngle;
    if (mode == kModePlayer || mode == kModeShowing)
        m_position = 0;
    return true;
}

bool cDialMemoryPuzzle::Restart(float dialAngle)
{
    return m_mode != kModeShowing && SetMode(kModeShowing, dialAngle);
}

cDialMemoryPuzzle::ShowStep cDialMemoryPuzzle::NextShowStep(float dialAngle)
{
    // Completion is checked before the rest test: once the last stage is repeated m_length is 4,
    // and the win is reported wherever the dial stands.
    if (m_length >= kItems)
        return ShowStep::kComplete;
    if (dialAngle > kRestMargin && dialAngle < 360.0f - kRestMargin)
        return ShowStep::kTurnBack;
    if (m_position < m_length && m_position < m_items.size()) {
        m_lastItem = m_items[m_position++];
        return ShowStep::kLight;
    }
    SetMode(kModePlayer, dialAngle);
    return ShowStep::kPlayerTurn;
}

cDialMemoryPuzzle::Answer cDialMemoryPuzzle::Click(float dialAngle)
{
    if (m_mode != kModePlayer || m_position >= m_items.size())
        return Answer::kSame;
    m_clicked = dialAngle;
    // A dial that has not moved since the mode change or the last counted click is ignored, so two
    // clicks on one spot count once.
    if (m_clicked == m_confirmed)
        return Answer::kSame;
    m_confirmed = m_clicked;
    // Example: offset 10 and dial 100 give 90, which matches item 2's target of 90 within the
    // tolerance; the expected item is lit either way.
    const float d = Wrap(m_clicked - m_offset);
    m_lastItem = m_items[m_position];
    if (IsNear(m_targets[m_position], d)) {
        if (++m_position >= m_length) {
            ++m_length;
            SetMode(kModeShowing, dialAngle);
        }
        return Answer::kRight;
    }
    SetMode(kModeShowing, dialAngle);
    return Answer::kWrong;
}

std::optional<std::pair<uint32_t, uint32_t>> cDialMemoryPuzzle::LampPair(uint32_t item) const
{
    if (m_lampCount == 0)
        return std::nullopt;
    // Example with 8 lamps: item 3 lights lamps 3 and 7; the zero check keeps the modulo from
    // dividing by zero.
    return std::make_pair(item % m_lampCount, (item + m_half) % m_lampCount);
}

float cDialMemoryPuzzle::Settled(float dialAngle) const
{
    // Example: offset 10 and angle 50 round to 1 step, giving 55; offset 0 and angle 350 give 8
    // steps, 360, which stays because only values above 360 wrap.
    const float steps = std::round((dialAngle - m_offset) / kItemDegrees);
    float settled = m_offset + steps * kItemDegrees;
    if (settled < 0.0f)
        settled += 360.0f;
    else if (settled > 360.0f)
        settled -= 360.0f;
    return settled;
}

float cDialMemoryPuzzle::Offset(float dialAxisY, float arrowAxisY)
{
    auto frac = [](float x) { return x - std::floor(x); };
    // A scaled axis would leave acos's range; clamped it stays a number.
    const float b = std::acos(std::clamp(dialAxisY, -1.0f, 1.0f));
    const float a = std::acos(std::clamp(arrowAxisY, -1.0f, 1.0f));
    return (frac(b) - frac(a)) * 360.0f;
}

float cDialMemoryPuzzle::DialAngle(float time, float length)
{
    return length > 0.0f && std::isfinite(length) ? time / length * 360.0f : 0.0f;
}

float cDialMemoryPuzzle::Wrap(float degrees)
{
    if (!std::isfinite(degrees))
        return 0.0f;
    // Values already in 0..360 pass unchanged, so 360 stays 360; -30 becomes 330 and 725 becomes
    // 5.
    if (degrees < 0.0f || degrees > 360.0f) {
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0.0f)
            degrees += 360.0f;
    }
    return degrees;
}

bool cDialMemoryPuzzle::IsNear(float target, float degrees)
{
    const float t = std::fmod(target, 360.0f);
    // The shifted tests match across 0/360: target 0 and angle 355 differ by 5 once 360 is added;
    // exactly 10 away fails.
    return std::fabs(t - degrees) < kTolerance || std::fabs(t + 360.0f - degrees) < kTolerance ||
           std::fabs(t - 360.0f - degrees) < kTolerance;
}

#pragma once
#include <cstdint>

#include "bricks/ArcanoidGeometry.h"

namespace arcanoid {

class iArcanoidEvents;

// The paddle's rules: its box, catch zone, fire and wide modes. The window
// measures the paddle object's markers and hands over half its width and
// height (again while the object grows or shrinks).
class cArcanoidPaddle
{
public:
    void Init(iArcanoidEvents* events, float halfWidth, float halfHeight, sVec2 position);
    void SetMarkers(float halfWidth, float halfHeight);
    void SetRange(float xMin, float xMax);
    void SetFire(bool on);
    void SetWide(bool on);
    void Update(float dt);
    void FollowMouse(float mouseX);
    // The object's "big" or "small" has run out.
    void ResizeFinished() { m_resizing = false; }

    const sRectF& Rect() const { return m_rect; }
    const sRectF& CatchZone() const { return m_catchZone; }
    sVec2 Position() const { return m_position; }
    float HalfWidth() const { return m_halfWidth; }
    float WideTimer() const { return m_wideTimer; }
    bool Fire() const { return m_fire; }
    bool Wide() const { return m_wide; }
    bool Resizing() const { return m_resizing; }

private:
    void Recalc();

    iArcanoidEvents* m_events = nullptr;
    sRectF m_half;
    sRectF m_rect;
    sRectF m_catchZone;
    sVec2 m_position;
    float m_halfWidth = 0.0f;
    float m_halfHeight = 0.0f;
    float m_xMin = 0.0f;
    float m_xMax = 0.0f;
    float m_centreMin = 0.0f;
    float m_centreMax = 0.0f;
    float m_wideTimer = 0.0f;
    bool m_fire = false;
    bool m_wide = false;
    bool m_resizing = false;
};

} // namespace arcanoid

#pragma once
#include <cstdint>

#include "bricks/ArcanoidGeometry.h"
#include "bricks/ArcanoidTypes.h"

namespace arcanoid {

class cArcanoidGame;
class cArcanoidBallModel;

// The rules of one brick of the field, of any kind. The window shows each
// as a scene object built from the kind's resource and keyed by `key`.
class cArcanoidBrickModel
{
public:
    enum : int32_t { kNoColour = 0, kRed = 1, kBlue = 2 };

    cArcanoidBrickModel(cArcanoidGame& game, uint64_t key, eBrickKind kind);

    // The kind's own setup, once the window knows of the brick.
    void Start();

    uint64_t Key() const { return m_key; }
    eBrickKind Kind() const { return m_kind; }
    int32_t HitPoints() const { return m_hitPoints; }
    int32_t Row() const { return m_row; }
    int32_t Column() const { return m_column; }
    void SetCell(int32_t row, int32_t column) { m_row = row; m_column = column; }
    sVec2 Position() const { return m_position; }
    const sRectF& Rect() const { return m_rect; }
    eAnim Anim() const { return m_anim; }
    bool AnimPlaying() const { return m_animPlaying; }
    bool Deleted() const { return m_deleted; }
    bool HasBonus() const { return m_hasBonus; }
    // The timer's digit, or -1 when it shows nothing.
    int32_t TimerText() const { return m_timerText; }
    float Countdown() const { return m_countdown; }
    bool Burning() const { return m_burning; }
    uint64_t HeldBall() const { return m_heldBall; }
    uint64_t LastReleased() const { return m_lastReleased; }
    uint64_t Partner() const { return m_partner; }
    int32_t OwnColour() const { return m_ownColour; }
    int32_t PartnerColour() const { return m_partnerColour; }

    void SetSize(float w, float h);
    void SetPosition(sVec2 p);
    // Moves the picture only; the box stays until SetPosition (a falling wave).
    void MovePictureBy(float dy) { m_position.y += dy; }
    void SetHitPoints(int32_t n);
    void SetColours(int32_t own, int32_t partner) { m_ownColour = own; m_partnerColour = partner; }
    void SetPartner(uint64_t portal) { if (portal != 0) m_partner = portal; }
    void Unlink();

    bool IsDestroying() const { return m_anim == eAnim::Destroy && m_animPlaying; }
    bool IsDestroyed() const { return m_anim == eAnim::Destroy && !m_animPlaying; }
    bool IsSolidFor(const cArcanoidBallModel& ball) const;
    // True when the ball bounces.
    bool OnHit(cArcanoidBallModel& ball);
    void Update(float dt);
    void Break();
    void Remove();
    void Eject();
    void MarkDeleted() { m_deleted = true; }
    void AnimationFinished() { m_animPlaying = false; }

    int HitSideOfBall(sVec2 q, sVec2 v, float rad, int mask) const;
    int HitSideOfPoint(sVec2 p, int mask) const;
    float DistanceToOpenSides(sVec2 q, float rad, int mask) const;

private:
    void Play(eAnim anim);
    void Explode();
    bool PartnerExists() const;
    cArcanoidBrickModel* PartnerBrick() const;

    cArcanoidGame& m_game;
    uint64_t m_key;
    eBrickKind m_kind;
    int32_t m_hitPoints = 1;
    int32_t m_breakSound = kSoundBreak;
    sRectF m_half;
    sRectF m_rect;
    sVec2 m_position;
    int32_t m_row = 0;
    int32_t m_column = 0;
    eAnim m_anim = eAnim::None;
    bool m_animPlaying = false;
    bool m_deleted = false;
    bool m_hasBonus = false;
    float m_countdown = 0.0f;
    int32_t m_timerText = -1;
    bool m_burning = false;
    uint64_t m_heldBall = 0;
    uint64_t m_lastReleased = 0;
    uint64_t m_partner = 0;
    float m_ignoreTimer = 0.0f;
    int32_t m_ownColour = kNoColour;
    int32_t m_partnerColour = kNoColour;
};

} // namespace arcanoid

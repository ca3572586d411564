#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The rules of the dial memory: a dial carries a ring of lamps; the game
// shows a sequence of dial positions by lighting lamps and the player
// repeats it by turning the dial to each position and clicking it. Stages
// of one, two and three positions must be repeated; the fourth drawn item
// is never shown. Angles are in degrees; a sequence item i stands for the
// dial position i x 45.
class cDialMemoryPuzzle
{
public:
    enum Mode : int32_t
    {
        kModeNone = -1,
        kModeWaiting = 0, // for the restart button
        kModePlayer = 1,  // the player turns and clicks
        kModeShowing = 2, // the game shows the sequence
    };

    // What the showing asks for once nothing animates.
    enum class ShowStep
    {
        kComplete, // the last stage was repeated
        kTurnBack, // the dial is off its rest: turn it back first
        kLight,    // light the item's lamps (LastItem)
        kPlayerTurn,
    };

    enum class Answer
    {
        kSame, // the dial did not move since the last click that counted
        kRight,
        kWrong,
    };

    static constexpr uint32_t kItems = 4;
    static constexpr float kItemDegrees = 45.0f;
    static constexpr float kTolerance = 10.0f;
    // The dial rests at 0 or 360; anything strictly between is off rest.
    static constexpr float kRestMargin = 0.1f;

    // The lamp count comes from the content; with fewer than three lamps
    // items may repeat (HasEnoughLamps is false and the caller reports it).
    cDialMemoryPuzzle(uint32_t lampCount, std::function<int()> random, float dialAngle = 0.0f);

    bool HasEnoughLamps() const { return m_lampCount >= 3; }

    // Opening: the missing items are drawn (a second opening keeps them),
    // the first stage starts and the game waits for the restart button.
    // The offset is the dial's angle against its arrow. True when the mode
    // changed to waiting.
    bool Open(float offset, float dialAngle);
    // False (nothing done) when `mode` is the current one. Every change
    // takes the dial angle as the three remembered angles; player turn and
    // showing also go back to the stage's first item.
    bool SetMode(Mode mode, float dialAngle);
    // The restart button: showing starts unless it runs. True when it started.
    bool Restart(float dialAngle);
    // One step of the showing, asked each time nothing animates.
    ShowStep NextShowStep(float dialAngle);
    // A click on the dial in the player's turn (kSame outside it).
    Answer Click(float dialAngle);

    // The item position (offset + n x 45 degrees) nearest to the dial
    // angle: where the dial rests in the player's turn. In 0..360; an angle
    // near 360 stays at 360 rather than jumping to 0.
    float Settled(float dialAngle) const;
    // The stage (1 to kItems - 1) and how many there are.
    uint32_t Stage() const { return m_length; }
    static constexpr uint32_t Stages() { return kItems - 1; }

    // The lamp an item lights and the one opposite it; none without lamps.
    std::optional<std::pair<uint32_t, uint32_t>> LampPair(uint32_t item) const;
    // The item lit last (by showing or clicking).
    uint32_t LastItem() const { return m_lastItem; }

    // The offset from the y components of the dial's and the arrow's y axes.
    static float Offset(float dialAxisY, float arrowAxisY);
    // The dial angle from its turn animation's time and length; a turn of
    // no length stands at 0.
    static float DialAngle(float time, float length);
    // The angle brought into 0..360.
    static float Wrap(float degrees);
    // The angle (0..360) lies less than kTolerance from the target, on
    // either side of 0/360.
    static bool IsNear(float target, float degrees);

    Mode GetMode() const { return m_mode; }
    const std::vector<uint32_t>& Items() const { return m_items; }
    const std::vector<float>& Targets() const { return m_targets; }
    uint32_t Position() const { return m_position; }
    uint32_t Length() const { return m_length; }
    uint32_t LampCount() const { return m_lampCount; }
    float GetOffset() const { return m_offset; }
    float ConfirmedAngle() const { return m_confirmed; }
    float SeenAngle() const { return m_seen; }
    void SetSeenAngle(float degrees) { m_seen = degrees; }

private:
    uint32_t Draw(uint32_t previous);

    std::function<int()> m_random;
    Mode m_mode = kModeNone;
    float m_confirmed;
    float m_seen;
    float m_clicked;
    float m_offset = 0.0f;
    uint32_t m_lampCount;
    uint32_t m_half;
    std::vector<uint32_t> m_items;
    std::vector<float> m_targets;
    uint32_t m_position = 0;
    uint32_t m_length = 0;
    uint32_t m_lastItem = 0;
};

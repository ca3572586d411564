#pragma once
#include <cstddef>
#include <vector>

// The rules of the sliding-blocks escape: blocks that the player drags along
// one axis each, fixed walls, and a slider that creeps upwards by itself,
// one unit per step, while no block is in its way. Positions are world x and
// y; each piece keeps its box relative to its position. Boxes that only
// touch overlap.
class cSlidingBlocksPuzzle
{
public:
    // The slider escapes once it is above this height.
    static constexpr float kEscapeHeight = 700.0f;
    // Frame time gathered before the slider takes its next step.
    static constexpr float kStepInterval = 0.01f;
    // A drag moves the block only while the mouse is further than the first
    // and nearer than the second distance from the block's position.
    static constexpr float kDragNear = 2.0f;
    static constexpr float kDragFar = 170.0f;
    // What a stopped block keeps between itself and what stopped it.
    static constexpr float kGap = 1.0f;

    struct Rect
    {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
    };

    struct Piece
    {
        float x = 0, y = 0;
        Rect extent; // relative to (x, y)
        bool vertical = false;
        Rect Box() const { return {x + extent.minX, y + extent.minY, x + extent.maxX, y + extent.maxY}; }
    };

    cSlidingBlocksPuzzle(const Piece& slider, std::vector<Piece> blocks, std::vector<Piece> walls);

    // Gathers frame time; once more than kStepInterval has gathered the
    // slider takes one step upwards (at most one a call).
    void Advance(float dt);
    // One frame of dragging the block towards the mouse. Out of the drag
    // range nothing happens and false is returned. In range the block slides
    // along its axis towards the mouse, but never through anything: it stops
    // kGap short of the first slider, wall or block on its way. Any drag in
    // range sets the slider moving again.
    bool Drag(std::size_t block, float mouseX, float mouseY);

    bool IsEscaped() const { return m_escaped; }
    bool IsSliderMoving() const { return m_sliderMoving; }
    const Piece& Slider() const { return m_slider; }
    const std::vector<Piece>& Blocks() const { return m_blocks; }
    const std::vector<Piece>& Walls() const { return m_walls; }

    static bool Overlap(const Rect& a, const Rect& b);

private:
    void StepSlider(float step);
    // The box meets the slider, a wall or a block other than `block`.
    bool Hits(std::size_t block, const Rect& box) const;

    Piece m_slider;
    std::vector<Piece> m_blocks;
    std::vector<Piece> m_walls;
    float m_stepTime = 0.0f;
    bool m_sliderMoving = true;
    bool m_escaped = false;
};

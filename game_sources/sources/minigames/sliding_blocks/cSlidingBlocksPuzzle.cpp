/*
 * Pure-geometry rules for the escape. The slider climbs one unit each time more than kStepInterval
 * seconds have built up, and it is out past kEscapeHeight. Touching a block stops it until a grab
 * inside the drag band starts it again. Drag moves one block along its axis towards the pointer,
 * shortened by anything ahead in its path and undone when the result overlaps something.
 */
#include "minigames/sliding_blocks/cSlidingBlocksPuzzle.h"

#include <algorithm>
#include <cmath>
#include <utility>

cSlidingBlocksPuzzle::cSlidingBlocksPuzzle(const Piece& slider, std::vector<Piece> blocks, std::vector<Piece> walls)
    : m_slider(slider), m_blocks(std::move(blocks)), m_walls(std::move(walls))
{
}

bool cSlidingBlocksPuzzle::Overlap(const Rect& a, const Rect& b)
{
    // The intervals are closed, so boxes that only share an edge count as overlapping; this is why
    // Drag keeps kGap between pieces.
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

void cSlidingBlocksPuzzle::Advance(float dt)
{
    if (m_escaped)
        return;
    m_stepTime += dt;
    // Leftover time is thrown away on a step, so each call makes at most one step however large dt
    // is.
    if (m_stepTime > kStepInterval) {
        m_stepTime = 0.0f;
        StepSlider(1.0f);
    }
}

void cSlidingBlocksPuzzle::StepSlider(float step)
{
    if (!m_sliderMoving)
        return;
    m_slider.y += step;
    // Escape is tested before the blocks, so a step past the height wins even over a block there.
    if (m_slider.y > kEscapeHeight) {
        m_escaped = true;
        return;
    }
    for (const Piece& block : m_blocks)
        if (Overlap(m_slider.Box(), block.Box())) {
            // The step is undone and the slider stops. Walls never stop it, because only blocks
            // are tested here.
            m_slider.y -= std::fabs(step);
            m_sliderMoving = false;
            return;
        }
}

bool cSlidingBlocksPuzzle::Hits(std::size_t block, const Rect& box) const
{
    if (Overlap(box, m_slider.Box()))
        return true;
    for (const Piece& wall : m_walls)
        if (Overlap(box, wall.Box()))
            return true;
    for (std::size_t i = 0; i < m_blocks.size(); ++i)
        if (i != block && Overlap(box, m_blocks[i].Box()))
            return true;
    return false;
}

bool cSlidingBlocksPuzzle::Drag(std::size_t block, float mouseX, float mouseY)
{
    if (m_escaped || block >= m_blocks.size())
        return false;
    Piece& piece = m_blocks[block];
    const float distance = std::hypot(mouseX - piece.x, mouseY - piece.y);
    // Outside the band between kDragNear and kDragFar nothing moves and the call returns false.
    if (!(distance > kDragNear && distance < kDragFar))
        return false;
    // Any grab inside the band restarts a stopped slider, even when the block cannot move.
    m_sliderMoving = true;

    const float from = piece.vertical ? piece.y : piece.x;
    const float wanted = (piece.vertical ? mouseY : mouseX) - from;
    const Rect box = piece.Box();
    // The box swept from here to the target; whatever lies wholly ahead
    // inside it cuts the move short.
    Rect swept = box;
    float& sweptLow = piece.vertical ? swept.minY : swept.minX;
    float& sweptHigh = piece.vertical ? swept.maxY : swept.maxX;
    // Example: a horizontal block at x 100 with box 80 to 120 and the pointer at 160 gives wanted
    // 60 and a swept box of 80 to 180. A wall starting at 150 then limits travel to 30 minus kGap.
    if (wanted > 0)
        sweptHigh += wanted;
    else
        sweptLow += wanted;
    const float low = piece.vertical ? box.minY : box.minX;
    const float high = piece.vertical ? box.maxY : box.maxX;
    float travel = std::fabs(wanted);
    auto limit = [&](const Rect& other) {
        if (!Overlap(swept, other))
            return;
        const float otherLow = piece.vertical ? other.minY : other.minX;
        const float otherHigh = piece.vertical ? other.maxY : other.maxX;
        // Only things wholly ahead of the block count here; anything already beside it is left to
        // the Hits check below.
        if (wanted > 0 && otherLow > high)
            travel = std::min(travel, std::max(0.0f, otherLow - high - kGap));
        else if (wanted < 0 && otherHigh < low)
            travel = std::min(travel, std::max(0.0f, low - otherHigh - kGap));
    };
    limit(m_slider.Box());
    for (const Piece& wall : m_walls)
        limit(wall.Box());
    for (std::size_t i = 0; i < m_blocks.size(); ++i)
        if (i != block)
            limit(m_blocks[i].Box());

    // A copy is kept so that a result which overlaps can be undone.
    const Piece before = piece;
    (piece.vertical ? piece.y : piece.x) = from + (wanted < 0 ? -travel : travel);
    // Whatever it already overlapped still puts it back.
    if (Hits(block, piece.Box()))
        piece = before;
    // True means the grab counted, not that the block moved.
    return true;
}

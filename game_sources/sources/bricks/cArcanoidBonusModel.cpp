/*
 * Decides whether a falling bonus at a point lands on the paddle.
 */
#include "bricks/cArcanoidBonusModel.h"

#include "bricks/cArcanoidPaddle.h"

namespace arcanoid {

bool cArcanoidBonusModel::IsCaught(sVec2 p, const cArcanoidPaddle& paddle) const
{
    // Only a bonus moving down inside the paddle's catch zone can be caught.
    if (!(velocity.y < 0.0f) || !PointInRect(paddle.CatchZone(), p))
        return false;
    const sRectF& r = paddle.Rect();
    if (PointInRect(r, p))
        return true;
    // Outside the paddle rect, a point still counts when it is within radius of the top edge
    // widened by r8 each side, or of either side pushed out by r8.
    const float r8 = 0.8f * radius;
    return DistToHorizontalSegment(p, {r.left - r8, r.top}, {r.right + r8, r.top}) < radius ||
           DistToVerticalSegment(p, {r.left - r8, r.top + r8}, {r.left - r8, r.bottom}) < radius ||
           DistToVerticalSegment(p, {r.right + r8, r.top + r8}, {r.right + r8, r.bottom}) < radius;
}

} // namespace arcanoid

/*
 * Keeps the lock's rules apart from any scene. Walk checks a list of pushed spring numbers against
 * one fixed order; the caller drives it each frame with two callbacks and calls DropAll when it
 * returns kDrop. MovePick is a pure step function for the pick's x.
 */
#include "minigames/lock/cLockPuzzle.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
// kEnd closes the table so that Expected can return it past the order, and OrderLength leaves it
// out of the count.
constexpr int kOrder[] = {2, 3, 6, 1, 5, 4, cLockPuzzle::kEnd};
} // namespace

cLockPuzzle::cLockPuzzle(int springs) : mSprings(std::max(springs, 0)) {}

std::size_t cLockPuzzle::OrderLength()
{
    return std::size(kOrder) - 1;
}

int cLockPuzzle::Expected(std::size_t k)
{
    return k < OrderLength() ? kOrder[k] : kEnd;
}

bool cLockPuzzle::IsPushed(int number) const
{
    return std::find(mPushed.begin(), mPushed.end(), number) != mPushed.end();
}

bool cLockPuzzle::Push(int number)
{
    if (number < 1 || number > mSprings || IsPushed(number))
        return false;
    mPushed.push_back(number);
    return true;
}

cLockPuzzle::Verdict cLockPuzzle::Walk(const std::function<bool(std::size_t)>& settled,
                                       const std::function<void(std::size_t)>& inOrder) const
{
    bool allRight = true;
    for (std::size_t k = 0; k < mPushed.size(); ++k) {
        const bool right = mPushed[k] == Expected(k);
        if (!right && settled(k))
            return Verdict::kDrop;
        allRight = allRight && right;
        if (right)
            inOrder(k);
    }
    // A wrong spring still on its way up is no solution yet.
    return allRight && mPushed.size() == OrderLength() ? Verdict::kAtEnd : Verdict::kWaiting;
}

float cLockPuzzle::MovePick(float x, float target, float dt, float left, float right)
{
    const float step = kPickSpeed * dt * (target < x ? -1.0f : 1.0f);
    // Example: with x 100, target 105 and dt 0.016, the step is 14.4. The gap of 5 is smaller, so
    // x lands on 105 instead of overshooting to 114.4.
    if (std::fabs(x - target) < std::fabs(step))
        x = target;
    else
        x += step;
    // Taking max(left, right) keeps clamp's range valid when right lies below left; x then becomes
    // left.
    return std::clamp(x, left, std::max(left, right));
}

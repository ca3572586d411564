/*
 * Tracks three coupled discs. Couple compares each driver's angle with the one stored on the last
 * call and turns its driven disc back by the same amount. It reports solved when every disc lies
 * strictly inside its target range.
 */
#include "minigames/discs/cDiscsPuzzle.h"

#include <cmath>

cDiscsPuzzle::Range cDiscsPuzzle::Target(int disc)
{
    static constexpr Range kTargets[kDiscs] = {{248.0f, 252.0f}, {163.0f, 167.0f}, {95.0f, 105.0f}};
    // Any other disc number gets {0, 0}, which InTarget never accepts.
    return disc >= 1 && disc <= kDiscs ? kTargets[disc - 1] : Range{0.0f, 0.0f};
}

bool cDiscsPuzzle::InTarget(int disc, float angle)
{
    const Range r = Target(disc);
    return angle > r.low && angle < r.high;
}

float cDiscsPuzzle::Wrap(float degrees)
{
    const float wrapped = degrees < 0.0f ? 360.0f - std::fmod(-degrees, 360.0f) : std::fmod(degrees, 360.0f);
    // A whole turn backwards comes out as 360 above.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

void cDiscsPuzzle::Reset()
{
    mStored.fill(0.0f);
}

bool cDiscsPuzzle::Couple(const std::function<float(int)>& angleOf, const std::function<void(int, float)>& setAngle)
{
    // (driver, driven): disc 1 drives disc 2, disc 3 drives disc 1.
    constexpr int kLinks[][2] = {{1, 2}, {3, 1}};
    for (const auto& link : kLinks) {
        const int driver = link[0], driven = link[1];
        const float now = angleOf(driver);
        // A turn that disc 3 gives disc 1 is stored at once, so it never passes on to disc 2.
        // After Reset, a driver's whole current angle counts as a turn.
        const float d = now - mStored[driver - 1];
        if (d == 0.0f)
            continue;
        mStored[driver - 1] = now;
        setAngle(driven, Wrap(angleOf(driven) - d));
        mStored[driven - 1] = angleOf(driven);
    }
    bool solved = true;
    for (int disc = 1; disc <= kDiscs; ++disc) {
        mStored[disc - 1] = angleOf(disc);
        solved = solved && InTarget(disc, mStored[disc - 1]);
    }
    return solved;
}

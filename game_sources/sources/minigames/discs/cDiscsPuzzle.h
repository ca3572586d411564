#pragma once
#include <array>
#include <functional>

// The rules of the coupled discs: three discs numbered 1 to 3, each at an
// angle in degrees. Turning disc 1 turns disc 2 the opposite way by as
// much; turning disc 3 turns disc 1 the opposite way (and that coupled turn
// goes no further). Disc 2 turns alone. Solved when all three stand inside
// their target ranges at once.
class cDiscsPuzzle
{
public:
    static constexpr int kDiscs = 3;

    struct Range
    {
        float low, high; // strict bounds
    };
    static Range Target(int disc);
    static bool InTarget(int disc, float angle);
    // An angle brought into [0, 360).
    static float Wrap(float degrees);

    // Every disc's last known angle := 0.
    void Reset();
    float Stored(int disc) const { return mStored.at(disc - 1); }

    // One frame: reads each disc's angle through angleOf, passes on the
    // turns of discs 1 and 3 through setAngle, remembers where they all
    // stand and tells whether that is the solution.
    bool Couple(const std::function<float(int)>& angleOf, const std::function<void(int, float)>& setAngle);

private:
    std::array<float, kDiscs> mStored{};
};

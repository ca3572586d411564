#pragma once
#include <cstddef>
#include <functional>
#include <vector>

// The rules of the lock pick: springs numbered from 1 are pushed up one at
// a time and must stand in one fixed order (2, 3, 6, 1, 5, 4). A pushed
// spring is judged only once it has settled; a wrong one drops them all.
// The pick glides sideways towards the pointer inside the keyhole.
class cLockPuzzle
{
public:
    static constexpr int kEnd = -1;
    static constexpr float kPickSpeed = 900.0f; // world units a second

    // What a walk over the pushed springs found.
    enum class Verdict
    {
        kWaiting, // in order so far
        kDrop,    // a settled spring is out of order: drop them all
        kAtEnd,   // every spring of the order stands, in order
    };

    explicit cLockPuzzle(int springs);

    int SpringCount() const { return mSprings; }
    // The number the k-th pushed spring (from 0) must have; the end mark
    // for every k past the order, so a lock with more springs than the
    // order names never reads beyond it.
    static int Expected(std::size_t k);
    static std::size_t OrderLength();

    // False (and nothing changes) for a number that is no spring or a
    // spring already pushed.
    bool Push(int number);
    bool IsPushed(int number) const;
    const std::vector<int>& Pushed() const { return mPushed; }
    void DropAll() { mPushed.clear(); }

    // Walks the pushed springs in order. settled(k) tells whether the k-th
    // pushed spring has stopped moving; each spring in its right place is
    // handed to inOrder(k). Stops at the first settled spring that is out
    // of order (the list is left to DropAll).
    Verdict Walk(const std::function<bool(std::size_t)>& settled,
                 const std::function<void(std::size_t)>& inOrder) const;

    // The pick's next x: it moves towards the target by speed x dt, lands
    // on it when nearer than that, and stays inside [left, right].
    static float MovePick(float x, float target, float dt, float left, float right);

private:
    int mSprings;
    std::vector<int> mPushed;
};

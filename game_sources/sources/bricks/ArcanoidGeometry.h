#pragma once
#include <cstdint>

// The brick-breaker's plane: x to the right, y upwards. Shared by the field,
// the ball, the paddle and the bonuses.
namespace arcanoid {

constexpr int kColumns = 12;
constexpr int kRows = 7;           // grid rows; a layout fills the first six
constexpr int kLayoutRows = 6;
constexpr int kLayoutCells = kLayoutRows * kColumns;
constexpr int kIncomingRows = 13;  // a new layout above six rows pushed down
constexpr float kCellWidth = 85.0f;
constexpr float kCellHeight = 42.0f;
constexpr float kBallSpeed = 600.0f;
constexpr float kFar = 1024.0f;    // "no distance" of the segment tests

struct sVec2
{
    float x = 0.0f;
    float y = 0.0f;
};

// left, top, right, bottom; top > bottom for boxes, either order for tests.
struct sRectF
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// The screen as four whole numbers: left, bottom, right, top.
struct sScreen
{
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 1024;
    int32_t top = 768;
};

// Side codes; a mask is their sum.
enum : int { kSideLeft = 1, kSideTop = 2, kSideRight = 4, kSideBottom = 8 };

bool PointInRect(const sRectF& r, sVec2 p);
float DistToHorizontalSegment(sVec2 p, sVec2 a, sVec2 b);
float DistToVerticalSegment(sVec2 p, sVec2 a, sVec2 b);
sVec2 NormalizeVector2(sVec2 v);
sRectF MovedBy(const sRectF& half, sVec2 p);

} // namespace arcanoid

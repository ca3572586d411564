#pragma once
#include "PlatVec2.h"

// Two floats (x, y).
// The platform's math type itself, so values pass to the math functions
// unchanged.
using cVector2 = plat::Vec2;

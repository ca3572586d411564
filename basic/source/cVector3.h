#pragma once
#include "PlatVec3.h"

// Three floats (x, y, z): points, directions, scales.
// The platform's math type itself, so values pass to the math functions
// unchanged.
using cVector3 = plat::Vec3;

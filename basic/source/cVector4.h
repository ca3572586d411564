#pragma once
#include "PlatVec4.h"

// Four floats (x, y, z, w).
// The platform's math type itself, so values pass to the math functions
// unchanged.
using cVector4 = plat::Vec4;

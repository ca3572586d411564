#pragma once
#include "PlatPlane.h"

// Plane (a, b, c, d): p is on the positive side when a·p.x + b·p.y + c·p.z + d >= 0.
// The platform's math type itself, so values pass to the math functions
// unchanged.
using cPlane = plat::Plane;

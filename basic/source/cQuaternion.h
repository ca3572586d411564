#pragma once
#include "PlatQuat.h"

// Rotation quaternion (x, y, z, w); identity by default.
// The platform's math type itself, so values pass to the math functions
// unchanged.
using cQuaternion = plat::Quat;

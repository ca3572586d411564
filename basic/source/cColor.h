#pragma once
#include "PlatColor.h"

// Colour as four floats r, g, b, a.
// The platform's math type itself, so values pass to the math functions
// unchanged.
using cColor = plat::Color;

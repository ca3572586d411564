#pragma once
#include "cVector3.h"

// A segment from start to start + extent.
struct cSegment
{
    cVector3 start;
    cVector3 extent;
};

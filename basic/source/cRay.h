#pragma once
#include "cVector3.h"

// A ray: points origin + t x direction.
struct cRay
{
    cVector3 origin;
    cVector3 direction;
};

#pragma once
#include "cAnimation.h"

// An animation that moves its object's placement (the "motion" property);
// it can take the object's current local matrix as its base pose.
class cMotionBase : public cAnimation
{
public:
    virtual void ResetBase() = 0;
};

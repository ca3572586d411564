#pragma once
#include "cModelInstance.h"

// A model instance as the scene objects embed it.
class cModelDrawable : public cModelInstance
{
public:
    cModelDrawable() = default;
    ~cModelDrawable() override = default;
    virtual void OnAttach() {}
    virtual void OnDetach() {}
};

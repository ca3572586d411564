#pragma once
#include "cIntFnAccessor.h"

// The "sort" order: an integer that a bool write leaves unchanged.
class cSortAccessor : public cIntFnAccessor
{
public:
    using cIntFnAccessor::cIntFnAccessor;
    void SetBool(bool) override {}
};

#pragma once
#include "tValueFnAccessor.h"

// A value read and written only through its text form (a matrix, a
// vector, a rectangle); number and bool writes leave it as it is.
template <class T, class Traits>
class tTextFormAccessor : public tValueFnAccessor<T, Traits>
{
public:
    using tValueFnAccessor<T, Traits>::tValueFnAccessor;

    void SetU64(uint64_t) override {}
    void SetU32(uint32_t) override {}
    void SetU16(uint16_t) override {}
    void SetU8(uint8_t) override {}
    void SetI64(int64_t) override {}
    void SetI32(int32_t) override {}
    void SetI16(int16_t) override {}
    void SetI8(int8_t) override {}
    void SetDouble(double) override {}
    void SetFloat(float) override {}
    void SetBool(bool) override {}
};

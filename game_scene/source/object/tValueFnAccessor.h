#pragma once
#include <cstdint>
#include <string>

#include "tFnAccessor.h"

// A value with a text form only (a name, a text key, a resource reference).
// Numbers and bools mean nothing for it: reads leave the output as it was,
// writes store the kind's "none" value. Traits give
//   static std::string ToText(const T&);
//   static T FromText(const std::string&);
//   static T None();
template <class T, class Traits>
class tValueFnAccessor : public tFnAccessor<T>
{
public:
    using tFnAccessor<T>::tFnAccessor;

    void GetU64(uint64_t&) const override {}
    void GetU32(uint32_t&) const override {}
    void GetU16(uint16_t&) const override {}
    void GetU8(uint8_t&) const override {}
    void GetI64(int64_t&) const override {}
    void GetI32(int32_t&) const override {}
    void GetI16(int16_t&) const override {}
    void GetI8(int8_t&) const override {}
    void GetDouble(double&) const override {}
    void GetFloat(float&) const override {}
    void GetBool(bool&) const override {}
    void GetText(std::string& out) const override { out = Traits::ToText(this->Fetch()); }

    void SetU64(uint64_t) override { this->Store(Traits::None()); }
    void SetU32(uint32_t) override { this->Store(Traits::None()); }
    void SetU16(uint16_t) override { this->Store(Traits::None()); }
    void SetU8(uint8_t) override { this->Store(Traits::None()); }
    void SetI64(int64_t) override { this->Store(Traits::None()); }
    void SetI32(int32_t) override { this->Store(Traits::None()); }
    void SetI16(int16_t) override { this->Store(Traits::None()); }
    void SetI8(int8_t) override { this->Store(Traits::None()); }
    void SetDouble(double) override { this->Store(Traits::None()); }
    void SetFloat(float) override { this->Store(Traits::None()); }
    void SetBool(bool) override { this->Store(Traits::None()); }
    void SetText(const std::string& value) override { this->Store(Traits::FromText(value)); }
};

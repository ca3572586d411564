#pragma once
#include "cResourceRef.h"
#include "tFnAccessor.h"

// A resource-reference property. Texts are its text form; numbers and bools
// have no meaning for it: reads give zero or false, writes are ignored.
class cResourceRefAccessor : public tFnAccessor<cResourceRef>
{
public:
    using tFnAccessor::tFnAccessor;

    void GetU64(uint64_t& out) const override { out = 0; }
    void GetU32(uint32_t& out) const override { out = 0; }
    void GetU16(uint16_t& out) const override { out = 0; }
    void GetU8(uint8_t& out) const override { out = 0; }
    void GetI64(int64_t& out) const override { out = 0; }
    void GetI32(int32_t& out) const override { out = 0; }
    void GetI16(int16_t& out) const override { out = 0; }
    void GetI8(int8_t& out) const override { out = 0; }
    void GetDouble(double& out) const override { out = 0; }
    void GetFloat(float& out) const override { out = 0; }
    void GetBool(bool& out) const override { out = false; }
    void GetText(std::string& out) const override { out = Fetch().ToString(); }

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
    void SetText(const std::string& value) override { Store(cResourceRef::Parse(value)); }
};

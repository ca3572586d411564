#pragma once
#include "cColor.h"
#include "tFnAccessor.h"

// A colour r, g, b, a. Text "%f %f %f %f" both ways (missing or unreadable
// numbers keep their channel); 32-bit numbers packed a<<24 | r<<16 | g<<8 | b
// (channel x 255); other number kinds are not supported: reads leave the
// output, writes are ignored.
class cColorAccessor : public tFnAccessor<cColor>
{
public:
    using tFnAccessor::tFnAccessor;

    static uint32_t Pack(const cColor& c);
    static cColor Unpack(uint32_t packed);

    void GetU64(uint64_t&) const override {}
    void GetU32(uint32_t& out) const override { out = Pack(Fetch()); }
    void GetU16(uint16_t&) const override {}
    void GetU8(uint8_t&) const override {}
    void GetI64(int64_t&) const override {}
    void GetI32(int32_t& out) const override { out = int32_t(Pack(Fetch())); }
    void GetI16(int16_t&) const override {}
    void GetI8(int8_t&) const override {}
    void GetDouble(double&) const override {}
    void GetFloat(float&) const override {}
    void GetBool(bool&) const override {}
    void GetText(std::string& out) const override;

    void SetU64(uint64_t) override {}
    void SetU32(uint32_t value) override { Store(Unpack(value)); }
    void SetU16(uint16_t) override {}
    void SetU8(uint8_t) override {}
    void SetI64(int64_t) override {}
    void SetI32(int32_t value) override { Store(Unpack(uint32_t(value))); }
    void SetI16(int16_t) override {}
    void SetI8(int8_t) override {}
    void SetDouble(double) override {}
    void SetFloat(float) override {}
    void SetBool(bool) override {}
    void SetText(const std::string& value) override;
};

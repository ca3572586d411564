#pragma once
#include <cstdint>

#include "tFnAccessor.h"

// A 32-bit float of an owner. Integer reads truncate toward zero
// (saturating, NaN as 0); the text is "%f". Integer writes convert, texts
// parse like atof.
class cFloatFnAccessor : public tFnAccessor<float>
{
public:
    using tFnAccessor::tFnAccessor;

    void GetU64(uint64_t& out) const override;
    void GetU32(uint32_t& out) const override;
    void GetU16(uint16_t& out) const override;
    void GetU8(uint8_t& out) const override;
    void GetI64(int64_t& out) const override;
    void GetI32(int32_t& out) const override;
    void GetI16(int16_t& out) const override;
    void GetI8(int8_t& out) const override;
    void GetDouble(double& out) const override;
    void GetFloat(float& out) const override;
    void GetBool(bool& out) const override;
    void GetText(std::string& out) const override;

    void SetU64(uint64_t value) override;
    void SetU32(uint32_t value) override;
    void SetU16(uint16_t value) override;
    void SetU8(uint8_t value) override;
    void SetI64(int64_t value) override;
    void SetI32(int32_t value) override;
    void SetI16(int16_t value) override;
    void SetI8(int8_t value) override;
    void SetDouble(double value) override;
    void SetFloat(float value) override;
    void SetBool(bool value) override;
    void SetText(const std::string& value) override;
};

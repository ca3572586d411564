#pragma once
#include <cstdint>
#include <string>

// A named value seen through typed reads and writes. Each kind stores one
// native type and converts every other type to and from it; see the
// accessor classes for the conversions. Reads fill `out`; some leave it
// unchanged when there is nothing to read (noted per kind).
class cPropertyAccessor
{
public:
    virtual ~cPropertyAccessor() = default;

    // The accessor's own type, through an untyped pointer.
    virtual void GetNative(void* out) const = 0;
    virtual void GetU64(uint64_t& out) const = 0;
    virtual void GetU32(uint32_t& out) const = 0;
    virtual void GetU16(uint16_t& out) const = 0;
    virtual void GetU8(uint8_t& out) const = 0;
    virtual void GetI64(int64_t& out) const = 0;
    virtual void GetI32(int32_t& out) const = 0;
    virtual void GetI16(int16_t& out) const = 0;
    virtual void GetI8(int8_t& out) const = 0;
    virtual void GetDouble(double& out) const = 0;
    virtual void GetFloat(float& out) const = 0;
    virtual void GetBool(bool& out) const = 0;
    virtual void GetText(std::string& out) const = 0;

    virtual void SetNative(const void* value) = 0;
    virtual void SetU64(uint64_t value) = 0;
    virtual void SetU32(uint32_t value) = 0;
    virtual void SetU16(uint16_t value) = 0;
    virtual void SetU8(uint8_t value) = 0;
    virtual void SetI64(int64_t value) = 0;
    virtual void SetI32(int32_t value) = 0;
    virtual void SetI16(int16_t value) = 0;
    virtual void SetI8(int8_t value) = 0;
    virtual void SetDouble(double value) = 0;
    virtual void SetFloat(float value) = 0;
    virtual void SetBool(bool value) = 0;
    virtual void SetText(const std::string& value) = 0;
};

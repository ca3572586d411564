#pragma once
#include <string>

#include "cPropertyAccessor.h"

// Base of the accessors whose value is a text. Numbers are read by parsing
// it (decimal like atol, floats like atof, u32 as hexadecimal, leaving the
// output unchanged when there is no hexadecimal digit), bools with
// StringToBool; writes store "%llu", "%lli", "%x" for u32, "%u" for the
// small unsigned kinds, "%i", "%f", "true"/"false". Native reads and writes
// do nothing.
class cTextAccessor : public cPropertyAccessor
{
public:
    void GetNative(void* out) const override {}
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
    // Leaves `out` as it was when there is no text to read.
    void GetText(std::string& out) const override;

    void SetNative(const void* value) override {}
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

protected:
    // False when there is no text to read (the numbers then parse "").
    virtual bool FetchText(std::string& text) const = 0;
    virtual void StoreText(const std::string& text) = 0;

private:
    std::string Read() const;
};

/*
 * Converts between the owner's float, reached through Fetch and Store, and every other property
 * type. Integer reads truncate through TruncateToI64, or TruncateToI32 for the 32-bit signed read,
 * and the narrower types then keep only the low bits of that result. Writes turn every value into
 * a float before storing it. Text goes through FormatPropertyFloat and ParseFloatText.
 */
#include "cFloatFnAccessor.h"

#include "PropertyConvert.h"

void cFloatFnAccessor::GetU64(uint64_t& out) const { out = static_cast<uint64_t>(TruncateToI64(Fetch())); }
void cFloatFnAccessor::GetU32(uint32_t& out) const { out = static_cast<uint32_t>(TruncateToI64(Fetch())); }
void cFloatFnAccessor::GetU16(uint16_t& out) const { out = static_cast<uint16_t>(TruncateToI64(Fetch())); }
// Narrow unsigned reads wrap the truncated value. For example, 300.7 truncates to 300, and GetU8
// then gives 300 - 256 = 44.
void cFloatFnAccessor::GetU8(uint8_t& out) const { out = static_cast<uint8_t>(TruncateToI64(Fetch())); }
void cFloatFnAccessor::GetI64(int64_t& out) const { out = TruncateToI64(Fetch()); }
void cFloatFnAccessor::GetI32(int32_t& out) const { out = TruncateToI32(Fetch()); }
void cFloatFnAccessor::GetI16(int16_t& out) const { out = static_cast<int16_t>(TruncateToI64(Fetch())); }
void cFloatFnAccessor::GetI8(int8_t& out) const { out = static_cast<int8_t>(TruncateToI64(Fetch())); }
void cFloatFnAccessor::GetDouble(double& out) const { out = Fetch(); }
void cFloatFnAccessor::GetFloat(float& out) const { out = Fetch(); }
// NaN compares unequal to zero, so it reads as true. -0.0f compares equal to zero, so it reads as
// false.
void cFloatFnAccessor::GetBool(bool& out) const { out = Fetch() != 0.0f; }
void cFloatFnAccessor::GetText(std::string& out) const { out = FormatPropertyFloat(Fetch()); }

// A float holds integers exactly only up to 2^24, so 64-bit and 32-bit values above that round.
// For example, 16777217 is stored as 16777216.
void cFloatFnAccessor::SetU64(uint64_t value) { Store(static_cast<float>(value)); }
void cFloatFnAccessor::SetU32(uint32_t value) { Store(static_cast<float>(value)); }
// 16-bit and 8-bit values fit in the float's mantissa, so they are stored exactly without a cast.
void cFloatFnAccessor::SetU16(uint16_t value) { Store(value); }
void cFloatFnAccessor::SetU8(uint8_t value) { Store(value); }
void cFloatFnAccessor::SetI64(int64_t value) { Store(static_cast<float>(value)); }
void cFloatFnAccessor::SetI32(int32_t value) { Store(static_cast<float>(value)); }
void cFloatFnAccessor::SetI16(int16_t value) { Store(value); }
void cFloatFnAccessor::SetI8(int8_t value) { Store(value); }
// A double outside float range, or one with more precision than a float, is narrowed by the cast.
void cFloatFnAccessor::SetDouble(double value) { Store(static_cast<float>(value)); }
void cFloatFnAccessor::SetFloat(float value) { Store(value); }
void cFloatFnAccessor::SetBool(bool value) { Store(value ? 1.0f : 0.0f); }
void cFloatFnAccessor::SetText(const std::string& value) { Store(static_cast<float>(ParseFloatText(value))); }

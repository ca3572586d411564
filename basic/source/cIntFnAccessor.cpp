/*
 * Converts between the owner's 32-bit signed integer, reached through Fetch and Store, and every
 * other property type. Narrowing in either direction keeps the low bits, so out-of-range values
 * wrap rather than saturate. Only float and double writes go through TruncateToI32, and text goes
 * through IntToString and ParseDecimalText.
 */
#include "cIntFnAccessor.h"

#include "PropertyConvert.h"
#include "StringUtils.h"

// Widening through int64 first sign-extends, so -1 reads as 18446744073709551615.
void cIntFnAccessor::GetU64(uint64_t& out) const { out = static_cast<uint64_t>(static_cast<int64_t>(Fetch())); }
// Negative values wrap when read unsigned: -1 gives 4294967295 through GetU32 and 65535 through
// GetU16.
void cIntFnAccessor::GetU32(uint32_t& out) const { out = static_cast<uint32_t>(Fetch()); }
void cIntFnAccessor::GetU16(uint16_t& out) const { out = static_cast<uint16_t>(Fetch()); }
void cIntFnAccessor::GetU8(uint8_t& out) const { out = static_cast<uint8_t>(Fetch()); }
void cIntFnAccessor::GetI64(int64_t& out) const { out = Fetch(); }
void cIntFnAccessor::GetI32(int32_t& out) const { out = Fetch(); }
// Signed narrowing also keeps the low bits; for example, 40000 read through GetI16 gives -25536.
void cIntFnAccessor::GetI16(int16_t& out) const { out = static_cast<int16_t>(Fetch()); }
void cIntFnAccessor::GetI8(int8_t& out) const { out = static_cast<int8_t>(Fetch()); }
void cIntFnAccessor::GetDouble(double& out) const { out = Fetch(); }
void cIntFnAccessor::GetFloat(float& out) const { out = static_cast<float>(Fetch()); }
void cIntFnAccessor::GetBool(bool& out) const { out = Fetch() != 0; }
void cIntFnAccessor::GetText(std::string& out) const { out = IntToString(Fetch()); }

// Only the low 32 bits survive. For example, 4294967297 (2^32 + 1) stores 1, and 4294967295 stores
// -1.
void cIntFnAccessor::SetU64(uint64_t value) { Store(static_cast<int32_t>(static_cast<uint32_t>(value))); }
// Values above 2147483647 wrap negative; 3000000000 stores -1294967296.
void cIntFnAccessor::SetU32(uint32_t value) { Store(static_cast<int32_t>(value)); }
void cIntFnAccessor::SetU16(uint16_t value) { Store(value); }
void cIntFnAccessor::SetU8(uint8_t value) { Store(value); }
void cIntFnAccessor::SetI64(int64_t value) { Store(static_cast<int32_t>(static_cast<uint32_t>(value))); }
void cIntFnAccessor::SetI32(int32_t value) { Store(value); }
void cIntFnAccessor::SetI16(int16_t value) { Store(value); }
void cIntFnAccessor::SetI8(int8_t value) { Store(value); }
// Floating writes saturate and map NaN through TruncateToI32 instead of wrapping.
void cIntFnAccessor::SetDouble(double value) { Store(TruncateToI32(value)); }
void cIntFnAccessor::SetFloat(float value) { Store(TruncateToI32(value)); }
void cIntFnAccessor::SetBool(bool value) { Store(value ? 1 : 0); }
void cIntFnAccessor::SetText(const std::string& value) { Store(ParseDecimalText(value)); }

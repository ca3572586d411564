/*
 * Presents one boolean, read through Fetch and written through Store, as every numeric type and as
 * text. Getters give 1 or 0 (1.0 or 0.0 for floating types) and "true" or "false"; setters store
 * true for any nonzero value, a NaN included, since NaN compares unequal to zero.
 */
#include "cBoolFnAccessor.h"

#include "StringUtils.h"

void cBoolFnAccessor::GetU64(uint64_t& out) const { out = Fetch() ? 1 : 0; }
void cBoolFnAccessor::GetU32(uint32_t& out) const { out = Fetch() ? 1 : 0; }
void cBoolFnAccessor::GetU16(uint16_t& out) const { out = Fetch() ? 1 : 0; }
void cBoolFnAccessor::GetU8(uint8_t& out) const { out = Fetch() ? 1 : 0; }
void cBoolFnAccessor::GetI64(int64_t& out) const { out = Fetch() ? 1 : 0; }
void cBoolFnAccessor::GetI32(int32_t& out) const { out = Fetch() ? 1 : 0; }
void cBoolFnAccessor::GetI16(int16_t& out) const { out = Fetch() ? 1 : 0; }
void cBoolFnAccessor::GetI8(int8_t& out) const { out = Fetch() ? 1 : 0; }
void cBoolFnAccessor::GetDouble(double& out) const { out = Fetch() ? 1.0 : 0.0; }
void cBoolFnAccessor::GetFloat(float& out) const { out = Fetch() ? 1.0f : 0.0f; }
void cBoolFnAccessor::GetBool(bool& out) const { out = Fetch(); }
// Gives "true" or "false", both of which SetText reads back to the same value.
void cBoolFnAccessor::GetText(std::string& out) const { out = BoolToString(Fetch()); }

void cBoolFnAccessor::SetU64(uint64_t value) { Store(value != 0); }
void cBoolFnAccessor::SetU32(uint32_t value) { Store(value != 0); }
void cBoolFnAccessor::SetU16(uint16_t value) { Store(value != 0); }
void cBoolFnAccessor::SetU8(uint8_t value) { Store(value != 0); }
void cBoolFnAccessor::SetI64(int64_t value) { Store(value != 0); }
void cBoolFnAccessor::SetI32(int32_t value) { Store(value != 0); }
void cBoolFnAccessor::SetI16(int16_t value) { Store(value != 0); }
void cBoolFnAccessor::SetI8(int8_t value) { Store(value != 0); }
void cBoolFnAccessor::SetDouble(double value) { Store(value != 0.0); }
void cBoolFnAccessor::SetFloat(float value) { Store(value != 0.0f); }
void cBoolFnAccessor::SetBool(bool value) { Store(value); }
// Text is true only for "1" and "true", so "false" and any other text, "TRUE" among them, store
// false.
void cBoolFnAccessor::SetText(const std::string& value) { Store(StringToBool(value)); }

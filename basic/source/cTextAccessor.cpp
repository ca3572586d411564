/*
 * Turns the accessor's typed reads and writes into text: each getter fetches the text once through
 * Read and parses it, and each setter formats its value and hands it to StoreText, so subclasses
 * only supply FetchText and StoreText.
 */
#include "cTextAccessor.h"

#include <cinttypes>

#include "PropertyConvert.h"
#include "StringUtils.h"

std::string cTextAccessor::Read() const
{
    std::string text;
    // Clearing makes a failed fetch parse as an empty text, whatever FetchText wrote into it.
    if (!FetchText(text))
        text.clear();
    return text;
}

// Parsed as signed, then reinterpreted: "-1" reads as 18446744073709551615.
void cTextAccessor::GetU64(uint64_t& out) const { out = static_cast<uint64_t>(static_cast<int64_t>(ParseDecimalText(Read()))); }
// Hexadecimal, matching SetU32: 255 is stored as "ff" and "ff" reads back as 255.
void cTextAccessor::GetU32(uint32_t& out) const { ParseHexText(Read(), out); }
// Narrowing keeps the low bits, so "70000" reads as 4464.
void cTextAccessor::GetU16(uint16_t& out) const { out = static_cast<uint16_t>(ParseDecimalText(Read())); }
void cTextAccessor::GetU8(uint8_t& out) const { out = static_cast<uint8_t>(ParseDecimalText(Read())); }
void cTextAccessor::GetI64(int64_t& out) const { out = ParseDecimalText(Read()); }
void cTextAccessor::GetI32(int32_t& out) const { out = ParseDecimalText(Read()); }
void cTextAccessor::GetI16(int16_t& out) const { out = static_cast<int16_t>(ParseDecimalText(Read())); }
void cTextAccessor::GetI8(int8_t& out) const { out = static_cast<int8_t>(ParseDecimalText(Read())); }
void cTextAccessor::GetDouble(double& out) const { out = ParseFloatText(Read()); }
void cTextAccessor::GetFloat(float& out) const { out = static_cast<float>(ParseFloatText(Read())); }
void cTextAccessor::GetBool(bool& out) const { out = StringToBool(Read()); }

// The text moves into `out` only after a successful fetch, so FetchText never writes `out`
// directly.
void cTextAccessor::GetText(std::string& out) const
{
    std::string text;
    if (FetchText(text))
        out = std::move(text);
}

void cTextAccessor::SetU64(uint64_t value) { StoreText(FormatStdString("%" PRIu64, value)); }
void cTextAccessor::SetU32(uint32_t value) { StoreText(FormatStdString("%x", value)); }
void cTextAccessor::SetU16(uint16_t value) { StoreText(FormatStdString("%u", static_cast<unsigned>(value))); }
void cTextAccessor::SetU8(uint8_t value) { StoreText(FormatStdString("%u", static_cast<unsigned>(value))); }
// The PRI macros give the 64-bit conversion for the platform's integer type.
void cTextAccessor::SetI64(int64_t value) { StoreText(FormatStdString("%" PRIi64, value)); }
void cTextAccessor::SetI32(int32_t value) { StoreText(FormatStdString("%i", value)); }
void cTextAccessor::SetI16(int16_t value) { StoreText(FormatStdString("%i", static_cast<int>(value))); }
void cTextAccessor::SetI8(int8_t value) { StoreText(FormatStdString("%i", static_cast<int>(value))); }
void cTextAccessor::SetDouble(double value) { StoreText(FormatPropertyFloat(value)); }
void cTextAccessor::SetFloat(float value) { StoreText(FormatPropertyFloat(value)); }
void cTextAccessor::SetBool(bool value) { StoreText(BoolToString(value)); }
void cTextAccessor::SetText(const std::string& value) { StoreText(value); }

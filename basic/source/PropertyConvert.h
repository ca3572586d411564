#pragma once
#include <cstdint>
#include <string>

// The fixed conversions between property values and their texts.

// Decimal like the C library's atol on a 32-bit long: leading blanks, a
// sign, digits; nothing parsable gives 0, values beyond the range saturate.
int32_t ParseDecimalText(const std::string& text);
// Hexadecimal like scanf's "%x" (blanks, sign, optional 0x, digits, modulo
// 2^32); false, with `out` untouched, when there is no hexadecimal digit.
bool ParseHexText(const std::string& text, uint32_t& out);
// Like the C library's atof; nothing parsable gives 0.
double ParseFloatText(const std::string& text);

// Truncates toward zero; out-of-range values saturate and NaN gives 0.
int64_t TruncateToI64(double value);
int32_t TruncateToI32(double value);

std::string FormatPropertyFloat(double value); // "%f"

/*
 * Converts property texts to numbers and clamps doubles to integer ranges. Decimal and float
 * parsing go through strtoll and strtod without an end pointer, so trailing text is ignored and
 * text with no number yields 0. Hexadecimal parsing is done by hand to take an optional sign and
 * "0x" and to wrap modulo 2^32.
 */
#include "PropertyConvert.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "StringUtils.h"

int32_t ParseDecimalText(const std::string& text)
{
    // strtoll reads 64 bits, so values between the 32-bit and 64-bit limits clamp here:
    // "3000000000" gives 2147483647.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool ParseHexText(const std::string& text, uint32_t& out)
{
    const char* p = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    // "0x" is skipped only when a hex digit follows, so "0x" alone parses as the digit 0 and stops
    // at 'x'.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digit(p[2]) >= 0)
        p += 2;
    if (digit(*p) < 0)
        return false;
    uint32_t value = 0;
    // The product wraps in uint32_t, so only the last eight digits count: "1FFFFFFFF" gives
    // 0xFFFFFFFF.
    for (; digit(*p) >= 0; ++p)
        value = value * 16u + static_cast<uint32_t>(digit(*p));
    // A minus sign negates modulo 2^32: "-1" gives 0xFFFFFFFF.
    out = negative ? 0u - value : value;
    return true;
}

double ParseFloatText(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

int64_t TruncateToI64(double value)
{
    if (std::isnan(value))
        return 0;
    // 9223372036854775807.0 rounds to 2^63 as a double, so >= catches every value too large to
    // convert.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

int32_t TruncateToI32(double value)
{
    if (std::isnan(value))
        return 0;
    // Both bounds are exact doubles; everything strictly between them truncates into range.
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string FormatPropertyFloat(double value)
{
    return FormatStdString("%f", value);
}

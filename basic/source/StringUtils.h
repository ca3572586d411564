#pragma once
#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Narrow texts hold UTF-8 (names, keys, paths); wide texts are UTF-16 units,
// each unit converted on its own (no surrogate handling).

std::string Utf16ToUtf8(std::u16string_view wide);
// Decodes one character starting at p (never reading at or past end) into
// `unit`; returns the bytes used, 0 for a stray continuation byte (unit
// 0xFFFD). A sequence cut short by the end uses the bytes that are there.
int Utf8Decode(const char* p, const char* end, char16_t& unit);
// Decodes until a zero byte, the end, or a stray continuation byte (whose
// 0xFFFD is appended before stopping).
void AssignUtf8ToWide(std::string_view text, std::u16string& wide);
std::u16string Utf8ToWide(std::string_view text);

// True exactly for "1" and "true".
bool StringToBool(std::string_view text);
std::string IntToString(int32_t value);
const char* BoolToString(bool value);

// printf-style into a caller's buffer of `size` bytes (at least 256 by
// convention); a longer expansion is cut and terminated.
int FormatString(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
std::string FormatStdString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStdStringV(const char* format, va_list args);
// Wide printf of at most 1000 units. Conversions: %% %c %d %i %u %x %X %f
// (flags - 0 +, width, precision); %s takes a const char16_t*, %hs a
// UTF-8 const char*.
std::u16string FormatWide(const char16_t* format, ...);

// The literal followed by the text.
std::string PrependLiteral(std::string_view literal, std::string_view text);

// Only A-Z change.
std::string ToLower(std::string_view text);
// Removes bytes 0..32 from both ends (never bytes of 128 and above).
std::string Trim(std::string_view text);

int FindStringIndex(const std::vector<std::string>& list, std::string_view text);
int FindOrAddString(std::vector<std::string>& list, std::string_view text);

// The median of the three; Clamp(v, lo, hi) with lo <= hi clamps v.
float Clamp(float value, float low, float high);

// Splits a command line into words: blanks and tabs separate, a double quote
// or '=' opens a run whose bytes are skipped and whose closing quote or '='
// ends the current word (appended even when empty). A null line gives none.
void SplitCommandLine(const char* line, std::vector<std::string>& words);

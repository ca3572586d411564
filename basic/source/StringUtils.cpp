/*
 * Converts between UTF-8 narrow text and UTF-16 wide text one unit at a time, and supplies small
 * string helpers: printf-style formatting into buffers and std::string, a wide printf,
 * lower-casing, trimming, list lookup, clamping and command-line splitting. Utf8ToWide goes
 * through AssignUtf8ToWide, which calls Utf8Decode once per character. FormatWide parses each
 * conversion with ParseWideSpec, formats numbers through snprintf and widens them with Utf8ToWide,
 * while texts are cut and padded by PadText.
 */
#include "StringUtils.h"

#include <algorithm>
#include <cstdio>

// Each unit becomes one to three bytes by its value; e.g. 0xE9 gives 0xC3 0xA9 (the top bits after
// 0xC0, the low six after 0x80).
std::string Utf16ToUtf8(std::u16string_view wide)
{
    std::string out;
    out.reserve(wide.size());
    for (char16_t u : wide) {
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

int Utf8Decode(const char* p, const char* end, char16_t& unit)
{
    if (p >= end) {
        unit = 0;
        return 0;
    }
    // Bytes past end read as 0x80, a continuation byte with no payload bits, so a cut sequence
    // decodes with zero bits: a lone final 0xC3 gives 0xC0.
    auto at = [&](int i) -> unsigned { return p + i < end ? static_cast<unsigned char>(p[i]) : 0x80u; };
    unsigned lead = at(0);
    if (lead < 0x80) {
        unit = static_cast<char16_t>(lead);
        return 1;
    }
    if (lead < 0xC0) {
        unit = 0xFFFD;
        return 0;
    }
    int avail = static_cast<int>(end - p);
    if (lead < 0xE0) {
        unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (at(1) & 0x3F));
        // The count is capped by the bytes left, so the caller's pointer never moves past end.
        return std::min(2, avail);
    }
    // The char16_t cast keeps the low 16 bits, so only the lead's low four bits reach the result.
    unit = static_cast<char16_t>((lead << 12) | ((at(1) & 0x3F) << 6) | (at(2) & 0x3F));
    return std::min(3, avail);
}

void AssignUtf8ToWide(std::string_view text, std::u16string& wide)
{
    wide.clear();
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && *p != 0) {
        char16_t unit;
        int used = Utf8Decode(p, end, unit);
        wide.push_back(unit);
        // Zero bytes used means a stray continuation byte here (p < end holds); its 0xFFFD is
        // already pushed, and stopping avoids looping on a pointer that would not advance.
        if (used == 0)
            break;
        p += used;
    }
}

std::u16string Utf8ToWide(std::string_view text)
{
    std::u16string wide;
    AssignUtf8ToWide(text, wide);
    return wide;
}

bool StringToBool(std::string_view text)
{
    return text == "1" || text == "true";
}

std::string IntToString(int32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%i", value);
    return buffer;
}

const char* BoolToString(bool value)
{
    return value ? "true" : "false";
}

int FormatString(char* buffer, size_t size, const char* format, ...)
{
    if (!buffer || size == 0)
        return 0;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    // Returns the characters actually in the buffer: size 8 and a 20-character expansion give 7;
    // an encoding error gives 0.
    return n < 0 ? 0 : std::min<int>(n, static_cast<int>(size - 1));
}

std::string FormatStdStringV(const char* format, va_list args)
{
    va_list copy;
    // vsnprintf consumes the va_list it is given, so the measuring pass runs on a copy and args
    // stays usable for the writing pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return {};
    std::string out(static_cast<size_t>(n), '\0');
    // size + 1 lets vsnprintf put its terminator in the string's own terminator slot, so all n
    // characters fit.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

std::string FormatStdString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = FormatStdStringV(format, args);
    va_end(args);
    return out;
}

namespace {

// One conversion of a wide format, rebuilt as a narrow printf spec.
struct cWideSpec
{
    std::string spec = "%";
    bool left = false;
    int width = 0;
    int precision = -1;
    bool narrowText = false; // "%hs": the argument is UTF-8
};

// Reads a conversion's flags, width, precision and length; `p` is left on
// the conversion letter (or the terminator).
void ParseWideSpec(const char16_t*& p, cWideSpec& s)
{
    while (*p == u'-' || *p == u'0' || *p == u'+' || *p == u' ' || *p == u'#') {
        s.left = s.left || *p == u'-';
        s.spec.push_back(static_cast<char>(*p++));
    }
    while (*p >= u'0' && *p <= u'9') {
        // The cap bounds only the width PadText uses; the digits themselves still go into spec
        // unchanged for snprintf.
        s.width = std::min(s.width * 10 + (*p - u'0'), 1000);
        s.spec.push_back(static_cast<char>(*p++));
    }
    if (*p == u'.') {
        s.precision = 0;
        s.spec.push_back(static_cast<char>(*p++));
        while (*p >= u'0' && *p <= u'9') {
            s.precision = std::min(s.precision * 10 + (*p - u'0'), 100);
            s.spec.push_back(static_cast<char>(*p++));
        }
    }
    // Neither length letter enters spec: 'h' only marks %hs, and snprintf sees the bare
    // conversion.
    if (*p == u'h') {
        s.narrowText = true;
        ++p;
    } else if (*p == u'l') {
        ++p;
    }
}

// Width and precision on texts: pad or cut like printf.
std::u16string PadText(std::u16string text, const cWideSpec& s)
{
    // Precision cuts first, then width pads with spaces: "abc" with %-5.2s gives "ab   ", with %5s
    // "  abc".
    if (s.precision >= 0 && text.size() > static_cast<size_t>(s.precision))
        text.resize(static_cast<size_t>(s.precision));
    std::u16string pad(s.width > static_cast<int>(text.size()) ? s.width - text.size() : 0, u' ');
    return s.left ? text + pad : pad + text;
}

} // namespace

std::u16string FormatWide(const char16_t* format, ...)
{
    constexpr size_t kLimit = 1000;
    std::u16string out;
    if (!format)
        return out;
    va_list args;
    va_start(args, format);
    auto append = [&](std::u16string_view s) {
        size_t room = kLimit - std::min(kLimit, out.size());
        out.append(s.substr(0, room));
    };
    for (const char16_t* p = format; *p && out.size() < kLimit; ++p) {
        if (*p != u'%') {
            out.push_back(*p);
            continue;
        }
        ++p;
        if (*p == u'%') {
            out.push_back(u'%');
            continue;
        }
        cWideSpec spec;
        ParseWideSpec(p, spec);
        // A format ending in '%' or in an unfinished spec stops here, before the loop's ++p could
        // step past the terminator.
        if (!*p)
            break;
        char conv = static_cast<char>(*p);
        char buffer[128];
        switch (conv) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
            spec.spec.push_back(conv);
            std::snprintf(buffer, sizeof buffer, spec.spec.c_str(), va_arg(args, int));
            append(Utf8ToWide(buffer));
            break;
        case 'f':
        case 'g':
        case 'e':
            spec.spec.push_back(conv);
            std::snprintf(buffer, sizeof buffer, spec.spec.c_str(), va_arg(args, double));
            append(Utf8ToWide(buffer));
            break;
        case 'c':
            out.push_back(static_cast<char16_t>(va_arg(args, int)));
            break;
        case 's': {
            std::u16string text;
            if (spec.narrowText) {
                const char* s = va_arg(args, const char*);
                text = Utf8ToWide(s ? s : "(null)");
            } else {
                const char16_t* s = va_arg(args, const char16_t*);
                text = s ? s : u"(null)";
            }
            append(PadText(std::move(text), spec));
            break;
        }
        default:
            // Unknown conversions are copied through as '%' and the letter; the flags and digits
            // read before it are dropped.
            out.push_back(u'%');
            out.push_back(*p);
            break;
        }
    }
    va_end(args);
    // The default case pushes two units without a room check, so the text can end one unit over
    // kLimit.
    if (out.size() > kLimit)
        out.resize(kLimit);
    return out;
}

std::string ToLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string Trim(std::string_view text)
{
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    size_t b = 0, e = text.size();
    while (b < e && blank(text[b]))
        ++b;
    while (e > b && blank(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

int FindStringIndex(const std::vector<std::string>& list, std::string_view text)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == text)
            return static_cast<int>(i);
    return -1;
}

int FindOrAddString(std::vector<std::string>& list, std::string_view text)
{
    int i = FindStringIndex(list, text);
    if (i >= 0)
        return i;
    list.emplace_back(text);
    return static_cast<int>(list.size() - 1);
}

// v=5, low=0, high=3: min(5,0)=0 and min(max(5,0),3)=3, so the result is 3; with v=-1 the result
// is 0.
float Clamp(float value, float low, float high)
{
    // Median of three.
    return std::max(std::min(value, low), std::min(std::max(value, low), high));
}

// name="x y" gives name, x and y: the quote closing the run pushes name, the blank pushes x, and
// the pending y is pushed at the end.
void SplitCommandLine(const char* line, std::vector<std::string>& words)
{
    if (!line)
        return;
    std::string word;
    bool inRun = false;
    for (const char* p = line; *p; ++p) {
        char c = *p;
        if (inRun) {
            if (c == '"' || c == '=') {
                inRun = false;
                words.push_back(word);
                word.clear();
            }
            continue;
        }
        if (c == ' ' || c == '\t') {
            if (!word.empty()) {
                // Trim also drops other bytes up to 32, such as a carriage return; words ended by
                // a run or by the end are pushed as they are.
                words.push_back(Trim(word));
                word.clear();
            }
        } else if (c == '"' || c == '=') {
            inRun = true;
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty())
        words.push_back(word);
}

std::string PrependLiteral(std::string_view literal, std::string_view text)
{
    std::string out;
    out.reserve(literal.size() + text.size());
    out.append(literal);
    out.append(text);
    return out;
}

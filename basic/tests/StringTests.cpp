/*
 * Checks the text and number helpers against fixed tables: UTF-16 and UTF-8 conversion both ways,
 * bool and integer text, bounded printf-style formatting, trimming and lower-casing, string lists,
 * command-line splitting and the seeded random generator. Each table row pairs an input with the
 * exact expected result, so a changed edge rule shows up as one failing row named by its input.
 */
#include <gtest/gtest.h>

#include "Random.h"
#include "StringUtils.h"

TEST(Strings, Utf16ToUtf8EncodesEachUnit)
{
    struct Case
    {
        std::u16string in;
        std::string out;
    } cases[] = {
        {u"", ""},
        {u"A\u00e9\u20ac", "\x41\xC3\xA9\xE2\x82\xAC"},
        {u"\u007f\u0080\u07ff\u0800", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80"},
        // A surrogate pair becomes two three-byte sequences.
        {std::u16string{char16_t(0xD83D), char16_t(0xDE00)}, "\xED\xA0\xBD\xED\xB8\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf16ToUtf8(c.in), c.out);
}

TEST(Strings, Utf8ToWideDecodes)
{
    // A truncated sequence decodes as if its missing bytes were zero bits. For example, the lone
    // lead 0xC3 keeps its low five bits 0x03, which shifted left by six gives 0xC0. A four-byte
    // lead is read as a three-byte sequence, so its fourth byte arrives as a stray continuation,
    // which gives U+FFFD and ends decoding.
    struct Case
    {
        std::string in;
        std::u16string out;
    } cases[] = {
        {"abc", u"abc"},
        {"\xC3\xA9\xE2\x82\xAC", u"\u00e9\u20ac"},
        {"a\x80" "b", u"a\uFFFD"},                   // stray continuation: replacement, then stop
        {std::string("ab\0cd", 5), u"ab"},            // stops at a zero byte
        {"\xF0\x9F\x98\x80", std::u16string{char16_t((0xF0 << 12 | 0x1F << 6 | 0x18) & 0xFFFF), u'\uFFFD'}},
        {"x\xE2\x82", std::u16string{u'x', char16_t(0x2080)}}, // cut short at the end: no over-read
        {"\xC3", std::u16string{char16_t(0xC0)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToWide(c.in), c.out) << c.in;
}

TEST(Strings, BoolAndIntText)
{
    struct Case
    {
        const char* text;
        bool value;
    } cases[] = {{"true", true}, {"1", true}, {"True", false}, {"yes", false}, {" 1", false}, {"", false}, {"0", false}};
    for (const auto& c : cases)
        EXPECT_EQ(StringToBool(c.text), c.value) << c.text;
    EXPECT_EQ(IntToString(-42), "-42");
    // INT32_MIN has no positive int32 counterpart, so this checks that every digit comes out.
    EXPECT_EQ(IntToString(INT32_MIN), "-2147483648");
    EXPECT_EQ(PrependLiteral("inventory.", "key"), "inventory.key");
    EXPECT_EQ(PrependLiteral("", ""), "");
}

TEST(Strings, FormatStaysInsideItsBuffer)
{
    char buffer[256];
    std::string longText(1000, 'x');
    // The result is cut to size-1 characters and the return is the count written (255), not the
    // length the full text would need, so the trailing "!" is lost.
    int n = FormatString(buffer, sizeof buffer, "%s!", longText.c_str());
    EXPECT_EQ(n, 255);
    EXPECT_EQ(std::string(buffer), std::string(255, 'x'));
    FormatString(buffer, sizeof buffer, "%f %i", 1.5, 7);
    EXPECT_STREQ(buffer, "1.500000 7"); // a dot, whatever the system locale
    EXPECT_EQ(FormatStdString("%s-%03d", "a", 5), "a-005");
}

TEST(Strings, FormatWide)
{
    EXPECT_EQ(FormatWide(u"%i of %d", 3, 10), u"3 of 10");
    // %s takes a UTF-16 argument, while %hs takes a UTF-8 one that is converted.
    EXPECT_EQ(FormatWide(u"[%s|%hs]", u"\u20ac", "\xC3\xA9"), u"[\u20ac|\u00e9]");
    EXPECT_EQ(FormatWide(u"%5s|%-3s|%.2s", u"ab", u"c", u"xyz"), u"   ab|c  |xy");
    // 2.25 is exact in binary and printf rounds the tie to even, giving 2.2; %% is a literal
    // percent sign and %x is lower-case hex.
    EXPECT_EQ(FormatWide(u"%.1f%% %c %x", 2.25, 'Z', 255), u"2.2% Z ff");
    std::u16string big(2000, u'q');
    // The output is capped at 1000 units, so 2000 input units come back as 1000.
    EXPECT_EQ(FormatWide(u"%s", big.c_str()).size(), 1000u);
}

TEST(Strings, TrimLowerAndLists)
{
    // Control bytes such as 0x01 count as blanks as well as space, tab, CR and LF.
    EXPECT_EQ(Trim(" \t\r\nab c\x01 "), "ab c");
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0"); // bytes >= 128 are never blanks
    EXPECT_EQ(Trim("   "), "");
    // Only ASCII letters change; the bytes of the two-byte letter stay as they are.
    EXPECT_EQ(ToLower("AbC-\xC3\x89"), "abc-\xC3\x89");

    std::vector<std::string> list;
    EXPECT_EQ(FindStringIndex(list, "a"), -1);
    list = {"a", "b", "a"};
    // A duplicate name yields its first index and the list is left alone; a new name is appended
    // and gets the next index, 3.
    EXPECT_EQ(FindOrAddString(list, "a"), 0);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(FindOrAddString(list, "c"), 3);
    EXPECT_EQ(FindStringIndex(list, "c"), 3);
}

// Words split on spaces and tabs. A quoted part becomes an empty word, text from '=' to the next
// blank is dropped, and a null line gives no words.
TEST(Strings, SplitCommandLine)
{
    struct Case
    {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"  -pack   extra  ", {"-pack", "extra"}},
        {"", {}},
        {"a\tb", {"a", "b"}},
        {"-load \"my save\" x", {"-load", "", "x"}}, // the quoted bytes are skipped
        {"-location=hall= next", {"-location", "next"}},
        {"tail", {"tail"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        SplitCommandLine(c.line, words);
        EXPECT_EQ(words, c.words) << c.line;
    }
    std::vector<std::string> none;
    SplitCommandLine(nullptr, none);
    EXPECT_TRUE(none.empty());
}

TEST(Numbers, Clamp)
{
    EXPECT_EQ(Clamp(7, 0, 5), 5);
    EXPECT_EQ(Clamp(-1, 0, 5), 0);
    EXPECT_EQ(Clamp(3, 0, 5), 3);
}

TEST(Numbers, RandomIsTheClassicGenerator)
{
    SRand(1);
    // The reference sequence of the classic C generator for seed 1.
    EXPECT_EQ(Rand(), 16838);
    EXPECT_EQ(Rand(), 5758);
    EXPECT_EQ(Rand(), 10113);
    SRand(12345);
    for (int i = 0; i < 10000; ++i) {
        int r = Rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, kRandMax);
    }
}

TEST(Numbers, RandomRanges)
{
    SRand(7);
    int state = Rand();
    SRand(7);
    // With equal bounds RandomInt returns the bound without drawing, which re-seeding to 7 and
    // comparing the next Rand value proves.
    EXPECT_EQ(RandomInt(5, 5), 5);
    EXPECT_EQ(Rand(), state); // equal bounds draw nothing
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded, so values run from -3 to 3; the 2000 draws make sure -3
        // actually occurs. RandomFloat allows both of its bounds.
        int32_t v = RandomInt(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        sawLow |= v == -3;
        float f = RandomFloat(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_TRUE(sawLow);
}

/*
 * Checks how property accessors convert between their stored kind and every typed getter and
 * setter, and how cPropertyTable binds, replaces, orders and shares them. Table-driven cases build
 * a fresh Rig per row and push one typed read or write through the helpers Read and Write, then
 * compare the text that results; Op picks the typed call and Kind picks the accessor under test.
 * Later tests bind a plain Owner struct's members in several function forms. They also check
 * replacement of a repeated name, name-id order, the shared default for unknown names and handles
 * that outlive their table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "StringUtils.h"
#include "cPropertyTable.h"

namespace {

// One value per typed getter/setter pair. The order must match the names array in OpName, which is
// indexed by the enumerator's integer value.
enum class Op { U64, U32, U16, U8, I64, I32, I16, I8, Double, Float, Bool, Text };

const char* OpName(Op op)
{
    static const char* names[] = {"U64", "U32", "U16", "U8", "I64", "I32", "I16", "I8", "Double", "Float", "Bool", "Text"};
    return names[static_cast<int>(op)];
}

// Reads through `op`, starting from a sentinel so an untouched output shows.
std::string Read(const cPropertyAccessor& a, Op op)
{
    // A getter leaves each sentinel in place only by not writing. For example, the TextFnNoGetter
    // U32 row expects 3735928559, which is 0xDEADBEEF in decimal, so GetU32 left its output alone
    // there.
    switch (op) {
    case Op::U64: { uint64_t v = 0xDEADBEEF; a.GetU64(v); return std::to_string(v); }
    case Op::U32: { uint32_t v = 0xDEADBEEF; a.GetU32(v); return std::to_string(v); }
    case Op::U16: { uint16_t v = 0xBEEF; a.GetU16(v); return std::to_string(v); }
    case Op::U8: { uint8_t v = 0xEF; a.GetU8(v); return std::to_string(v); }
    case Op::I64: { int64_t v = 0xDEADBEEF; a.GetI64(v); return std::to_string(v); }
    case Op::I32: { int32_t v = 12345; a.GetI32(v); return std::to_string(v); }
    case Op::I16: { int16_t v = 12345; a.GetI16(v); return std::to_string(v); }
    case Op::I8: { int8_t v = 99; a.GetI8(v); return std::to_string(v); }
    // Doubles and floats print with %g, so -2.7 reads back as "-2.7" rather than with six fixed
    // decimals.
    case Op::Double: { double v = 99.5; a.GetDouble(v); return FormatStdString("%g", v); }
    case Op::Float: { float v = 99.5f; a.GetFloat(v); return FormatStdString("%g", v); }
    case Op::Bool: { bool v = true; a.GetBool(v); return v ? "true" : "false"; }
    case Op::Text: { std::string v = "<unchanged>"; a.GetText(v); return v; }
    }
    // Reached only for an Op value outside the enumerators, and gives the empty text.
    return {};
}

// Writes the input text converted to the type of `op`.
void Write(cPropertyAccessor& a, Op op, const std::string& in)
{
    // Unsigned kinds parse with strtoull and signed ones with strtoll, then cast to the width.
    // Each row's input fits its type, so what is tested is the accessor's own conversion and not a
    // wrap made here.
    const char* s = in.c_str();
    switch (op) {
    case Op::U64: a.SetU64(std::strtoull(s, nullptr, 10)); break;
    case Op::U32: a.SetU32(static_cast<uint32_t>(std::strtoull(s, nullptr, 10))); break;
    case Op::U16: a.SetU16(static_cast<uint16_t>(std::strtoull(s, nullptr, 10))); break;
    case Op::U8: a.SetU8(static_cast<uint8_t>(std::strtoull(s, nullptr, 10))); break;
    case Op::I64: a.SetI64(std::strtoll(s, nullptr, 10)); break;
    case Op::I32: a.SetI32(static_cast<int32_t>(std::strtoll(s, nullptr, 10))); break;
    case Op::I16: a.SetI16(static_cast<int16_t>(std::strtoll(s, nullptr, 10))); break;
    case Op::I8: a.SetI8(static_cast<int8_t>(std::strtoll(s, nullptr, 10))); break;
    case Op::Double: a.SetDouble(std::strtod(s, nullptr)); break;
    case Op::Float: a.SetFloat(std::strtof(s, nullptr)); break;
    // Only the exact text "true" gives true; "1" or "TRUE" give false here.
    case Op::Bool: a.SetBool(in == "true"); break;
    case Op::Text: a.SetText(in); break;
    }
}

// Which accessor a Rig builds: function-backed int, bool and float, a text accessor holding its
// own value, and function-backed text with and without a getter.
enum class Kind { Int, Bool, Float, TextValue, TextFn, TextFnNoGetter };

// One accessor of a kind whose getter supplies `source` (parsed for the
// number kinds) and whose setter records what it was given as text.
struct Rig
{
    // The getters capture `source` by copy ([=]), so they stay valid after the caller's string is
    // gone. The setters capture `this`, so a Rig is built in place and used there; a copy would
    // still write into the original's `recorded`.
    Rig(Kind k, const std::string& source) : kind(k), text(source)
    {
        switch (kind) {
        case Kind::Int:
            // The source is parsed as a full integer before the cast, so "70000" is stored as
            // 70000 and any cutting to 16 or 8 bits comes from the accessor's getters.
            accessor.Reset(new cIntFnAccessor([=](int32_t& v) { v = static_cast<int32_t>(std::strtoll(source.c_str(), nullptr, 10)); },
                                              [this](const int32_t& v) { recorded = std::to_string(v); }));
            break;
        case Kind::Bool:
            accessor.Reset(new cBoolFnAccessor([=](bool& v) { v = source == "true"; },
                                               [this](const bool& v) { recorded = v ? "true" : "false"; }));
            break;
        case Kind::Float:
            accessor.Reset(new cFloatFnAccessor([=](float& v) { v = std::strtof(source.c_str(), nullptr); },
                                                [this](const float& v) { recorded = FormatStdString("%g", v); }));
            break;
        case Kind::TextValue:
            // The text value kind has no functions; the source is stored through SetText, and
            // reads see it directly.
            accessor.Reset(new cTextValueAccessor());
            accessor->SetText(source);
            break;
        case Kind::TextFn:
            // Reads return the member `text`, which holds `source`; in WriteConversions it is
            // always empty.
            accessor.Reset(new cTextFnAccessor([this](std::string& v) { v = text; },
                                               [this](const std::string& v) { recorded = v; }));
            break;
        case Kind::TextFnNoGetter:
            // Null getter. The ReadConversions rows show numeric reads behaving as on empty text,
            // while GetText leaves its output untouched.
            accessor.Reset(new cTextFnAccessor(nullptr, [this](const std::string& v) { recorded = v; }));
            break;
        }
    }
    // What the last write produced.
    std::string Result()
    {
        // A text value accessor has no setter callback to record into, so its result is the text
        // it now holds. Every other kind reports what its setter last received, or "<no write>" if
        // none ran.
        if (kind == Kind::TextValue) {
            std::string v;
            accessor->GetText(v);
            return v;
        }
        return recorded;
    }

    Kind kind;
    std::string text;
    std::string recorded = "<no write>";
    cSharedPtr<cPropertyAccessor> accessor;
};

} // namespace

// Each row builds an accessor whose stored value is `source` and reads it through one typed
// getter. For example, int -5 as U8 is 256 - 5 = 251, and 70000 as U16 is 70000 - 65536 = 4464 and
// as U8 is 70000 mod 256 = 112. Float -2.7 truncates to -2, which as U32 is 4294967294, while 3e9
// clamps to 2147483647 as I32 and nan gives 0.
TEST(PropertyAccessor, ReadConversions)
{
    // Text sources: U32 reads parse hexadecimal, accepting "ff" and "0x1F", and leave the output
    // alone when no hex digit is found. Other integer reads take the leading decimal number after
    // spaces, so "  -12abc" gives -12, "300" as U8 gives 44 and "99999999999" clamps to 2147483647
    // as I32. Bool is true only for "1" or "true", so "True" and " 1" read false.
    struct Case
    {
        Kind kind;
        std::string source;
        Op op;
        std::string expect;
    } cases[] = {
        // Integers: sign-extended or cut to the width.
        {Kind::Int, "-5", Op::U64, "18446744073709551611"},
        {Kind::Int, "-5", Op::U32, "4294967291"},
        {Kind::Int, "-5", Op::U16, "65531"},
        {Kind::Int, "-5", Op::U8, "251"},
        {Kind::Int, "-5", Op::I64, "-5"},
        {Kind::Int, "-5", Op::I32, "-5"},
        {Kind::Int, "-5", Op::I16, "-5"},
        {Kind::Int, "-5", Op::I8, "-5"},
        {Kind::Int, "70000", Op::U16, "4464"},
        {Kind::Int, "70000", Op::I16, "4464"},
        {Kind::Int, "70000", Op::U8, "112"},
        {Kind::Int, "-5", Op::Double, "-5"},
        {Kind::Int, "-5", Op::Float, "-5"},
        {Kind::Int, "-5", Op::Bool, "true"},
        {Kind::Int, "0", Op::Bool, "false"},
        {Kind::Int, "-5", Op::Text, "-5"},
        // Bools: 1 / 0 everywhere, "true" / "false".
        {Kind::Bool, "true", Op::U64, "1"},
        {Kind::Bool, "true", Op::U32, "1"},
        {Kind::Bool, "true", Op::U16, "1"},
        {Kind::Bool, "true", Op::U8, "1"},
        {Kind::Bool, "true", Op::I64, "1"},
        {Kind::Bool, "true", Op::I32, "1"},
        {Kind::Bool, "true", Op::I16, "1"},
        {Kind::Bool, "true", Op::I8, "1"},
        {Kind::Bool, "false", Op::I32, "0"},
        {Kind::Bool, "true", Op::Double, "1"},
        {Kind::Bool, "false", Op::Float, "0"},
        {Kind::Bool, "true", Op::Bool, "true"},
        {Kind::Bool, "true", Op::Text, "true"},
        {Kind::Bool, "false", Op::Text, "false"},
        // Floats: truncated toward zero, "%f".
        {Kind::Float, "-2.7", Op::U64, "18446744073709551614"},
        {Kind::Float, "-2.7", Op::U32, "4294967294"},
        {Kind::Float, "-2.7", Op::U16, "65534"},
        {Kind::Float, "-2.7", Op::U8, "254"},
        {Kind::Float, "-2.7", Op::I64, "-2"},
        {Kind::Float, "-2.7", Op::I32, "-2"},
        {Kind::Float, "-2.7", Op::I16, "-2"},
        {Kind::Float, "-2.7", Op::I8, "-2"},
        {Kind::Float, "3e9", Op::U32, "3000000000"},
        {Kind::Float, "3e9", Op::I32, "2147483647"},
        {Kind::Float, "nan", Op::I32, "0"},
        {Kind::Float, "-2.7", Op::Double, "-2.7"},
        {Kind::Float, "-2.7", Op::Float, "-2.7"},
        {Kind::Float, "0.1", Op::Bool, "true"},
        {Kind::Float, "0", Op::Bool, "false"},
        {Kind::Float, "0.5", Op::Text, "0.500000"},
        // Texts: decimal (atol), u32 hexadecimal, atof, "1"/"true".
        {Kind::TextValue, "ff", Op::U32, "255"},
        {Kind::TextValue, "0x1F", Op::U32, "31"},
        {Kind::TextValue, "zz", Op::U32, "3735928559"}, // no hex digit: untouched
        {Kind::TextValue, "ff", Op::I32, "0"},
        {Kind::TextValue, "  -12abc", Op::U64, "18446744073709551604"},
        {Kind::TextValue, "  -12abc", Op::I64, "-12"},
        {Kind::TextValue, "  -12abc", Op::I32, "-12"},
        {Kind::TextValue, "-12", Op::U16, "65524"},
        {Kind::TextValue, "300", Op::U8, "44"},
        {Kind::TextValue, "-12", Op::I16, "-12"},
        {Kind::TextValue, "300", Op::I8, "44"},
        {Kind::TextValue, "99999999999", Op::I32, "2147483647"},
        {Kind::TextValue, "2.5", Op::Double, "2.5"},
        {Kind::TextValue, "2.5", Op::Float, "2.5"},
        {Kind::TextValue, "2.5", Op::I32, "2"},
        {Kind::TextValue, "abc", Op::Double, "0"},
        {Kind::TextValue, "1", Op::Bool, "true"},
        {Kind::TextValue, "true", Op::Bool, "true"},
        {Kind::TextValue, "True", Op::Bool, "false"},
        {Kind::TextValue, " 1", Op::Bool, "false"},
        {Kind::TextValue, "", Op::Bool, "false"},
        {Kind::TextValue, "as is", Op::Text, "as is"},
        {Kind::TextFn, "ff", Op::U32, "255"},
        {Kind::TextFn, "-7", Op::I32, "-7"},
        {Kind::TextFn, "0.25", Op::Float, "0.25"},
        {Kind::TextFn, "true", Op::Bool, "true"},
        {Kind::TextFn, "from getter", Op::Text, "from getter"},
        // A text accessor without a getter reads the empty text.
        {Kind::TextFnNoGetter, "", Op::U64, "0"},
        {Kind::TextFnNoGetter, "", Op::U32, "3735928559"},
        {Kind::TextFnNoGetter, "", Op::I32, "0"},
        {Kind::TextFnNoGetter, "", Op::Double, "0"},
        {Kind::TextFnNoGetter, "", Op::Float, "0"},
        {Kind::TextFnNoGetter, "", Op::Bool, "false"},
        {Kind::TextFnNoGetter, "", Op::Text, "<unchanged>"},
    };
    // A fresh Rig per row, so no row sees another's state. The failure message names the kind by
    // its enumerator number and the getter by OpName.
    for (const auto& c : cases) {
        Rig rig(c.kind, c.source);
        EXPECT_EQ(Read(*rig.accessor, c.op), c.expect)
            << "kind " << static_cast<int>(c.kind) << " source '" << c.source << "' Get" << OpName(c.op);
    }
}

// Each row writes `input` through one typed setter and compares, as text, what the accessor
// stored. For example, an int from U64 4294967297 keeps the low 32 bits, giving 1, and from U32
// 4294967295 gives -1. Doubles truncate -2.7 to -2, clamp 1e300 to 2147483647 and turn nan into 0.
// A float given U32 4294967295 takes it as unsigned, about 4.29497e+09, not -1.
TEST(PropertyAccessor, WriteConversions)
{
    // %f of 1e300 prints every integer digit, over 300 characters. The TextValue Double row
    // expects exactly this text, so a shortened stored text would fail; the check after the loop
    // confirms the length.
    const std::string longFloat = FormatStdString("%f", 1e300);
    // Text targets: SetU32 stores lowercase hexadecimal (255 as "ff"), doubles and floats store %f
    // with six decimals (0.5 as "0.500000"), and other integers store decimal. Int and float
    // accessors parse text by its leading number ("42abc" as 42, "x" as 0), and the bool accessor
    // takes only "1" or "true".
    struct Case
    {
        Kind kind;
        Op op;
        std::string input;
        std::string expect;
    } cases[] = {
        {Kind::Int, Op::U64, "4294967297", "1"},
        {Kind::Int, Op::I64, "-4294967296", "0"},
        {Kind::Int, Op::U32, "4294967295", "-1"},
        {Kind::Int, Op::U16, "65535", "65535"},
        {Kind::Int, Op::U8, "255", "255"},
        {Kind::Int, Op::I32, "-7", "-7"},
        {Kind::Int, Op::I16, "-1", "-1"},
        {Kind::Int, Op::I8, "-128", "-128"},
        {Kind::Int, Op::Double, "-2.7", "-2"},
        {Kind::Int, Op::Float, "2.9", "2"},
        {Kind::Int, Op::Double, "1e300", "2147483647"},
        {Kind::Int, Op::Double, "nan", "0"},
        {Kind::Int, Op::Bool, "true", "1"},
        {Kind::Int, Op::Bool, "false", "0"},
        {Kind::Int, Op::Text, "42abc", "42"},
        {Kind::Int, Op::Text, "x", "0"},
        {Kind::Bool, Op::U64, "0", "false"},
        {Kind::Bool, Op::U32, "2", "true"},
        {Kind::Bool, Op::U16, "0", "false"},
        {Kind::Bool, Op::U8, "1", "true"},
        {Kind::Bool, Op::I64, "-1", "true"},
        {Kind::Bool, Op::I32, "0", "false"},
        {Kind::Bool, Op::I16, "5", "true"},
        {Kind::Bool, Op::I8, "-1", "true"},
        {Kind::Bool, Op::Double, "0.0", "false"},
        {Kind::Bool, Op::Float, "0.1", "true"},
        {Kind::Bool, Op::Bool, "true", "true"},
        {Kind::Bool, Op::Text, "1", "true"},
        {Kind::Bool, Op::Text, "true", "true"},
        {Kind::Bool, Op::Text, "yes", "false"},
        {Kind::Bool, Op::Text, "TRUE", "false"},
        {Kind::Float, Op::U64, "3", "3"},
        {Kind::Float, Op::U32, "4294967295", "4.29497e+09"}, // as unsigned
        {Kind::Float, Op::U16, "65535", "65535"},
        {Kind::Float, Op::U8, "200", "200"},
        {Kind::Float, Op::I64, "-9", "-9"},
        {Kind::Float, Op::I32, "-3", "-3"},
        {Kind::Float, Op::I16, "-7", "-7"},
        {Kind::Float, Op::I8, "-8", "-8"},
        {Kind::Float, Op::Double, "0.25", "0.25"},
        {Kind::Float, Op::Float, "-1.5", "-1.5"},
        {Kind::Float, Op::Bool, "true", "1"},
        {Kind::Float, Op::Text, "2.5", "2.5"},
        {Kind::Float, Op::Text, "abc", "0"},
        {Kind::TextValue, Op::U64, "18446744073709551615", "18446744073709551615"},
        {Kind::TextValue, Op::I64, "-9", "-9"},
        {Kind::TextValue, Op::U32, "255", "ff"},
        {Kind::TextValue, Op::U16, "65535", "65535"},
        {Kind::TextValue, Op::U8, "255", "255"},
        {Kind::TextValue, Op::I32, "-7", "-7"},
        {Kind::TextValue, Op::I16, "-300", "-300"},
        {Kind::TextValue, Op::I8, "-5", "-5"},
        {Kind::TextValue, Op::Double, "0.5", "0.500000"},
        {Kind::TextValue, Op::Double, "1e300", longFloat}, // never cut
        {Kind::TextValue, Op::Float, "2.5", "2.500000"},
        {Kind::TextValue, Op::Bool, "true", "true"},
        {Kind::TextValue, Op::Bool, "false", "false"},
        {Kind::TextValue, Op::Text, "hello", "hello"},
        {Kind::TextFn, Op::U32, "3735928559", "deadbeef"},
        {Kind::TextFn, Op::I32, "12", "12"},
        {Kind::TextFn, Op::Float, "2.5", "2.500000"},
        {Kind::TextFn, Op::Bool, "false", "false"},
        {Kind::TextFn, Op::Text, "hi", "hi"},
        {Kind::TextFnNoGetter, Op::Float, "2.5", "2.500000"},
    };
    for (const auto& c : cases) {
        // An empty source, so only the written value decides the result, and TextFn getters read
        // empty text.
        Rig rig(c.kind, "");
        Write(*rig.accessor, c.op, c.input);
        EXPECT_EQ(rig.Result(), c.expect) << "kind " << static_cast<int>(c.kind) << " Set" << OpName(c.op) << " '" << c.input << "'";
    }
    EXPECT_GT(longFloat.size(), 300u);
}

// GetNative and SetNative pass a pointer to the accessor's own native type, here int32_t.
TEST(PropertyAccessor, NativeValuesAndMissingFunctions)
{
    int32_t stored = 7;
    // Both functions capture `stored` by reference, so the accessor reads and writes that local
    // directly.
    cIntFnAccessor bound([&](int32_t& v) { v = stored; }, [&](const int32_t& v) { stored = v; });
    int32_t out = 0;
    bound.GetNative(&out);
    EXPECT_EQ(out, 7);
    int32_t in = -3;
    bound.SetNative(&in);
    EXPECT_EQ(stored, -3);

    // Without functions: reads give zero, writes vanish.
    cFloatFnAccessor empty(nullptr, nullptr);
    // With both functions null, reads come back as 0, which GetText formats with %f as "0.000000",
    // and SetFloat has no effect.
    float f = 9.0f;
    empty.GetFloat(f);
    EXPECT_EQ(f, 0.0f);
    empty.SetFloat(1.0f);
    std::string text;
    empty.GetText(text);
    EXPECT_EQ(text, "0.000000");

    // Text kinds ignore native reads and writes.
    cTextValueAccessor value;
    // Native calls on a text value accessor leave both the given string and the stored "keep" as
    // they were.
    value.SetText("keep");
    std::string native = "untouched";
    value.GetNative(&native);
    EXPECT_EQ(native, "untouched");
    value.SetNative(&native);
    // A newly made text value accessor reads as the empty text.
    EXPECT_EQ(GetPropertyString(cPropertyTable::Handle(new cTextValueAccessor())), "");
}

namespace {

// Owner exposes its state in the member-function shapes the Add calls accept: a const getter
// returning by value with a by-value setter, functions that fill or read through pointers, and
// static functions taking the owner first.
struct Owner
{
    int32_t width = 1024;
    bool flag = false;
    float volume = 0.5f;
    std::string label;
    int setCalls = 0;

    int32_t GetWidth() const { return width; }
    void SetWidth(int32_t v) { width = v; ++setCalls; }
    void FillFlag(bool* out) { *out = flag; }
    void StoreFlag(const bool* v) { flag = *v; }
    void SetLabel(const std::string& v) { label = v; }
    static void GetVolume(Owner* o, float* out) { *out = o->volume; }
    static void SetVolume(Owner* o, const float* v) { o->volume = *v; }
};

} // namespace

TEST(PropertyTable, BindsOwnerFunctionsInEveryForm)
{
    Owner owner;
    cPropertyTable table;
    // The properties reach `owner` through the pointer given here, so it must outlive every use of
    // them below.
    table.AddInt("width", &owner, &Owner::GetWidth, &Owner::SetWidth);
    table.AddBool("flag", &owner, &Owner::FillFlag, &Owner::StoreFlag);
    table.AddFloat("volume", &owner, &Owner::GetVolume, &Owner::SetVolume);
    // No getter, so the label can only be written; reads behave as on empty text, as checked
    // below.
    table.AddString("label", &owner, nullptr, &Owner::SetLabel);

    EXPECT_EQ(GetPropertyString(table.Get("width")), "1024");
    SetPropertyString(table.Get("width"), "800");
    EXPECT_EQ(owner.width, 800);
    // A text write of "1" turns the bool on, and it reads back as "true".
    SetPropertyString(table.Get("flag"), "1");
    EXPECT_TRUE(owner.flag);
    EXPECT_EQ(GetPropertyString(table.Get("flag")), "true");
    // SetText on a float property parses the text and passes 0.25 on to SetVolume.
    table.Get("volume")->SetText("0.25");
    EXPECT_EQ(owner.volume, 0.25f);

    // A text property with a setter only.
    auto label = table.Get("label");
    float f = 1.0f;
    label->GetFloat(f);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(GetPropertyString(label), "");
    // A float written to a text property arrives in %f form.
    label->SetFloat(2.5f);
    EXPECT_EQ(owner.label, "2.500000");

    // A null member pointer counts as missing.
    void (Owner::*noSetter)(int32_t) = nullptr;
    // Adding an existing name replaces its accessor. With the setter null, SetI32 below reaches
    // nothing and width stays 800.
    table.AddInt("width", &owner, &Owner::GetWidth, noSetter);
    table.Get("width")->SetI32(1);
    EXPECT_EQ(owner.width, 800);
}

// Four table rules in turn: a repeated name replaces the earlier entry, entries iterate by name
// id, unknown names share one default that ignores writes, and a handle keeps its accessor alive
// alone.
TEST(PropertyTable, ReplaceOrderAndSharedDefault)
{
    int first = 0, second = 0;
    cPropertyTable table;
    table.AddInt("dup.key", [](int32_t& v) { v = 1; }, [&](const int32_t& v) { first = v; });
    // Replaces the first binding: only `second` receives writes, and reads come from the new
    // getter, giving 2.
    table.AddInt("dup.key", [](int32_t& v) { v = 2; }, [&](const int32_t& v) { second = v; });
    EXPECT_EQ(table.Size(), 1u);
    table.Get("dup.key")->SetI32(5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(GetPropertyString(table.Get("dup.key")), "2");

    // Entries come in ascending name-id order, not in the order added.
    cName interned("order.c"); // gets its id before "order.a"
    (void)interned;
    // "order.c" got its id on the line above, so it comes before "order.a" in Entries despite
    // being added later. "dup.key" got its id earlier still.
    table.AddText("order.a");
    table.AddText("order.c");
    std::vector<std::string> names;
    for (const auto& [name, accessor] : table.Entries())
        names.push_back(name.GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"dup.key", "order.c", "order.a"}));

    // Unknown names share one default that ignores writes.
    auto unknown = table.Get("never.added");
    // Every unknown name returns the same accessor as GetDefault. Writing to it changes nothing
    // another unknown name would read, and Has stays false.
    EXPECT_EQ(unknown, table.GetDefault());
    SetPropertyString(unknown, "x");
    unknown->SetI32(7);
    EXPECT_EQ(GetPropertyString(table.Get("another.unknown")), "");
    EXPECT_FALSE(table.Has("never.added"));

    // A handle outlives its table.
    cPropertyTable::Handle kept;
    {
        // The table is destroyed at the end of this block, yet `kept` still holds the accessor and
        // its text.
        cPropertyTable t;
        t.AddText("kept");
        kept = t.Get("kept");
        kept->SetText("still here");
    }
    EXPECT_EQ(GetPropertyString(kept), "still here");
}

/*
 * Tests how property kinds move values between text, integers, floats and booleans. Each test
 * binds a variable to a cPropertyTable entry, by field pointer or by setter and getter lambdas,
 * drives it through the entry's generic Set and Get calls and then checks the variable. Several
 * calls a kind does not take leave both the variable and the output argument unchanged, while some
 * numeric writes to name-like kinds reset them to cName::FromId(-1).
 */
#include <gtest/gtest.h>

#include "PropertyKinds.h"

namespace {

// Starts from "untouched" so a GetText that writes nothing shows up as that word instead of an
// empty string.
std::string Text(const cPropertyTable& table, const char* name)
{
    std::string out = "untouched";
    table.Get(cName(name))->GetText(out);
    return out;
}

TEST(PropertyKinds, ColourReadsAndWritesTextAndPacked32BitNumbers)
{
    cPropertyTable table;
    cColor colour{1, 1, 1, 1};
    PropertyKinds::AddColorField(table, cName("pk_colour"), &colour);
    auto p = table.Get(cName("pk_colour"));
    // Text fills channels in r, g, b, a order; here only r and g are given.
    p->SetText("0.5 0.25");
    EXPECT_EQ(colour, cColor(0.5f, 0.25f, 1, 1)); // missing channels keep theirs
    // The text form always prints all four channels with six decimals.
    EXPECT_EQ(Text(table, "pk_colour"), "0.500000 0.250000 1.000000 1.000000");
    // As the expected colour shows, the top byte 0x80 becomes alpha 128/255, the next byte red 1
    // and the rest green and blue 0; GetI32 returns the same bits read as signed.
    p->SetU32(0x80FF0000);
    EXPECT_EQ(colour, cColor(1, 0, 0, 128.0f / 255.0f));
    int32_t packed = 0;
    p->GetI32(packed);
    EXPECT_EQ(uint32_t(packed), 0x80FF0000u);
    // Floats are not a colour form: GetFloat leaves f at 7 and SetFloat leaves red at 1.
    float f = 7;
    p->GetFloat(f);
    p->SetFloat(0.0f);
    EXPECT_EQ(f, 7.0f);
    EXPECT_EQ(colour.r, 1.0f);
}

TEST(PropertyKinds, TextLikeKindsConvertTheirTextForms)
{
    cPropertyTable table;
    std::u16string wide;
    cTextKey key;
    cName name = cName::FromId(-1);
    cResourceRef ref;
    PropertyKinds::AddWideText(table, cName("pk_wide"), [&](const std::u16string& v) { wide = v; },
                               [&](std::u16string& v) { v = wide; });
    PropertyKinds::AddTextKey(table, cName("pk_key"), [&](const cTextKey& v) { key = v; },
                              [&](cTextKey& v) { v = key; });
    PropertyKinds::AddName(table, cName("pk_name"), [&](const cName& v) { name = v; }, [&](cName& v) { v = name; });
    PropertyKinds::AddResourceRef(table, cName("pk_ref"), [&](const cResourceRef& v) { ref = v; });

    // UTF-8 text is stored as UTF-16 and GetText gives the same UTF-8 bytes back.
    table.Get(cName("pk_wide"))->SetText("gr\xC3\xBC\xC3\x9F");
    EXPECT_EQ(wide, u"gr\u00FC\u00DF");
    EXPECT_EQ(Text(table, "pk_wide"), "gr\xC3\xBC\xC3\x9F");
    // An integer written to wide text becomes its decimal digits, sign included.
    table.Get(cName("pk_wide"))->SetI32(-12);
    EXPECT_EQ(wide, u"-12");

    // Backslashes split the key into outer, inner and entry names, and GetText joins them the same
    // way.
    table.Get(cName("pk_key"))->SetText("menu\\buttons\\ok");
    EXPECT_EQ(key.mOuter, cName("menu"));
    EXPECT_EQ(key.mEntry, cName("ok"));
    EXPECT_EQ(Text(table, "pk_key"), "menu\\buttons\\ok");
    int32_t n = 5;
    // GetI32 leaves n at 5, but SetI32 on the key resets its parts to the invalid name, as mInner
    // shows.
    table.Get(cName("pk_key"))->GetI32(n);
    EXPECT_EQ(n, 5);
    table.Get(cName("pk_key"))->SetI32(1);
    EXPECT_EQ(key.mInner, cName::FromId(-1));

    table.Get(cName("pk_name"))->SetText("glow");
    EXPECT_EQ(name, cName("glow"));
    EXPECT_EQ(Text(table, "pk_name"), "glow");
    table.Get(cName("pk_name"))->SetBool(true);
    EXPECT_EQ(name, cName::FromId(-1));

    // With no dot the whole text is the resource and the item becomes "default"; with dots, only
    // the first one splits, so "sprites.ok.big" keeps "ok.big" as the item.
    table.Get(cName("pk_ref"))->SetText("sprites");
    EXPECT_EQ(ref.item, cName("default"));
    table.Get(cName("pk_ref"))->SetText("sprites.ok.big");
    EXPECT_EQ(ref.resource, cName("sprites"));
    EXPECT_EQ(ref.item, cName("ok.big"));
    uint32_t untouched = 9;
    // GetU32 leaves the argument at 9, while SetU32 clears both names of the reference.
    table.Get(cName("pk_ref"))->GetU32(untouched);
    EXPECT_EQ(untouched, 9u);
    table.Get(cName("pk_ref"))->SetU32(3);
    EXPECT_EQ(ref.resource, cName::FromId(-1));
    EXPECT_EQ(ref.item, cName::FromId(-1));
}

TEST(PropertyKinds, BoolFieldTakesOnlyOneAndTrueAsTrueText)
{
    cPropertyTable table;
    bool flag = true;
    PropertyKinds::AddBoolField(table, cName("pk_bool"), &flag);
    // Among the words tried, "yes", upper-case "TRUE", "0" and the empty string each clear the
    // flag, and only "1" and lower-case "true" set it.
    for (const char* word : {"yes", "TRUE", "0", ""}) {
        flag = true;
        table.Get(cName("pk_bool"))->SetText(word);
        EXPECT_FALSE(flag) << word;
    }
    for (const char* word : {"1", "true"}) {
        table.Get(cName("pk_bool"))->SetText(word);
        EXPECT_TRUE(flag) << word;
    }
    table.Get(cName("pk_bool"))->SetI32(0);
    EXPECT_FALSE(flag);
    // A cleared flag reads back as the text "false".
    EXPECT_EQ(Text(table, "pk_bool"), "false");
}

} // namespace

/*
 * Tests the text pieces of the resource system. It checks how cTextKey splits a backslash path,
 * how the shared cTextManager looks up texts when several tables are loaded, and how
 * cTextsResource writes and reads the binary table form. Damaged bytes must be refused with a
 * reason and must leave the caller's records alone. It also checks wide string vectors. Finally, a
 * packed table is reached through cResourcesContainer and a handle: it loads on first use, frees
 * its records at the last release and repacks to the same bytes.
 */
#include <gtest/gtest.h>

#include "FakeResource.h"
#include "PackFixture.h"
#include "TempFolder.h"
#include "WideStringVector.h"
#include "cResourcesContainer.h"
#include "cTextKey.h"
#include "cTextManager.h"
#include "cTextsResource.h"

namespace {

using namespace std::string_literals;

// Parse works from the end of the path. The last piece is the entry, the piece before it is the
// inner name, and everything left is the outer name, so "w\\x\\y\\z" keeps "w\\x" as its outer
// name. Missing pieces become "default". An empty piece between separators stays empty: "\\c"
// gives an inner name of "".
TEST(TextKey, ParsesPathsFromTheEnd)
{
    struct Case
    {
        const char* path;
        const char* outer;
        const char* inner;
        const char* entry;
    } cases[] = {
        {"a\\b\\c", "a", "b", "c"},
        {"b\\c", "default", "b", "c"},
        {"c", "default", "default", "c"},
        {"w\\x\\y\\z", "w\\x", "y", "z"},
        {"", "default", "default", ""},
        {"a\\b\\", "a", "b", ""},
        {"\\c", "default", "", "c"},
    };
    for (const Case& c : cases) {
        cTextKey key;
        key.Parse(c.path);
        EXPECT_EQ(key.mOuter.GetString(), c.outer) << c.path;
        EXPECT_EQ(key.mInner.GetString(), c.inner) << c.path;
        EXPECT_EQ(key.mEntry.GetString(), c.entry) << c.path;
    }
}

// Builds a record with its fields in the order outer, inner, entry, text.
cTextRecord TableRecord(const char* outer, const char* inner, const char* entry, std::u16string text)
{
    return {cName(outer), cName(inner), cName(entry), std::move(text)};
}

// The manager is one shared instance, so these records stay loaded for the later tests. The second
// Load replaces only "two", and "one" keeps its text. A path with only two pieces, such as
// "menu\\title", is looked up under the outer name "default". A miss in any of the three names
// gives an empty string.
TEST(TextManager, FindsByKeyAndLaterTablesWinKeyByKey)
{
    cTextManager* texts = cTextManager::Instance();
    texts->Load({TableRecord("default", "menu", "title", u"Start"), TableRecord("tm_ch", "tm_sec", "one", u"first"),
                 TableRecord("tm_ch", "tm_sec", "two", u"second")});
    texts->Load({TableRecord("tm_ch", "tm_sec", "two", u"zwei \u00e9\u4e2d")});
    EXPECT_EQ(texts->FindByPath("menu\\title"), u"Start");
    EXPECT_EQ(texts->FindByPath("tm_ch\\tm_sec\\one"), u"first");
    EXPECT_EQ(texts->FindByPath("tm_ch\\tm_sec\\two"), u"zwei \u00e9\u4e2d");
    EXPECT_EQ(texts->Find(cTextKey(cName("tm_ch"), cName("tm_sec"), cName("one"))), u"first");
    EXPECT_EQ(texts->FindByPath("tm_ch\\no_section\\one"), u"");
    EXPECT_EQ(texts->FindByPath("no_chapter\\tm_sec\\one"), u"");
    EXPECT_EQ(texts->FindByPath("tm_ch\\tm_sec\\three"), u"");
    EXPECT_STREQ(texts->GetClassName(), "cTextManager");
}

// Two records share the text "shared", and "chapter" is used both as an outer name and as an entry
// name. These repeats are what the deduplicated binary form has to collapse. The last record has
// an empty text. The vector is static, so both sides of a comparison use the same records.
const std::vector<cTextRecord>& SampleRecords()
{
    static const std::vector<cTextRecord> records = {
        TableRecord("chapter", "section", "entry", u"shared"),
        TableRecord("chapter", "section", "other", u"shared"),
        TableRecord("texts", "default", "chapter", u"\u00fc\u00df \u4e2d\u6587 \xd83d\xde00"),
        TableRecord("chapter", "s2", "empty", u""),
    };
    return records;
}

TEST(TextTable, BinaryFormStoresEachNameAndTextOnce)
{
    cMemoryStream out;
    ASSERT_TRUE(cTextsResource::WriteBinary(out, SampleRecords()));
    std::string expected = WriteTextTableFixture({
        {"chapter", "section", "entry", u"shared"},
        {"chapter", "section", "other", u"shared"},
        {"texts", "default", "chapter", u"\u00fc\u00df \u4e2d\u6587 \xd83d\xde00"},
        {"chapter", "s2", "empty", u""},
    });
    // Written bytes must match the fixture byte for byte.
    EXPECT_EQ(out.View(), expected);
    // names: chapter section entry other texts default s2 empty; texts:
    // shared, the wide one, the empty one
    EXPECT_EQ(expected.substr(0, 4), PackU32(8));

    // Rewinds the same stream so the read starts at the name count.
    out.Seek(0, cStream::Begin);
    std::vector<cTextRecord> back;
    const char* why = nullptr;
    ASSERT_TRUE(cTextsResource::ReadBinary(out, back, &why));
    EXPECT_EQ(back, SampleRecords());
}

TEST(TextTable, DamagedBinaryTablesAreRefused)
{
    // After the 19-byte name table comes the text table: a count, one length and one 2-byte unit.
    // That puts the record count at offset 29 and the first 16-byte record at 33. Offsets 33+8 and
    // 33+12 hold the entry name index and the text index. The patches there (3 with only three
    // names, 1 with only one text) point past the end of their tables.
    const std::string good = WriteTextTableFixture({{"c", "s", "e", u"t"}});
    // names: 4 + 3 * 5 = 19; texts: 4 + 4 + 2 = 10; records at 33
    ASSERT_EQ(good.size(), 19u + 10 + 4 + 16);
    // Copies the good bytes and overwrites four of them at the given offset with the packed value.
    auto patch = [&](size_t at, uint32_t value) { return std::string(good).replace(at, 4, PackU32(value)); };
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"name count too large", patch(0, 1000), "name table"},
        {"text count too large", patch(19, 1000), "text table"},
        {"text length too large", patch(23, 0x7FFFFFFF), "text table"},
        {"record count too large", patch(29, 2), "record table ends early"},
        {"records cut short", good.substr(0, good.size() - 1), "record table ends early"},
        {"name index out of range", patch(33 + 8, 3), "index out of range"},
        {"text index out of range", patch(33 + 12, 1), "index out of range"},
        {"nothing after the names", good.substr(0, 19), "text table"},
    };
    // Each case must fail, give exactly the expected reason text, and leave the one pre-filled
    // record in place. This shows that a failed read neither clears nor appends to the vector.
    for (const Case& c : cases) {
        cMemoryStream in(c.bytes);
        std::vector<cTextRecord> records = {TableRecord("keep", "keep", "keep", u"kept")};
        const char* why = nullptr;
        EXPECT_FALSE(cTextsResource::ReadBinary(in, records, &why)) << c.what;
        EXPECT_STREQ(why, c.reason) << c.what;
        EXPECT_EQ(records.size(), 1u) << c.what;
    }
}

// The input claims two strings. The first has one unit, and the second has a length of 0x40000000,
// far more than the stream holds, so the read fails. Writing {u"A", u""} gives a count, then a
// length and two bytes per unit, with no terminator.
TEST(TextTable, WideVectorRefusesOversizedCounts)
{
    cMemoryStream in(PackU32(2) + PackU32(1) + "\x41\0"s + PackU32(0x40000000));
    std::vector<std::u16string> list;
    EXPECT_FALSE(ReadWideStringVector(in, list));
    cMemoryStream out;
    ASSERT_TRUE(WriteWideStringVector(out, {u"A", u""}));
    EXPECT_EQ(out.View(), PackU32(2) + PackU32(1) + "A\0"s + PackU32(0));
}

// The container lists the table but does not load it, so its records stay empty until a handle
// acquires it. Repacking before and after the load gives the original pack bytes unchanged.
TEST(TextTable, PackedTableLoadsWhileUsedAndRepacksUnchanged)
{
    TempFolder temp;
    const std::string blob = WriteTextTableFixture({{"pk", "menu", "title", u"T\u00eftle"}, {"pk", "menu", "quit", u"Quit"}});
    const std::string packBytes = WritePackFixture({{"packed_texts", "texts", blob}});
    temp.Write("texts.pak", packBytes);
    cResourcesContainer pack(EnginePath(temp.File("texts.pak")));
    ASSERT_EQ(pack.GetResources().size(), 1u);
    auto* table = static_cast<cTextsResource*>(pack.GetResources()[0]);
    EXPECT_TRUE(table->GetRecords().empty());

    cMemoryStream repacked;
    ASSERT_TRUE(pack.WritePack(repacked)); // not loaded: the packed form is kept
    EXPECT_EQ(repacked.View(), packBytes);
    {
        cResourcePtr<cTextsResource> handle;
        // Acquiring by name is what triggers the load of the packed blob.
        SetTextsResourceByName(handle, "packed_texts");
        ASSERT_EQ(handle.Get(), table);
        EXPECT_EQ(table->GetRecords(), (std::vector<cTextRecord>{TableRecord("pk", "menu", "title", u"T\u00eftle"),
                                                                 TableRecord("pk", "menu", "quit", u"Quit")}));
        // The lookup on the last line still succeeds after the release has freed the table's
        // records, so the manager keeps its own copy of what it loaded.
        cTextManager::Instance()->Load(handle->GetRecords());
        ASSERT_TRUE(pack.WritePack(repacked));
        EXPECT_EQ(repacked.View(), packBytes);
    }
    EXPECT_TRUE(table->GetRecords().empty()); // freed at the last release
    EXPECT_EQ(cTextManager::Instance()->FindByPath("pk\\menu\\title"), u"T\u00eftle");
}

TEST(TextTable, DamagedPackedTableLoadsNothingAndIsReported)
{
    TempFolder temp;
    std::string blob = WriteTextTableFixture({{"c", "s", "e", u"t"}});
    // Sets the text index to 9 when there is only one text, so the read fails with "index out of
    // range".
    blob.replace(33 + 12, 4, PackU32(9));
    temp.Write("bad_texts.pak", WritePackFixture({{"bad_texts", "texts", blob}, {"empty_texts", "texts", ""}}));
    cResourcesContainer pack(EnginePath(temp.File("bad_texts.pak")));
    // Captures the reports made from here on, so the count below covers only this test.
    ReportCapture reports;
    auto* bad = static_cast<cTextsResource*>(pack.GetResources()[0]);
    auto* empty = static_cast<cTextsResource*>(pack.GetResources()[1]);
    EXPECT_EQ(bad->AddRef(), 1); // counted even though the load failed
    EXPECT_TRUE(bad->GetRecords().empty());
    bad->Release();
    // Exactly one report, for the damaged table.
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_NE(reports.Reports()[0].find("Error!Text table bad_texts is damaged (index out of range)"),
              std::string::npos);
    EXPECT_TRUE(empty->Load()); // an empty blob: nothing to read, not an error
    EXPECT_EQ(reports.Reports().size(), 1u);
}

} // namespace

/*
 * Checks the pack format end to end: exact bytes written from a folder, round trips from folder to
 * pack to pack, refusal of damaged or byte-sharing packs, and the window streams through which
 * pack entries are read. A pack is the magic, a count and length-prefixed name table, a count and
 * table of 16-byte records (offset, size, type name index, resource name index), then the blobs,
 * all integers little-endian. Tests build packs with WritePackFixture, change single fields with
 * Patch, and open them through a container.
 */
#include <algorithm>
#include <thread>


#include <gtest/gtest.h>

#include "FakeResource.h"
#include "PackFixture.h"
#include "TempFolder.h"
#include "cBlockArray.h"
#include "cDataAccessorResource.h"
#include "cPackStream.h"
#include "cResourcesContainer.h"
#include "cXmlResource.h"

namespace {

using namespace std::string_literals;

// One resource as a test sees it; bytes stay empty when it has no entry or the read fails.
struct Seen
{
    std::string name, type, bytes;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::vector<Seen> Contents(const cResourcesContainer& container)
{
    std::vector<Seen> out;
    for (cResource* r : container.GetResources()) {
        cMemoryStream data;
        if (r->GetEntry())
            r->GetEntry()->ReadAll(data);
        out.push_back({r->GetName().GetString(), r->TypeName().GetString(), std::string(data.View())});
    }
    return out;
}

// The write's success is checked here so each caller gets the bytes in one expression.
std::string PackOf(cResourcesContainer& container)
{
    cMemoryStream out;
    EXPECT_TRUE(container.WritePack(out));
    return std::string(out.View());
}

TEST(Pack, OneEntryPackIsExactToTheByte)
{
    const std::string expected = "rpfe"s
                                 "\x02\0\0\0"s             // two names
                                 "\x05\0\0\0hello"s        // name 0: the resource
                                 "\x0d\0\0\0data_accessor"s // name 1: its type
                                 "\x01\0\0\0"s             // one record
                                 "\x36\0\0\0"s             // blob at 54
                                 "\x03\0\0\0"s             // 3 bytes
                                 "\x01\0\0\0"s             // type: name 1
                                 "\0\0\0\0"s               // name: name 0
                                 "abc";
    // 4 magic + 4 name count + 9 + 17 for the names + 4 record count + 16 for the record = 54,
    // where the blob starts; its 3 bytes end the pack at 57.
    ASSERT_EQ(expected.size(), 57u);
    EXPECT_EQ(WritePackFixture({{"hello", "data_accessor", "abc"}}), expected);

    TempFolder temp;
    temp.Write("src/hello.dat", "abc");
    {
        cResourcesContainer folder(EnginePath(temp.File("src")));
        cMemoryStream out;
        ASSERT_TRUE(folder.WritePack(out));
        EXPECT_EQ(out.View(), expected);
        EXPECT_EQ(out.GetPosition(), 54); // left just after the record table
    }

    temp.Write("hello.pak", expected);
    cResourcesContainer pack(EnginePath(temp.File("hello.pak")));
    EXPECT_TRUE(pack.IsPack());
    EXPECT_EQ(Contents(pack), (std::vector<Seen>{{"hello", "data_accessor", "abc"}}));
    cMemoryStream bytes;
    EXPECT_TRUE(ReadDataAccessorBytes(cName("hello"), bytes));
    EXPECT_EQ(bytes.View(), "abc");
}

TEST(Pack, FolderToPackToPackKeepsNamesTypesOrderAndBytes)
{
    cFakeResource::Register();
    TempFolder temp;
    temp.Write("src/a/b/x.dat", "deep");
    temp.Write("src/a/y.fake", "fake bytes");
    temp.Write("src/a/empty.dat", "");
    temp.Write("src/top.dat", std::string("\0\1\2\3", 4));
    // A resource named like a type checks that a name equal to a type name still reads back with
    // the right name and type.
    temp.Write("src/data_accessor.dat", "named like a type");

    cResourcesContainer folder(EnginePath(temp.File("src")));
    // Same scan order as folders: the subfolder b of a, then the files of a (empty, y), then the
    // files of src.
    const std::vector<Seen> expected = {
        {"x", "data_accessor", "deep"},
        {"empty", "data_accessor", ""},
        {"y", "fake", "fake bytes"},
        {"data_accessor", "data_accessor", "named like a type"},
        {"top", "data_accessor", std::string("\0\1\2\3", 4)},
    };
    EXPECT_EQ(Contents(folder), expected);
    std::string first = PackOf(folder);
    EXPECT_EQ(first, WritePackFixture({{"x", "data_accessor", "deep"},
                                       {"empty", "data_accessor", ""},
                                       {"y", "fake", "fake bytes"},
                                       {"data_accessor", "data_accessor", "named like a type"},
                                       {"top", "data_accessor", std::string("\0\1\2\3", 4)}}));

    temp.Write("first.pak", first);
    cResourcesContainer pack(EnginePath(temp.File("first.pak")));
    EXPECT_EQ(Contents(pack), expected);
    // Writing the pack out again gives the same bytes, so nothing is lost or reordered on the way.
    EXPECT_EQ(PackOf(pack), first);
}

TEST(Pack, EmptyBlobSitsAtTheNextBlobsOffset)
{
    TempFolder temp;
    temp.Write("src/a.dat", "");
    temp.Write("src/b.dat", "bb");
    cResourcesContainer folder(EnginePath(temp.File("src")));
    cMemoryStream out;
    ASSERT_TRUE(folder.WritePack(out));
    // names a, data_accessor, b: 4 + 4 + 5 + 17 + 5, then the count
    const uint32_t table = 35 + 4;
    // Reads field f of record r as a little-endian value; fields are offset, size, type index,
    // name index.
    auto field = [&](int record, int f) {
        const uint8_t* p = out.GetData() + table + 16 * record + 4 * f;
        return p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24;
    };
    // a's size is 0 and its offset equals b's, so an empty blob takes no bytes of its own.
    EXPECT_EQ(field(0, 1), 0);
    EXPECT_EQ(field(0, 0), field(1, 0));
    EXPECT_EQ(field(1, 1), 2);
}

TEST(Pack, EmptyContainerWritesMagicAndEmptyTables)
{
    cResourcesContainer empty;
    // Magic, then a zero name count and a zero record count.
    EXPECT_EQ(PackOf(empty), "rpfe"s + std::string(8, '\0'));
}

TEST(Pack, RecordOfAnUnknownTypeIsSkippedQuietly)
{
    TempFolder temp;
    temp.Write("p.pak", WritePackFixture({{"one", "no_such_type", "1"}, {"two", "data_accessor", "2"}}));
    ReportCapture reports;
    cResourcesContainer pack(EnginePath(temp.File("p.pak")));
    EXPECT_EQ(Contents(pack), (std::vector<Seen>{{"two", "data_accessor", "2"}}));
    // An unknown type in a pack makes no report, unlike an unknown extension in a folder.
    EXPECT_TRUE(reports.Reports().empty());
}

std::string Patch(std::string bytes, size_t at, uint32_t value)
{
    // Overwrites the four bytes at the given offset with the value in pack form.
    return bytes.replace(at, 4, PackU32(value));
}

TEST(Pack, DamagedPacksAreRefusedWhole)
{
    // One good pack: names a, data_accessor, b; records at 39.
    const std::string good = WritePackFixture({{"a", "data_accessor", "AAAA"}, {"b", "data_accessor", "BB"}});
    const size_t records = 4 + 4 + 5 + 17 + 5 + 4;
    // Two 16-byte records follow the tables, then AAAA at 71 and BB at 75, so the pack ends at 77.
    ASSERT_EQ(good.size(), records + 32 + 6);
    // Offsets below: records is record 0's offset field, +4 its size, +8 its type index; records +
    // 16 starts record 1, whose size is at +20 and name index at +28. BB with size 7 would end at
    // 82, past 77; offset 0xFFFFFFF0 plus size 0x20 exceeds 32 bits and would come to 0x10 if
    // summed in 32 bits; offset 72 lies inside AAAA (71 to 74); offset 47 lies inside the record
    // table.
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty file", "", "not an rpfe pack"},
        {"magic cut short", "rpf", "not an rpfe pack"},
        {"wrong magic", "RPFE" + good.substr(4), "not an rpfe pack"},
        {"name count beyond the file", Patch(good, 4, 0x40000000), "name table"},
        {"name length beyond the file", Patch(good, 8, 0xFFFFFFF0), "name table"},
        {"ends inside the name table", good.substr(0, 20), "name table"},
        {"no record count", good.substr(0, records - 4), "record count"},
        {"record count beyond the file", Patch(good, records - 4, 0x10000000), "record table ends early"},
        {"record table cut short", good.substr(0, records + 20), "record table ends early"},
        {"type index out of range", Patch(good, records + 8, 3), "record 0: name index"},
        {"name index out of range", Patch(good, records + 16 + 12, 0xFFFFFFFF), "record 1: name index"},
        {"blob past the end", Patch(good, records + 16 + 4, 7), "record 1: data outside"},
        {"blob offset past the end", Patch(good, records, static_cast<uint32_t>(good.size()) + 1),
         "record 0: data outside"},
        {"offset and size wrap around", Patch(Patch(good, records, 0xFFFFFFF0), records + 4, 0x20),
         "record 0: data outside"},
        {"blobs cut off", good.substr(0, good.size() - 1), "record 1: data outside"},
        {"second blob starts inside the first", Patch(good, records + 16, static_cast<uint32_t>(good.size()) - 5),
         "records 0 and 1 share bytes"},
        {"both records over one blob", Patch(Patch(good, records + 16, records + 32), records + 16 + 4, 4),
         "records 0 and 1 share bytes"},
        {"blob over the record table", Patch(good, records, records + 8), "record 0: data inside the tables"},
    };
    TempFolder temp;
    for (const Case& c : cases) {
        temp.Write("bad.pak", c.bytes);
        ReportCapture reports;
        cResourcesContainer pack(EnginePath(temp.File("bad.pak")));
        // A damaged pack yields no resources at all, not even the records before the damage, and
        // exactly one report naming the reason.
        EXPECT_TRUE(pack.GetResources().empty()) << c.what;
        auto seen = reports.Reports();
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_NE(seen[0].find("Error!Pack "), std::string::npos) << seen[0];
        EXPECT_NE(seen[0].find("is damaged ("s + c.reason), std::string::npos) << seen[0];
    }
    // The unpatched pack loads both records with no report, so each failure above comes from its
    // patched field alone.
    temp.Write("good.pak", good);
    ReportCapture reports;
    cResourcesContainer pack(EnginePath(temp.File("good.pak")));
    EXPECT_EQ(pack.GetResources().size(), 2u);
    EXPECT_TRUE(reports.Reports().empty());
}

#if defined(__SANITIZE_ADDRESS__)
// Set only when built with the address sanitizer, detected by GCC's macro or Clang's feature test;
// elsewhere the heap is not measured.
#define PACK_TESTS_HEAP_COUNT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PACK_TESTS_HEAP_COUNT 1
#endif
#endif

#ifdef PACK_TESTS_HEAP_COUNT
} // namespace
// The address sanitizer's count of live heap bytes (its runtime exports it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
namespace {
#endif

// Bytes the process has allocated and not freed, where the allocator says.
bool HeapInUse(size_t& bytes)
{
#ifdef PACK_TESTS_HEAP_COUNT
    bytes = __sanitizer_get_current_allocated_bytes();
    return true;
#else
    bytes = 0;
    // Without a sanitizer the test still runs but skips the size check.
    return false;
#endif
}

// 600 documents whose records all point at the same 8 KB of XML: held at
// once, they would take hundreds of times the pack's size.
TEST(Pack, RecordsSharingBytesCannotMultiplyThePack)
{
    // Repeats one element until the document passes 8192 bytes.
    std::string xml = "<doc>";
    while (xml.size() < 8192)
        xml += "<item name=\"n\" value=\"v\"/>";
    xml += "</doc>";
    constexpr uint32_t kDocuments = 600;
    std::vector<PackFixtureEntry> entries{{"shared_doc0", "xml", xml}};
    for (uint32_t i = 1; i < kDocuments; ++i)
        entries.push_back({"shared_doc" + std::to_string(i), "xml", ""});
    std::string bytes = WritePackFixture(entries);
    // The record table: after the magic, the name count and the names
    // (each document's name, "xml" once), and the record count.
    size_t records = 4 + 4 + 4 + 3 + 4;
    for (const PackFixtureEntry& e : entries)
        records += 4 + e.name.size();
    // The only blob sits right after the 600 records, since every later document was written
    // empty.
    const uint32_t blob = static_cast<uint32_t>(records + 16 * kDocuments);
    ASSERT_EQ(bytes.substr(blob), xml);
    for (uint32_t i = 1; i < kDocuments; ++i) {
        // Points each later record's offset and size at document 0's blob, so all 600 records
        // cover the same bytes.
        bytes = Patch(bytes, records + 16 * i, blob);
        bytes = Patch(bytes, records + 16 * i + 4, static_cast<uint32_t>(xml.size()));
    }

    TempFolder temp;
    temp.Write("shared.pak", bytes);
    size_t before = 0, after = 0;
    // Measured before the container opens, so the growth covers the pack and every acquire.
    const bool measured = HeapInUse(before);
    ReportCapture reports;
    cResourcesContainer pack(EnginePath(temp.File("shared.pak")));
    std::vector<cResourcePtr<cXmlResource>> held(kDocuments);
    size_t heldDocuments = 0;
    for (uint32_t i = 0; i < kDocuments; ++i) {
        SetXmlResourceByName(held[i], "shared_doc" + std::to_string(i));
        // Counts documents that really parsed; the pack is refused for its shared bytes, so none
        // should.
        heldDocuments += held[i] && held[i]->GetDocument() ? 1 : 0;
    }
    HeapInUse(after);
    EXPECT_EQ(heldDocuments, 0u);
    EXPECT_NE(reports.LogText().find("share bytes"), std::string::npos) << reports.LogText();
    if (measured) {
        // Growth must stay under four times the pack's size, far below 600 copies of the document;
        // std::min keeps the subtraction from wrapping if the heap shrank.
        EXPECT_LT(after - std::min(after, before), 4 * bytes.size()) << before << " " << after;
    }
}

TEST(PackStream, SeeksClampToTheWindow)
{
    cMemoryStream file("0123456789abcdefghij"s);
    // A window of 10 bytes starting at file offset 5; every position is relative to the window.
    cPackStream window(&file, nullptr, 5, 10); // "56789abcde"
    // Cases run in order on one stream, so origin 1 (current) starts where the previous seek left
    // off: 3 + 2 = 5, then 5 - 9 clamps to 0. Origin 2 counts from the window's end: 10 - 4 = 6.
    struct Case
    {
        int64_t offset;
        int origin;
        int64_t position;
    } cases[] = {{-5, 0, 0}, {20, 0, 10}, {-4, 2, 6}, {0, 2, 10}, {3, 0, 3}, {2, 1, 5}, {-9, 1, 0},
                 {0x100000003ll, 0, 3}}; // only the low 32 bits count
    for (const Case& c : cases)
        EXPECT_EQ(window.Seek(c.offset, c.origin), c.position) << c.offset << " " << c.origin;
}

TEST(PackStream, ReadsStopAtTheWindowsEnd)
{
    cMemoryStream file("0123456789abcdefghij"s);
    cPackStream window(&file, nullptr, 5, 10);
    char buffer[100] = {};
    EXPECT_EQ(window.Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "567");
    // Back to position 0, so the whole window is read next.
    window.Seek(-10, cStream::End); // size - 10
    // Asking for 100 gives only the 10 bytes of the window, never file bytes past it.
    EXPECT_EQ(window.Read(buffer, 100), 10u);
    EXPECT_EQ(std::string(buffer, 10), "56789abcde");
    EXPECT_EQ(window.GetPosition(), 10);
    EXPECT_TRUE(window.IsEnd());
    EXPECT_EQ(window.Read(buffer, 100), 0u);
    // Writes through a window are refused.
    EXPECT_EQ(window.Write("x", 1), 0u);
    // A default stream has no file behind it; reads and size give 0.
    cPackStream unset;
    EXPECT_EQ(unset.Read(buffer, 1), 0u);
    EXPECT_EQ(unset.GetSize(), 0u);
}

TEST(BlockArray, GrowthKeepsOldRecords)
{
    cBlockArray blocks;
    ASSERT_TRUE(blocks.Resize(2));
    for (uint32_t r = 0; r < 2; ++r)
        for (uint32_t f = 0; f < 4; ++f)
            blocks.Set(r, f, r * 100 + f);
    ASSERT_TRUE(blocks.Resize(5));
    EXPECT_EQ(blocks.GetCount(), 5u);
    for (uint32_t r = 0; r < 2; ++r)
        for (uint32_t f = 0; f < 4; ++f)
            EXPECT_EQ(blocks.Get(r, f), r * 100 + f);
    // Resize only grows; a smaller count keeps the size and the records.
    EXPECT_TRUE(blocks.Resize(3)); // smaller: nothing changes
    EXPECT_EQ(blocks.GetCount(), 5u);
    // A request of kMaxRecords is refused and leaves the array as it was.
    EXPECT_FALSE(blocks.Resize(cBlockArray::kMaxRecords));
    EXPECT_EQ(blocks.GetCount(), 5u);
    // Zero is the one size that shrinks, and it frees the storage.
    EXPECT_TRUE(blocks.Resize(0));
    EXPECT_EQ(blocks.GetCount(), 0u);
    EXPECT_EQ(blocks.GetData(), nullptr);
}

TEST(DataAccessor, EmptyFileGivesNoBytes)
{
    TempFolder temp;
    temp.Write("src/void_bytes.dat", "");
    cResourcesContainer folder(EnginePath(temp.File("src")));
    cMemoryStream out("junk"s);
    // An empty file counts as no data: the call gives false and the old junk is cleared out.
    EXPECT_FALSE(ReadDataAccessorBytes(cName("void_bytes"), out));
    EXPECT_EQ(out.GetSize(), 0u);
    // An unknown name gives false as well.
    EXPECT_FALSE(ReadDataAccessorBytes(cName("no_such_data"), out));
}

// Two threads read different entries of one pack through the shared file.
TEST(Pack, PackReadThreads)
{
    // Byte patterns with different steps, so reading from the wrong entry or offset changes the
    // result.
    std::string one(70000, '\0'), two(50000, '\0');
    for (size_t i = 0; i < one.size(); ++i)
        one[i] = static_cast<char>(i * 7 + 1);
    for (size_t i = 0; i < two.size(); ++i)
        two[i] = static_cast<char>(i * 13 + 5);
    TempFolder temp;
    temp.Write("t.pak", WritePackFixture({{"one", "data_accessor", one}, {"two", "data_accessor", two}}));
    cResourcesContainer pack(EnginePath(temp.File("t.pak")));
    ASSERT_EQ(pack.GetResources().size(), 2u);

    auto reader = [](cResourceEntry* entry, const std::string* expected, bool* ok) {
        cStream* stream = entry->OpenStream();
        std::string got;
        // Stops at the first mismatch; 997 divides neither blob size, so each pass ends with a
        // short read at the window's end.
        for (int round = 0; round < 20 && *ok; ++round) {
            stream->Seek(0, cStream::Begin);
            got.clear();
            char buffer[997];
            uint32_t n;
            while ((n = stream->Read(buffer, sizeof buffer)) > 0)
                got.append(buffer, n);
            *ok = got == *expected;
        }
    };
    bool ok1 = true, ok2 = true;
    // Each thread gets its own entry and flag and shares only the pack's file.
    std::thread t1(reader, pack.GetResources()[0]->GetEntry(), &one, &ok1);
    std::thread t2(reader, pack.GetResources()[1]->GetEntry(), &two, &ok2);
    t1.join();
    t2.join();
    EXPECT_TRUE(ok1);
    EXPECT_TRUE(ok2);
    // Pack entries carry a lock, unlike folder entries.
    EXPECT_NE(pack.GetResources()[0]->GetEntry()->GetLock(), nullptr);
}

} // namespace

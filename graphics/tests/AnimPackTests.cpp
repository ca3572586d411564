/*
 * Tests reading an animation pack image built with AnimPackFixtures: header bytes, size, named
 * entries and per-frame records of pixel blocks. A read either fills the whole pack or, on any
 * damage, leaves it empty and logs one report naming the problem.
 */
#include <gtest/gtest.h>

#include <array>

#include "AnimPackFixtures.h"
#include "LogCapture.h"
#include "cAnimPack.h"

namespace {

using F = AnimPackFixtures;

bool Read(cAnimPack& pack, const std::string& image)
{
    return pack.Read(reinterpret_cast<const uint8_t*>(image.data()), uint32_t(image.size()));
}

// The state of a new pack and of one after a refused read: not valid, header all zero, no entries
// or records, and width 0.
void ExpectEmpty(const cAnimPack& pack)
{
    EXPECT_FALSE(pack.IsValid());
    EXPECT_EQ(pack.GetHeader(), (std::array<uint8_t, cAnimPack::kHeaderSize>{}));
    EXPECT_TRUE(pack.GetRecords().empty());
    EXPECT_TRUE(pack.GetEntries().empty());
    EXPECT_EQ(pack.GetWidth(), 0);
}

// A 64 by 32 pack with two entries and three records. The first record has two blocks, one of them
// with no data; the second has one block at column 63; the third has none.
std::string Sample()
{
    return F::Pack(64, 32,
                   {{"idle", true, 0, 2, 0.5f}, {"wave", false, 1, 3, 1.5f}},
                   {{{{3, 4, {0xFF112233u, 0x80445566u}}, {7, 0, {}}}}, {{{0, 63, {0x01020304u}}}}, {{}}});
}

} // namespace

TEST(AnimPack, ReadsHeaderEntriesAndRecords)
{
    cAnimPack pack;
    const std::string image = Sample();
    ASSERT_TRUE(Read(pack, image));
    EXPECT_TRUE(pack.IsValid());
    // The header is kept as the image's first 18 bytes.
    EXPECT_EQ(std::string(pack.GetHeader().begin(), pack.GetHeader().end()), image.substr(0, 18));
    EXPECT_EQ(pack.GetWidth(), 64);
    EXPECT_EQ(pack.GetHeight(), 32);

    ASSERT_EQ(pack.GetEntries().size(), 2u);
    const cAnimPack::Entry* idle = pack.FindEntry(cName("idle"));
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->loop);
    EXPECT_EQ(idle->firstFrame, 0);
    EXPECT_EQ(idle->endFrame, 2);
    EXPECT_EQ(idle->FrameCount(), 2u);
    // FrameTime is length over frame count: 0.5 over 2 frames gives 0.25.
    EXPECT_FLOAT_EQ(idle->FrameTime(), 0.25f);
    const cAnimPack::Entry* wave = pack.FindEntry(cName("wave"));
    ASSERT_NE(wave, nullptr);
    EXPECT_FALSE(wave->loop);
    EXPECT_FLOAT_EQ(wave->length, 1.5f);
    EXPECT_EQ(pack.FindEntry(cName("missing")), nullptr);

    ASSERT_EQ(pack.GetRecords().size(), 3u);
    const cAnimPack::Record& first = pack.GetRecords()[0];
    EXPECT_EQ(first.header, (std::array<uint8_t, 8>{0x50, 0x4B, 0x11, 0x11, 0x22, 0x22, 2, 0}));
    ASSERT_EQ(first.blocks.size(), 2u);
    EXPECT_EQ(first.blocks[0].Row(), 3);
    EXPECT_EQ(first.blocks[0].Column(), 4);
    ASSERT_EQ(first.blocks[0].PixelCount(), 2u);
    EXPECT_EQ(first.blocks[0].Pixel(0), 0xFF112233u);
    EXPECT_EQ(first.blocks[0].Pixel(1), 0x80445566u);
    // A block of data length 0 is kept with no data.
    EXPECT_EQ(first.blocks[1].Row(), 7);
    EXPECT_TRUE(first.blocks[1].data.empty());
    EXPECT_EQ(pack.GetRecord(1)->blocks[0].Column(), 63);
    EXPECT_TRUE(pack.GetRecord(2)->blocks.empty());
    // GetRecord returns null past the last record.
    EXPECT_EQ(pack.GetRecord(3), nullptr);
}

TEST(AnimPack, EntriesAndRecordsAtTheirLimits)
{
    cAnimPack pack;
    // No entries and no records: valid and empty.
    ASSERT_TRUE(Read(pack, F::Pack(8, 8, {}, {})));
    EXPECT_TRUE(pack.IsValid());
    EXPECT_TRUE(pack.GetEntries().empty());
    EXPECT_TRUE(pack.GetRecords().empty());

    // A later entry of the same name wins; empty and reversed ranges have
    // no frames and no time per frame.
    ASSERT_TRUE(Read(pack, F::Pack(8, 8, {{"a", false, 0, 4, 1.0f}, {"a", true, 2, 2, 3.0f}, {"b", false, 5, 1, 2.0f}},
                                   {})));
    // Three entries collapse to two because the second "a" replaces the first. Its range 2 to 2
    // and b's reversed 5 to 1 both count 0 frames, and FrameTime then yields 0 instead of
    // dividing.
    ASSERT_EQ(pack.GetEntries().size(), 2u);
    EXPECT_TRUE(pack.FindEntry(cName("a"))->loop);
    EXPECT_EQ(pack.FindEntry(cName("a"))->FrameCount(), 0u);
    EXPECT_EQ(pack.FindEntry(cName("a"))->FrameTime(), 0.0f);
    EXPECT_EQ(pack.FindEntry(cName("b"))->FrameCount(), 0u);

    // A name of 255 bytes and an empty name.
    const std::string longName(255, 'n');
    // The empty name is still stored as an entry, so two entries are counted.
    ASSERT_TRUE(Read(pack, F::Pack(8, 8, {{longName, false, 0, 1, 1.0f}, {"", false, 0, 1, 1.0f}}, {})));
    EXPECT_NE(pack.FindEntry(cName(longName)), nullptr);
    EXPECT_EQ(pack.GetEntries().size(), 2u);
}

TEST(AnimPack, DamagedImagesAreRefusedAndLeaveAnEmptyPack)
{
    LogCapture log;
    const std::string good = Sample();
    auto withByte = [](std::string s, size_t at, char v) {
        s[at] = v;
        return s;
    };
    // Offset just past the sample's entries: 18 header bytes plus two entries of 1 + 4 + 9 bytes,
    // where the 4 is a four-letter name such as idle, gives 46.
    const size_t entriesEnd = 18 + (1 + 4 + 9) * 2;
    struct Case
    {
        const char* what;
        std::string image;
        const char* report;
    } cases[] = {
        {"empty", "", "shorter than its header"},
        {"header cut short", good.substr(0, 17), "shorter than its header"},
        {"header size 17", F::Pack(8, 8, {}, {}, 17), "bad magic or header size (17)"},
        {"other magic", F::Pack(8, 8, {}, {}, 18, "ANIX"), "bad magic"},
        {"entry name past the end", good.substr(0, 18 + 3), "ends inside entry 0"},
        {"entry fields past the end", good.substr(0, 18 + 1 + 4 + 5), "ends inside entry 0"},
        {"more entries than the image holds", withByte(good, 8, 9), "entry 2"},
        {"more records than the image holds", withByte(withByte(good, 16, char(0xFF)), 17, char(0xFF)),
         "too short for its 65535 records"},
        {"record header cut short", good.substr(0, entriesEnd + 4), "too short for its 3 records"},
        {"damaged tag in the last record", withByte(good, good.size() - 8, 'Q'), "record 2 has a bad tag"},
        {"damaged block tag", withByte(good, entriesEnd + 8, 'Q'), "record 0 has a block with a bad tag"},
        {"block count past the end", withByte(good, entriesEnd + 6, 90), "record 0 is too short for its blocks"},
        {"block data past the end", withByte(good, entriesEnd + 8 + 6, char(0xF0)), "ends inside a block of record 0"},
        {"last record cut short", good.substr(0, good.size() - 1), "ends inside record 2"},
    };
    // The byte offsets in the cases follow the sample's layout. Setting bytes 16 and 17 to 0xFF
    // gives a record count of 65535, and setting byte 8 to 9 asks for more entries than exist, so
    // reading fails at entry 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        cAnimPack pack;
        // A pack that held a good image is emptied by a damaged one.
        ASSERT_TRUE(Read(pack, good));
        EXPECT_FALSE(Read(pack, c.image));
        ExpectEmpty(pack);
        // Exactly one log line must carry the case's report; the whole log text is printed if it
        // does not.
        EXPECT_EQ(log.Count(c.report), 1) << log.Text();
    }
}

TEST(AnimPack, NewPackIsEmpty)
{
    cAnimPack pack;
    ExpectEmpty(pack);
    // A null image of size 0 is refused, and the pack stays empty.
    EXPECT_FALSE(pack.Read(nullptr, 0));
    ExpectEmpty(pack);
}

#include <gtest/gtest.h>

#include "cByteReader.h"

// Values are little-endian whatever the host; a read that does not fit
// takes nothing, gives zero, and every later read fails too.
TEST(ByteReader, ReadsLittleEndianAndFailureSticks)
{
    const uint8_t bytes[] = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x80, 0x3F, 0xAA};
    cByteReader in(bytes, sizeof bytes);
    uint8_t b = 0;
    uint16_t h = 0;
    uint32_t w = 0;
    float f = 0;
    EXPECT_TRUE(in.U8(b) && in.U16(h) && in.U32(w) && in.F32(f));
    EXPECT_EQ(b, 0x01);
    EXPECT_EQ(h, 0x1234);
    EXPECT_EQ(w, 0x12345678u);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(in.Remaining(), 1u);
    EXPECT_FALSE(in.Failed());

    EXPECT_FALSE(in.U16(h)); // one byte left: nothing taken
    EXPECT_EQ(h, 0);
    EXPECT_EQ(in.Remaining(), 1u);
    EXPECT_TRUE(in.Failed());
    EXPECT_FALSE(in.U8(b)); // would fit, but the reader has failed
    EXPECT_EQ(b, 0);
}

TEST(ByteReader, SkipsAndTakesOnlyWhatIsThere)
{
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    struct Case
    {
        const char* name;
        size_t skip, take;
        bool ok;
    } cases[] = {
        {"all of it", 2, 3, true},
        {"take past the end", 2, 4, false},
        {"skip past the end", 6, 0, false},
        {"huge count does not wrap", 1, SIZE_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cByteReader in(bytes, sizeof bytes);
        const uint8_t* at = nullptr;
        const bool ok = in.Skip(c.skip) && in.Take(c.take, at);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(in.Failed(), !c.ok);
        if (ok) {
            EXPECT_EQ(at, bytes + c.skip);
            EXPECT_EQ(in.Remaining(), 0u);
        }
    }
    cByteReader none(nullptr, 10);
    uint32_t v = 7;
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_FALSE(none.U32(v));
    EXPECT_EQ(v, 0u);
}

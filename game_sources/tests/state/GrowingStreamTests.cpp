#include <gtest/gtest.h>

#include "state/cGrowingStream.h"

namespace GrowingStreamTests {

// Small writes past the reserve must not reallocate per write: a save
// larger than its size hint would copy the whole content at every value.
TEST(GrowingStream, SmallWritesPastTheReserveGrowByDoubling)
{
    cMemoryStream target;
    target.Reserve(1000);
    cGrowingStream writer(target);
    uint32_t reallocations = 0;
    uint32_t capacity = target.GetCapacity();
    std::string expected;
    for (uint32_t i = 0; i < 200000; ++i) {
        char c = static_cast<char>('a' + i % 26);
        ASSERT_EQ(writer.Write(&c, 1), 1u);
        expected.push_back(c);
        if (target.GetCapacity() != capacity) {
            ++reallocations;
            capacity = target.GetCapacity();
        }
    }
    EXPECT_LE(reallocations, 8u);
    EXPECT_EQ(target.GetSize(), expected.size());
    EXPECT_EQ(std::string(target.View()), expected);
    // Writes inside the content overwrite in place.
    writer.Seek(0, cStream::Begin);
    writer.Write("XY", 2);
    EXPECT_EQ(target.View().substr(0, 3), "XYc");
    EXPECT_EQ(target.GetSize(), expected.size());
}

} // namespace GrowingStreamTests

/*
 * Tests the byte streams: cMemoryStream seeking, growth and copying, cFileStream chunked copies,
 * and the length-prefixed text, list and name helpers with their checks on damaged input. Memory
 * streams serve as sources and sinks throughout, and Bytes compares their whole data whatever
 * their position.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "StreamUtils.h"
#include "TempFolder.h"
#include "cFileStream.h"
#include "cMemoryStream.h"
#include "PlatPath.h"

namespace {

// The stream's entire data as a string, independent of its position.
std::string Bytes(cMemoryStream& s)
{
    return std::string(s.View());
}

// A stream that counts the reads made of it.
class CountingStream : public cMemoryStream
{
public:
    using cMemoryStream::cMemoryStream;
    // Counts every Read call, including those CopyFrom makes, then delegates.
    uint32_t Read(void* buffer, uint32_t count) override
    {
        ++reads;
        return cMemoryStream::Read(buffer, count);
    }
    int reads = 0;
};

} // namespace

TEST(MemoryStream, SeekClampsToTheData)
{
    cMemoryStream s(std::string_view("abcdef"));
    struct Case
    {
        int64_t offset;
        int origin;
        int64_t expect;
    } cases[] = {
        {-5, 0, 0}, {10, 2, 6}, {3, 0, 3}, {1, 1, 4}, {-2, 2, 4}, {-100, 1, 0}, {2, 0, 2}, {5, 7, 2}, // unknown origin keeps it
    };
    // The cases share one stream in order, each seek starting where the last left the position.
    // Origin 0 is the start, 1 the current position and 2 the end, and results clamp to 0..6. So
    // -5 from the start gives 0, 10 from the end gives 6, and origin 7 leaves the position at 2.
    for (const auto& c : cases)
        EXPECT_EQ(s.Seek(c.offset, c.origin), c.expect) << c.offset << "/" << c.origin;
}

TEST(MemoryStream, ReadWriteAndExactGrowth)
{
    cMemoryStream empty;
    EXPECT_TRUE(empty.IsEnd());
    char buffer[8];
    EXPECT_EQ(empty.Read(buffer, 8), 0u);

    cMemoryStream s(std::string_view("xyz"));
    EXPECT_EQ(s.GetCapacity(), 3u);
    // Writing 4 bytes at 2 into 3 bytes needs 6; capacity becomes exactly 6, not some larger step.
    s.Seek(2, 0);
    EXPECT_EQ(s.Write("1234", 4), 4u);
    EXPECT_EQ(s.GetSize(), 6u);
    EXPECT_EQ(s.GetCapacity(), 6u); // grows exactly
    EXPECT_EQ(Bytes(s), "xy1234");
    s.Seek(0, 0);
    EXPECT_EQ(s.Write("AB", 2), 2u); // inside the data: overwrite, no growth
    EXPECT_EQ(Bytes(s), "AB1234");
    EXPECT_EQ(s.Write("", 0), 0u);
    s.Seek(0, 2);
    EXPECT_EQ(s.Read(buffer, 8), 0u);
    EXPECT_TRUE(s.IsEnd());

    // SetSize(2) moves the position from 6 down to 2 and keeps the 6-byte buffer; Reserve(0) then
    // frees it.
    s.SetSize(2); // never shrinks the buffer, clamps the position
    EXPECT_EQ(s.GetPosition(), 2);
    EXPECT_EQ(s.GetCapacity(), 6u);
    s.Reserve(0);
    EXPECT_EQ(s.GetData(), nullptr);
    s.SetSize(1); // after freeing, a smaller size still gets a fresh array
    ASSERT_NE(s.GetData(), nullptr);
    EXPECT_EQ(s.GetCapacity(), 1u);
}

TEST(MemoryStream, CopyAndLoad)
{
    cMemoryStream source(std::string_view("0123456789"));
    source.Seek(4, 0);
    cMemoryStream all;
    all.CopyFrom(source, cStream::kAll); // the whole source, even from the middle
    EXPECT_EQ(Bytes(all), "0123456789");

    source.Seek(7, 0);
    cMemoryStream part(std::string_view("ab"));
    part.Seek(1, 0);
    // 100 bytes are asked for and 3 are left from position 7. "789" overwrites from part's
    // position 1, giving "a789", and the position ends after the written bytes.
    part.CopyFrom(source, 100); // only what is left
    EXPECT_EQ(Bytes(part), "a789");
    EXPECT_EQ(part.GetPosition(), 4);

    source.Seek(3, 0);
    cMemoryStream loaded;
    // LoadFrom takes the whole source despite its position 3, and rewinds the copy to 0.
    loaded.LoadFrom(source);
    EXPECT_EQ(Bytes(loaded), "0123456789");
    EXPECT_EQ(loaded.GetPosition(), 0);
    cMemoryStream copy(loaded);
    EXPECT_EQ(Bytes(copy), "0123456789");
}

TEST(FileStream, ChunkedCopyBetweenFiles)
{
    TempFolder dir;
    // 3 MiB of the pattern i * 131 mod 251, so a chunk placed at the wrong offset would not
    // compare equal.
    std::string bytes(3 << 20, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 131 % 251);
    CountingStream source(bytes);
    cFileStream out(plat::ToEnginePath(dir.File("out.bin")), 0, 2 | 4, 0);
    ASSERT_TRUE(out.IsOpen());
    out.CopyFrom(source, cStream::kAll);
    EXPECT_EQ(source.reads, 3); // three reads of 1 MiB
    EXPECT_EQ(out.GetSize(), bytes.size());

    cFileStream in(plat::ToEnginePath(dir.File("out.bin")), 3, 2, 2);
    ASSERT_TRUE(in.IsOpen());
    cMemoryStream back(in);
    EXPECT_TRUE(Bytes(back) == bytes);

    // A missing file leaves the stream closed, and its size and reads return 0.
    cFileStream missing(plat::ToEnginePath(dir.File("none.bin")), 3, 2, 2);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.GetSize(), 0u);
    char c;
    EXPECT_EQ(missing.Read(&c, 1), 0u);
}

TEST(StreamText, LengthPrefixedRoundTrip)
{
    cMemoryStream s;
    EXPECT_TRUE(WriteString(s, ""));
    // Lengths are 4 bytes, little endian, and the text follows with no terminator.
    EXPECT_EQ(Bytes(s), std::string(4, '\0')); // an empty text is four zero bytes
    EXPECT_TRUE(WriteString(s, "hello"));
    EXPECT_TRUE(WriteStringVector(s, {"a", "", "bc"}));
    EXPECT_TRUE(WriteName(s, cName("StreamText.name")));
    // A count and two strings, read back below as a name list, so names are stored as their
    // strings.
    EXPECT_TRUE(WriteValue<uint32_t>(s, 2));
    EXPECT_TRUE(WriteString(s, "n1"));
    EXPECT_TRUE(WriteString(s, "n2"));
    EXPECT_TRUE(WriteValue<float>(s, 1.5f));
    EXPECT_EQ(Bytes(s).substr(4, 9), std::string("\x05\0\0\0hello", 9));

    s.Seek(0, 0);
    std::string text;
    std::vector<std::string> list;
    cName name;
    std::vector<cName> names;
    float f = 0;
    EXPECT_TRUE(ReadString(s, text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(ReadString(s, text));
    EXPECT_EQ(text, "hello");
    EXPECT_TRUE(ReadStringVector(s, list));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "", "bc"}));
    EXPECT_TRUE(ReadName(s, name));
    EXPECT_EQ(name, cName("StreamText.name"));
    EXPECT_TRUE(ReadNameVector(s, names));
    EXPECT_EQ(names, (std::vector<cName>{cName("n1"), cName("n2")}));
    EXPECT_TRUE(ReadValue(s, f));
    EXPECT_EQ(f, 1.5f);
    EXPECT_TRUE(s.IsEnd());
}

TEST(StreamText, DamagedLengthsAreRefused)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        int reader; // 0 text, 1 text list, 2 name list
    } cases[] = {
        {"huge text length", std::string("\xFF\xFF\xFF\x7F" "abc", 7), 0},
        {"length one past the end", std::string("\x04\0\0\0" "abc", 7), 0},
        {"cut length", std::string("\x02\0", 2), 0},
        {"huge list count", std::string("\xFF\xFF\xFF\xFF\0\0\0\0", 8), 1},
        {"list with a short element", std::string("\x01\0\0\0\x09\0\0\0" "ab", 10), 1},
        {"huge name count", std::string("\x00\x00\x00\x40", 4), 2},
    };
    // Every case must fail. The text and list may hold no more items than the input has bytes, so
    // a huge declared length does not fill them.
    for (const auto& c : cases) {
        cMemoryStream s(c.bytes);
        std::string text;
        std::vector<std::string> list;
        std::vector<cName> names;
        bool ok = c.reader == 0 ? ReadString(s, text) : c.reader == 1 ? ReadStringVector(s, list) : ReadNameVector(s, names);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_LE(text.size(), c.bytes.size()) << c.what;
        EXPECT_LE(list.size(), c.bytes.size()) << c.what;
    }
}

TEST(StreamText, ByteSum)
{
    cMemoryStream s(std::string_view("\x01\x02\xFF", 3));
    // Sums the bytes from the position to the end: 1 + 2 + 255 = 258, and 257 from position 1. The
    // position is left where it was, and at the end the sum is 0.
    EXPECT_EQ(StreamByteSum(s), 258u);
    s.Seek(1, 0);
    EXPECT_EQ(StreamByteSum(s), 257u);
    EXPECT_EQ(s.GetPosition(), 1);
    s.Seek(0, 2);
    EXPECT_EQ(StreamByteSum(s), 0u);
}

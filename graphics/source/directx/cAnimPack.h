#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "cName.h"

// The parsed image of an animation pack: the 18 header bytes, the named
// animations (frame ranges with a length and a loop flag) and one record
// per frame made of runs of 32-bit pixels. Read from memory; every count
// and length is checked against the image.
//
// Layout (little-endian):
//   header, 18 bytes: "ANIM"; u16 header size (18) at 4; u8 entry count
//     at 8; u16 width at 10, height at 12; u16 record count at 16
//   entry count x entry: u8 name length, the name's bytes, then 9 bytes:
//     u8 loop, u16 first frame, u16 end frame, f32 length in seconds
//   record count x record: 8-byte header (u16 tag "PK", two stored u16,
//     u16 block count), then block count x block: 8-byte header (u16 tag
//     "LN", u16 row, u16 column, u16 data length) and the data
class cAnimPack
{
public:
    static constexpr uint32_t kHeaderSize = 18;
    static constexpr uint16_t kRecordTag = 0x4B50; // "PK"
    static constexpr uint16_t kBlockTag = 0x4E4C;  // "LN"
    // Field offsets inside an entry's 9 bytes and the record and block headers.
    static constexpr uint32_t kEntryFieldsSize = 9, kEntryLoop = 0, kEntryFirstFrame = 1, kEntryEndFrame = 3,
                              kEntryLength = 5;
    static constexpr uint32_t kRecordHeaderSize = 8, kRecordTagAt = 0, kRecordBlockCount = 6;
    static constexpr uint32_t kBlockHeaderSize = 8, kBlockTagAt = 0, kBlockRow = 2, kBlockColumn = 4,
                              kBlockDataLength = 6;

    struct Entry
    {
        bool loop = false;
        uint16_t firstFrame = 0;
        uint16_t endFrame = 0;
        float length = 0.0f; // seconds

        // Frames of the animation; 0 when the range is empty or reversed.
        uint32_t FrameCount() const { return endFrame > firstFrame ? uint32_t(endFrame - firstFrame) : 0u; }
        // Seconds per frame; 0 without frames.
        float FrameTime() const { return FrameCount() ? length / float(FrameCount()) : 0.0f; }
    };

    struct Block
    {
        std::array<uint8_t, 8> header{}; // tag, row, column, data length
        std::vector<uint8_t> data;

        uint16_t Row() const { return uint16_t(header[kBlockRow] | header[kBlockRow + 1] << 8); }
        uint16_t Column() const { return uint16_t(header[kBlockColumn] | header[kBlockColumn + 1] << 8); }
        // 32-bit pixel values in the data (the data length / 4).
        uint32_t PixelCount() const { return uint32_t(data.size() / 4); }
        uint32_t Pixel(uint32_t index) const;
    };

    struct Record
    {
        std::array<uint8_t, 8> header{}; // tag, two stored words, block count
        std::vector<Block> blocks;
    };

    cAnimPack() = default;
    ~cAnimPack();
    cAnimPack(const cAnimPack&) = delete;
    cAnimPack& operator=(const cAnimPack&) = delete;

    // Parses an image. On any failure the pack is left empty and not valid
    // (header zeroed, no records, no entries) and false is returned.
    bool Read(const uint8_t* data, uint32_t size);

    bool IsValid() const { return mValid; }
    const std::array<uint8_t, kHeaderSize>& GetHeader() const { return mHeader; }
    uint16_t GetWidth() const { return Word(10); }
    uint16_t GetHeight() const { return Word(12); }

    const std::vector<Record>& GetRecords() const { return mRecords; }
    // Record of a frame; null past the last one.
    const Record* GetRecord(uint32_t frame) const { return frame < mRecords.size() ? &mRecords[frame] : nullptr; }
    const std::map<cName, Entry>& GetEntries() const { return mEntries; }
    // Null when no animation has that name.
    const Entry* FindEntry(const cName& name) const;

    enum class DecodeResult
    {
        kDecoded,
        kClipped, // some runs reached past the image: those pixels were dropped
        kNoFrame, // no record of that frame: the image is left untouched
    };
    // Clears the width x height image to transparent black and writes the
    // frame's runs into it. Within a run, a zero leaves one pixel as it is;
    // the value after two zeros is a count of pixels to skip; any other
    // value is written as a pixel. Runs start at (column, row) and continue
    // in memory order; nothing is written outside the image.
    DecodeResult DecodeFrame(uint32_t frame, uint32_t* image, uint32_t width, uint32_t height) const;

private:
    uint16_t Word(uint32_t offset) const { return uint16_t(mHeader[offset] | mHeader[offset + 1] << 8); }
    bool Refuse(const char* why, uint32_t value);
    void Clear();

    std::array<uint8_t, kHeaderSize> mHeader{};
    bool mValid = false;
    std::vector<Record> mRecords;
    std::map<cName, Entry> mEntries;
};

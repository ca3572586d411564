#include "cAnimPack.h"

#include <algorithm>

#include <cstring>
#include <string_view>

#include "ErrorReport.h"

namespace {

constexpr const char* kFile = "graphics\\source\\directx\\cAnimPack";

// Bounds-checked little-endian reading over the image.
class Cursor
{
public:
    Cursor(const uint8_t* data, uint32_t size) : mData(data), mSize(size) {}
    bool Take(uint32_t bytes, const uint8_t*& at)
    {
        if (bytes > mSize - mPos)
            return false;
        at = mData + mPos;
        mPos += bytes;
        return true;
    }
    uint32_t Position() const { return mPos; }

private:
    const uint8_t* mData;
    uint32_t mSize;
    uint32_t mPos = 0;
};

uint16_t Read16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

uint32_t cAnimPack::Block::Pixel(uint32_t index) const
{
    const uint8_t* p = data.data() + size_t(index) * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

cAnimPack::~cAnimPack()
{
    Clear();
}

void cAnimPack::Clear()
{
    mHeader.fill(0);
    mValid = false;
    mRecords.clear();
    mEntries.clear();
}

bool cAnimPack::Refuse(const char* why, uint32_t value)
{
    Clear();
    SetReportContext(REPORT_ERROR, kFile, __LINE__);
    ReportError(why, value);
    return false;
}

bool cAnimPack::Read(const uint8_t* data, uint32_t size)
{
    Clear();
    if (!data || size < kHeaderSize)
        return Refuse("Animation pack is shorter than its header (%u bytes)\n", size);
    std::memcpy(mHeader.data(), data, kHeaderSize);
    if (std::memcmp(data, "ANIM", 4) != 0 || Word(4) != kHeaderSize)
        return Refuse("Animation pack has a bad magic or header size (%u)\n", Word(4));
    mValid = true;

    Cursor in(data, size);
    const uint8_t* at = nullptr;
    in.Take(kHeaderSize, at);

    const uint32_t entryCount = mHeader[8];
    for (uint32_t i = 0; i < entryCount; ++i) {
        const uint8_t* length = nullptr;
        const uint8_t* name = nullptr;
        const uint8_t* fields = nullptr;
        if (!in.Take(1, length) || !in.Take(*length, name) || !in.Take(9, fields))
            return Refuse("Animation pack ends inside entry %u\n", i);
        Entry entry;
        entry.loop = fields[0] != 0;
        entry.firstFrame = Read16(fields + 1);
        entry.endFrame = Read16(fields + 3);
        std::memcpy(&entry.length, fields + 5, 4);
        // A later entry of the same name replaces an earlier one.
        mEntries[cName(std::string_view(reinterpret_cast<const char*>(name), *length))] = entry;
    }

    const uint32_t recordCount = Word(16);
    // Every record takes at least its 8 header bytes: a count the image
    // cannot hold is refused before anything is reserved.
    if (uint64_t(recordCount) * 8 > size - in.Position())
        return Refuse("Animation pack is too short for its %u records\n", recordCount);
    mRecords.reserve(recordCount);
    for (uint32_t r = 0; r < recordCount; ++r) {
        Record record;
        const uint8_t* header = nullptr;
        if (!in.Take(8, header))
            return Refuse("Animation pack ends inside record %u\n", r);
        std::memcpy(record.header.data(), header, 8);
        if (Read16(header) != kRecordTag)
            return Refuse("Animation pack record %u has a bad tag\n", r);
        const uint32_t blockCount = Read16(header + 6);
        if (uint64_t(blockCount) * 8 > size - in.Position())
            return Refuse("Animation pack record %u is too short for its blocks\n", r);
        record.blocks.reserve(blockCount);
        for (uint32_t b = 0; b < blockCount; ++b) {
            Block block;
            const uint8_t* blockHeader = nullptr;
            const uint8_t* bytes = nullptr;
            if (!in.Take(8, blockHeader))
                return Refuse("Animation pack ends inside a block of record %u\n", r);
            std::memcpy(block.header.data(), blockHeader, 8);
            if (Read16(blockHeader) != kBlockTag)
                return Refuse("Animation pack record %u has a block with a bad tag\n", r);
            if (!in.Take(Read16(blockHeader + 6), bytes))
                return Refuse("Animation pack ends inside a block of record %u\n", r);
            block.data.assign(bytes, bytes + Read16(blockHeader + 6));
            record.blocks.push_back(std::move(block));
        }
        mRecords.push_back(std::move(record));
    }
    return true;
}

const cAnimPack::Entry* cAnimPack::FindEntry(const cName& name) const
{
    auto it = mEntries.find(name);
    return it == mEntries.end() ? nullptr : &it->second;
}

cAnimPack::DecodeResult cAnimPack::DecodeFrame(uint32_t frame, uint32_t* image, uint32_t width, uint32_t height) const
{
    const Record* record = GetRecord(frame);
    const uint64_t total = uint64_t(width) * height;
    if (!record || (!image && total > 0))
        return DecodeResult::kNoFrame;
    std::fill(image, image + total, 0u);
    bool clipped = false;
    for (const Block& block : record->blocks) {
        if (block.Row() >= height || block.Column() >= width) {
            clipped = clipped || block.PixelCount() > 0;
            continue;
        }
        uint64_t at = uint64_t(block.Row()) * width + block.Column();
        uint32_t zeros = 0;
        const uint32_t count = block.PixelCount();
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t value = block.Pixel(i);
            if (zeros >= 2) {
                at += value; // a skip count
                zeros = 0;
            } else if (value == 0) {
                ++zeros;
                ++at;
            } else {
                if (at < total)
                    image[at] = value;
                else
                    clipped = true;
                ++at;
                zeros = 0;
            }
        }
    }
    return clipped ? DecodeResult::kClipped : DecodeResult::kDecoded;
}

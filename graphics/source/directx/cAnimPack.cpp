/*
 * Parses an animation pack held in memory into a map of named entries and a list of frame records
 * made of pixel blocks. It then decodes one record into a 32-bit image. Read checks the header,
 * then takes the entries, then the records and their blocks in stored order. Every shortfall or
 * bad tag goes through Refuse, which clears all the state, so a refused pack is left empty and
 * invalid. FindEntry and DecodeFrame work only on what Read kept.
 */
#include "cAnimPack.h"

#include <algorithm>

#include <cstring>
#include <string_view>

#include "ErrorReport.h"
#include "GraphicsReportSites.h"
#include "cByteReader.h"

uint32_t cAnimPack::Block::Pixel(uint32_t index) const
{
    const uint8_t* p = data.data() + size_t(index) * 4;
    // Pixels are 4 bytes each, assembled little-endian.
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
    // Clearing comes before the report, so every refusal leaves mValid false and both containers
    // empty.
    Clear();
    ENGINE_REPORT(REPORT_ERROR, kSiteAnimPackRefused, why, value);
    return false;
}

bool cAnimPack::Read(const uint8_t* data, uint32_t size)
{
    Clear();
    if (!data || size < kHeaderSize)
        return Refuse("Animation pack is shorter than its header (%u bytes)\n", size);
    // The header is copied before its check, so Word can read from it. The header size must equal
    // kHeaderSize.
    std::memcpy(mHeader.data(), data, kHeaderSize);
    if (std::memcmp(data, "ANIM", 4) != 0 || Word(4) != kHeaderSize)
        return Refuse("Animation pack has a bad magic or header size (%u)\n", Word(4));
    mValid = true;

    cByteReader in(data, size);
    in.Skip(kHeaderSize);

    // The entry count is read directly as header element 8, not through Word.
    const uint32_t entryCount = mHeader[8];
    for (uint32_t i = 0; i < entryCount; ++i) {
        const uint8_t* length = nullptr;
        const uint8_t* name = nullptr;
        const uint8_t* fields = nullptr;
        // An entry is a length byte, that many name bytes and a fixed block of fields. A
        // zero-length name is accepted.
        if (!in.Take(1, length) || !in.Take(*length, name) || !in.Take(kEntryFieldsSize, fields))
            return Refuse("Animation pack ends inside entry %u\n", i);
        Entry entry;
        entry.loop = fields[kEntryLoop] != 0;
        entry.firstFrame = cByteReader::U16At(fields + kEntryFirstFrame);
        entry.endFrame = cByteReader::U16At(fields + kEntryEndFrame);
        entry.length = cByteReader::F32At(fields + kEntryLength);
        // A later entry of the same name replaces an earlier one.
        mEntries[cName(std::string_view(reinterpret_cast<const char*>(name), *length))] = entry;
    }

    const uint32_t recordCount = Word(16);
    // Every record takes at least its 8 header bytes: a count the image
    // cannot hold is refused before anything is reserved.
    if (uint64_t(recordCount) * kRecordHeaderSize > in.Remaining())
        return Refuse("Animation pack is too short for its %u records\n", recordCount);
    // The reserve is bounded by the check above, since every record needs at least its header
    // bytes in the remaining data.
    mRecords.reserve(recordCount);
    for (uint32_t r = 0; r < recordCount; ++r) {
        Record record;
        const uint8_t* header = nullptr;
        if (!in.Take(kRecordHeaderSize, header))
            return Refuse("Animation pack ends inside record %u\n", r);
        std::memcpy(record.header.data(), header, kRecordHeaderSize);
        if (cByteReader::U16At(header + kRecordTagAt) != kRecordTag)
            return Refuse("Animation pack record %u has a bad tag\n", r);
        const uint32_t blockCount = cByteReader::U16At(header + kRecordBlockCount);
        // This check does the same for blocks, before their reserve.
        if (uint64_t(blockCount) * kBlockHeaderSize > in.Remaining())
            return Refuse("Animation pack record %u is too short for its blocks\n", r);
        record.blocks.reserve(blockCount);
        for (uint32_t b = 0; b < blockCount; ++b) {
            Block block;
            const uint8_t* blockHeader = nullptr;
            const uint8_t* bytes = nullptr;
            if (!in.Take(kBlockHeaderSize, blockHeader))
                return Refuse("Animation pack ends inside a block of record %u\n", r);
            std::memcpy(block.header.data(), blockHeader, kBlockHeaderSize);
            if (cByteReader::U16At(blockHeader + kBlockTagAt) != kBlockTag)
                return Refuse("Animation pack record %u has a block with a bad tag\n", r);
            const uint16_t dataLength = cByteReader::U16At(blockHeader + kBlockDataLength);
            // A block holds at most 65535 data bytes, because the length is 16 bits.
            if (!in.Take(dataLength, bytes))
                return Refuse("Animation pack ends inside a block of record %u\n", r);
            block.data.assign(bytes, bytes + dataLength);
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
    // A null image is accepted only for a zero-sized frame, where the fill writes nothing.
    if (!record || (!image && total > 0))
        return DecodeResult::kNoFrame;
    std::fill(image, image + total, 0u);
    bool clipped = false;
    for (const Block& block : record->blocks) {
        // A block that starts outside the image is skipped whole. It counts as clipping only when
        // it carries pixels.
        if (block.Row() >= height || block.Column() >= width) {
            clipped = clipped || block.PixelCount() > 0;
            continue;
        }
        // The position is linear, so a block that runs past its row's end continues on the next
        // row.
        uint64_t at = uint64_t(block.Row()) * width + block.Column();
        uint32_t zeros = 0;
        const uint32_t count = block.PixelCount();
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t value = block.Pixel(i);
            // After two zero values, the next value is a skip count rather than a pixel. For
            // example, the values 5, 0, 0, 3, 7 from position 0 write 5 at 0, advance to 3 over
            // the zeros, skip to 6, and write 7 at 6.
            if (zeros >= 2) {
                at += value; // a skip count
                zeros = 0;
            } else if (value == 0) {
                ++zeros;
                ++at;
            } else {
                // A pixel past the image is not written but marks the frame as clipped.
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

#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Reads one PVR texture file (legacy 44/52-byte header or version 3) from
// memory into decoded levels. PVRTC data is decompressed to 32-bit RGBA.
// Every size and offset is checked against the data; nothing is trusted.
class cPvrReader
{
public:
    static constexpr int32_t kMaxLevels = 16;
    // Larger sides are refused before anything is allocated.
    static constexpr uint32_t kMaxSide = 16384;

    struct Level
    {
        std::vector<uint8_t> data;
        uint32_t width = 0;
        uint32_t height = 0;
    };

    // Fill the levels from the first surface; true when at least one level
    // was read. A failure leaves no levels and format code 0.
    bool ReadLegacy(const uint8_t* data, uint32_t size);
    bool ReadVersion3(const uint8_t* data, uint32_t size);

    // Decompresses one PVRTC level (data holds the whole level, see
    // PvrtcLevelSize) into a new width x height x 4-byte RGBA level.
    void AddCompressedLevel(const uint8_t* data, uint32_t width, uint32_t height, bool twoBpp);

    // Bytes of one PVRTC level of the given size (minimum 16x8 blocks area
    // for 2 bpp, 8x8 for 4 bpp).
    static uint64_t PvrtcLevelSize(uint32_t width, uint32_t height, bool twoBpp);
    // PVRTC decompression with wrapping at the edges and blocks in Morton
    // order; sides must be powers of two. rgba receives width x height x 4.
    static void DecompressPvrtc(const uint8_t* data, uint32_t width, uint32_t height, bool twoBpp, uint8_t* rgba);

    int32_t GetLevelCount() const { return int32_t(mLevels.size()); }
    const Level& GetLevel(int32_t index) const { return mLevels[size_t(index)]; }
    // Engine format code of the decoded data (0 when nothing was read).
    int32_t GetFormatCode() const { return mFormatCode; }

private:
    // Reads the chain of one surface; step is the distance from the end of
    // one level of this surface to the start of its next level.
    bool ReadChain(const uint8_t* data, uint32_t size, uint64_t offset, uint32_t width, uint32_t height,
                   uint32_t levels, uint32_t bits, int pvrtc, uint32_t levelRepeat);
    void AddRawLevel(const uint8_t* data, uint64_t bytes, uint32_t width, uint32_t height, bool intensityAlpha);
    void Fail();

    std::vector<Level> mLevels;
    int32_t mFormatCode = 0;
};

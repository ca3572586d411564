#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Animation pack images written in memory for tests.
class AnimPackFixtures
{
public:
    struct Entry
    {
        std::string name;
        bool loop = false;
        uint16_t firstFrame = 0;
        uint16_t endFrame = 0;
        float length = 0.0f;
    };
    struct Block
    {
        uint16_t row = 0;
        uint16_t column = 0;
        std::vector<uint32_t> pixels;
        uint16_t tag = 0x4E4C; // "LN"
    };
    struct Record
    {
        std::vector<Block> blocks;
        uint16_t tag = 0x4B50; // "PK"
    };

    // A complete image; headerSize other than 18 or a different magic
    // make damaged images.
    static std::string Pack(uint16_t width, uint16_t height, const std::vector<Entry>& entries,
        const std::vector<Record>& records, uint16_t headerSize = 18, const char* magic = "ANIM");
};

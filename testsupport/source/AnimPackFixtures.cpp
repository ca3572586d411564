#include "AnimPackFixtures.h"
#include "ByteWriter.h"

#include <cstring>

std::string AnimPackFixtures::Pack(uint16_t width, uint16_t height, const std::vector<Entry>& entries,
    const std::vector<Record>& records, uint16_t headerSize, const char* magic)
{
    std::string out(magic, 4);       // 0: magic "ANIM"
    Put16(out, headerSize);          // 4: header size, 18
    Put16(out, 0x0101);              // 6: stored, not interpreted
    out.push_back(char(entries.size())); // 8: entry count
    out.push_back(char(0x7F));       // 9: stored, not interpreted
    Put16(out, width);               // 10: image width
    Put16(out, height);              // 12: image height
    Put16(out, 0x2020);              // 14: stored, not interpreted
    Put16(out, uint16_t(records.size())); // 16: record count
    for (const Entry& e : entries) {
        out.push_back(char(e.name.size())); // name length
        out += e.name;                      // name bytes, no terminator
        out.push_back(char(e.loop ? 1 : 0)); // loop flag
        Put16(out, e.firstFrame);           // first frame
        Put16(out, e.endFrame);             // end frame
        uint32_t bits = 0;
        std::memcpy(&bits, &e.length, 4);
        Put32(out, bits);                   // length in seconds (float)
    }
    for (const Record& r : records) {
        Put16(out, r.tag);                     // "PK"
        Put16(out, 0x1111);                    // stored, not interpreted
        Put16(out, 0x2222);                    // stored, not interpreted
        Put16(out, uint16_t(r.blocks.size())); // block count
        for (const Block& b : r.blocks) {
            Put16(out, b.tag);                           // "LN"
            Put16(out, b.row);                           // row of the first pixel
            Put16(out, b.column);                        // column of the first pixel
            Put16(out, uint16_t(b.pixels.size() * 4));   // data length
            for (uint32_t p : b.pixels)
                Put32(out, p);                           // 32-bit pixel values
        }
    }
    return out;
}

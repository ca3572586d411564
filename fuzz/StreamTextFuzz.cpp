// Length-prefixed texts, lists and names read from arbitrary bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "StreamUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream s(data, static_cast<uint32_t>(size));
    std::string text;
    std::vector<std::string> list;
    std::vector<cName> names;
    while (!s.IsEnd()) {
        uint8_t kind = 0;
        s.Read(&kind, 1);
        // Each kind byte chooses the next item: kind % 3 gives 0 for a string, 1 for a string list
        // and 2 for a name list. For example, 7 gives 1. The loop stops at the end of the stream
        // or at the first failed read.
        bool ok = kind % 3 == 0 ? ReadString(s, text) : kind % 3 == 1 ? ReadStringVector(s, list) : ReadNameVector(s, names);
        if (!ok)
            break;
    }
    return 0;
}

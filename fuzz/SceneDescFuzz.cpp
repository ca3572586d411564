// A packed scene description read from arbitrary bytes; what is accepted is
// written again and must read back.
#include <cstdint>
#include <cstdlib>

#include "cMemoryStream.h"
#include "cSceneResource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream input(data, static_cast<uint32_t>(size));
    cObjectDesc root;
    if (!cSceneResource::ReadBinary(input, root, nullptr))
        return 0;
    cMemoryStream again;
    cSceneResource::WriteBinary(again, root);
    again.Seek(0, cStream::Begin);
    cObjectDesc copy;
    if (!cSceneResource::ReadBinary(again, copy, nullptr))
        std::abort();
    return 0;
}

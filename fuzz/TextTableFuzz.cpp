// A text table's binary form read from arbitrary bytes; what is accepted
// must write back and read again to the same records.
#include <cstdint>
#include <cstdlib>

#include "cTextsResource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream in(data, static_cast<uint32_t>(size));
    std::vector<cTextRecord> records;
    if (!cTextsResource::ReadBinary(in, records, nullptr))
        return 0;
    cMemoryStream out;
    if (!cTextsResource::WriteBinary(out, records))
        std::abort();
    out.Seek(0, cStream::Begin);
    std::vector<cTextRecord> again;
    if (!cTextsResource::ReadBinary(out, again, nullptr) || again != records)
        std::abort();
    return 0;
}

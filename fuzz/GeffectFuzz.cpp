// A "geffect" data file read from arbitrary bytes: what is accepted must
// write back and read again to the same entries.
#include <cstdint>
#include <cstdlib>

#include "cEffectResource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream in(data, static_cast<uint32_t>(size));
    std::vector<cEffect::Entry> entries;
    const char* why = nullptr;
    if (!cEffectResource::ReadEntries(in, entries, &why)) {
        if (!why || !entries.empty())
            std::abort();
        return 0;
    }
    cMemoryStream out;
    if (!cEffectResource::WriteEntries(out, entries))
        std::abort();
    out.Seek(0, cStream::Begin);
    std::vector<cEffect::Entry> again;
    if (!cEffectResource::ReadEntries(out, again, &why) || again != entries)
        std::abort();
    return 0;
}

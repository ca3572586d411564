// A pack read from arbitrary bytes: opened, every resource acquired, read
// through its window and released, then written out again.
#include <cstdint>

#include "cResourcesContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cResourcesContainer container;
    container.OpenPack(new cMemoryStream(data, static_cast<uint32_t>(size)), "fuzz");
    for (cResource* resource : container.GetResources()) {
        resource->AddRef();
        cResourceEntry* entry = resource->GetEntry();
        cMemoryStream all;
        entry->ReadAll(all);
        if (cStream* stream = entry->OpenStream()) {
            uint8_t buffer[64];
            stream->Seek(-3, cStream::End);
            stream->Read(buffer, sizeof buffer);
            stream->Seek(1, cStream::Begin);
            stream->Read(buffer, sizeof buffer);
        }
        resource->Release();
    }
    cMemoryStream out;
    container.WritePack(out);
    return 0;
}

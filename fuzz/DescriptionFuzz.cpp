// A resource description file (".resource", XML) from arbitrary bytes,
// added to a folder container as the game's folders are scanned: text
// tables, scene descriptions, effect descriptions and any other registered
// type. What it describes is acquired, released, written into a pack, and
// the pack read back and acquired again.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ObjectTypeNames.h"
#include "PlatPath.h"
#include "cEffectResource.h"
#include "cResourceManager.h"
#include "cResourcesContainer.h"
#include "cSceneResource.h"

namespace {

// Files here are written every run: memory-backed when the system has such
// a folder, so the settings' flushes to disk do not set the pace.
std::filesystem::path ScratchRoot()
{
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

struct Setup
{
    std::string folder; // engine path
    std::filesystem::path file;
    Setup()
    {
        std::filesystem::path dir = ScratchRoot() /
                                    ("corvelle-description-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        file = dir / "fuzz.resource";
        folder = plat::ToEnginePath(dir.string());
        cResourceManager* manager = cResourceManager::Instance();
        manager->RegisterCreator(TypeNameResourceScene(), &cSceneResource::Create);
        RegisterEffectResourceTypes();
    }
};

void UseAll(const std::vector<cResource*>& resources)
{
    for (cResource* resource : resources) {
        resource->AddRef();
        cMemoryStream copy;
        resource->CopyTo(copy);
        resource->Release();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18))
        return 0;
    static Setup setup;
    {
        std::ofstream out(setup.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    cMemoryStream pack;
    {
        cResourcesContainer container;
        container.AddFile(setup.folder, "fuzz.resource");
        UseAll(container.GetResources());
        if (!container.WritePack(pack))
            std::abort();
    }
    cResourcesContainer again;
    if (!again.OpenPack(new cMemoryStream(std::string_view(reinterpret_cast<const char*>(pack.GetData()),
                                                          static_cast<size_t>(pack.GetSize()))),
                        "fuzz"))
        std::abort();
    UseAll(again.GetResources());
    return 0;
}

// The manager is destroyed by the singleton registry at exit, after the
// per-type registries are gone; handles that outlive it must stay harmless.
#include <cstdio>

#include "PackFixture.h"
#include "PlatPath.h"
#include "TempFolder.h"
#include "cDataAccessorResource.h"
#include "cResourceManager.h"
#include "cTextsResource.h"

namespace {

struct LateHandle
{
    cResourcePtr<cTextsResource> handle;
    ~LateHandle()
    {
        handle.Reset();
        std::printf("late handle released, alive %d\n", cResourceManager::IsAlive() ? 1 : 0);
    }
};
LateHandle gLate; // constructed before anything else, destroyed last

} // namespace

int main(int argc, char** argv)
{
    TempFolder temp;
    temp.Write("late.pak", WritePackFixture({{"late", "texts", WriteTextTableFixture({})}}));
    temp.Write("folder/early.dat", "bytes");
    cResourceManager* manager = cResourceManager::Instance();
    manager->AddContainer(plat::ToEnginePath(temp.File("late.pak")));
    manager->AddContainer(plat::ToEnginePath(temp.File("folder")));
    SetTextsResource(gLate.handle, cName("late"));
    cMemoryStream bytes;
    std::printf("acquired %d, bytes %d\n", gLate.handle ? gLate.handle->GetRefCount() : -1,
                ReadDataAccessorBytes(cName("early"), bytes) ? static_cast<int>(bytes.GetSize()) : -1);
    if (argc > 1) {
        // Early teardown: everything after it must do nothing.
        cSingleton::DestroyAll();
        std::printf("after teardown: bytes %d\n", ReadDataAccessorBytes(cName("early"), bytes) ? 1 : 0);
    }
    // The temporary folder goes now; the pack file stays open until exit.
    return 0;
}

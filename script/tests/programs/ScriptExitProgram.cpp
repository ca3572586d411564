// Exit with live containers, loaded scripts and handles in statics of both
// ages: teardown must be clean (run under AddressSanitizer).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "EngineNames.h"
#include "PlatPath.h"
#include "cResourceManager.h"
#include "cScriptResource.h"
#include "cScriptServer.h"

namespace {

// A handle created before the manager: it outlives the whole teardown.
cResourcePtr<cScriptResource> gEarlyHandle;

cResourcePtr<cScriptResource>& LateHandle()
{
    static cResourcePtr<cScriptResource> handle;
    return handle;
}

} // namespace

int main()
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("script-exit-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scripts");
    std::ofstream(dir / "scripts" / "exit_main.lua") << "function f() return 7 end";

    bool namesOk = kNameDefault.Get() == cName("default") && kNameOnClick.Get() == cName("on_click") &&
                   kNameCdata.Get() == cName("![CDATA[");
    cScriptServer::Instance();
    cResourceManager::Instance()->AddContainer(plat::ToEnginePath((dir / "scripts").string()));
    SetScriptByName(gEarlyHandle, "exit_main");
    SetScriptByName(LateHandle(), "exit_main");
    LateHandle()->GetState()->Call("f");
    int result = LateHandle()->GetState()->GetInt(-1);
    fs::remove_all(dir);
    std::printf("names %s, result %d, users %d\n", namesOk ? "ok" : "WRONG", result, gEarlyHandle->GetRefCount());
    return 0;
}

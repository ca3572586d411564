// Scripts that use themselves, directly or through another: each is loaded
// once per chain, so the run ends at once instead of nesting exponentially.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "PlatPath.h"
#include "TempFolder.h"
#include "cResourceManager.h"
#include "cScriptResource.h"
#include "cScriptServer.h"

namespace {

TEST(ScriptUsingCycle, AScriptInUseIsNotLoadedAgain)
{
    LogCapture log;
    TempFolder dir;
    cScriptServer::Instance();
    // Two uses a level, never ending by themselves (the depth is misspelt).
    dir.Write("scripts/cycle_self.lua", "runs = (runs or 0) + 1\n"
                                        "depth = (ddpth or 5) + 1\n"
                                        "if depth < 25 then using('cycle_self') end\n"
                                        "if depth < 50 then using('cycle_self') end\n"
                                        "function get() return runs end\n");
    dir.Write("scripts/cycle_a.lua", "a_runs = (a_runs or 0) + 1\nusing('cycle_b')\n");
    dir.Write("scripts/cycle_b.lua", "using('cycle_a')\nusing('cycle_a')\n");
    dir.Write("scripts/cycle_main.lua", "using('cycle_a')\nusing('cycle_a')\nfunction get() return a_runs end\n");
    std::string path = plat::ToEnginePath(dir.File("scripts"));
    ASSERT_TRUE(cResourceManager::Instance()->AddContainer(path));
    {
        cResourcePtr<cScriptResource> self;
        SetScriptByName(self, "cycle_self");
        ASSERT_TRUE(self && self->GetState());
        self->GetState()->Call("get");
        // The main chunk, then each of its two uses once; their own two
        // uses each are refused.
        EXPECT_EQ(self->GetState()->GetInt(-1), 3);
        EXPECT_EQ(log.Count("Script cycle_self uses itself; not loaded again"), 4);

        cResourcePtr<cScriptResource> main;
        SetScriptByName(main, "cycle_main");
        ASSERT_TRUE(main && main->GetState());
        main->GetState()->Call("get");
        EXPECT_EQ(main->GetState()->GetInt(-1), 2); // each use of cycle_a from the main chunk
        EXPECT_EQ(log.Count("Script cycle_a uses itself; not loaded again"), 4);
    }
    cResourceManager::Instance()->RemoveContainer(path);
}

} // namespace

/*
 * Tests script resources read through the resource manager, each test run twice: from a folder of
 * .lua files and from a pack of the same files. One test checks that a script's main chunk runs
 * only when the resource is first acquired, and that its globals are gone once its last holder
 * lets go. The other checks that using() runs another script in the caller's state and hands back
 * its value, with unknown names giving nothing and broken scripts reported.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "PackFixture.h"
#include "PlatPath.h"
#include "TempFolder.h"
#include "cResourceManager.h"
#include "cScriptResource.h"
#include "cScriptServer.h"

namespace {

// Counts calls to the native function the main chunk calls, so runs is the number of main chunk
// runs.
struct Counter
{
    int runs = 0;
    void Count(cScriptCall*) { ++runs; }
};

// Mounts the given scripts, from a folder or from a pack of the same files.
class ScriptResourceTest : public ::testing::TestWithParam<bool>
{
protected:
    // Writes each script under scripts/ in the temp folder; with the parameter true it also builds
    // a pack of the same entries and mounts that instead of the folder.
    void Mount(const std::vector<std::pair<std::string, std::string>>& scripts)
    {
        cScriptServer::Instance(); // registers the type
        std::vector<PackFixtureEntry> entries;
        for (const auto& [name, text] : scripts) {
            mDir.Write("scripts/" + name + ".lua", text);
            entries.push_back({name, "scripts", text});
        }
        if (GetParam()) {
            mDir.Write("scripts.pak", WritePackFixture(entries));
            mPath = plat::ToEnginePath(mDir.File("scripts.pak"));
        } else {
            mPath = plat::ToEnginePath(mDir.File("scripts"));
        }
        ASSERT_TRUE(cResourceManager::Instance()->AddContainer(mPath));
    }
    // Removes the container only once Mount has set a path, so no mount is left for later tests.
    ~ScriptResourceTest() override
    {
        if (!mPath.empty())
            cResourceManager::Instance()->RemoveContainer(mPath);
    }

    LogCapture mLog;
    TempFolder mDir;
    std::string mPath;
};

} // namespace

TEST_P(ScriptResourceTest, MainChunkRunsAtFirstAcquireAndGlobalsDieWithUnload)
{
    Counter counter;
    RegisterScriptFunction(cScriptServer::Instance(), "ScriptResource_count", MakeCallback(&counter, &Counter::Count));
    Mount({{"sr_main", "ScriptResource_count()\nvisits = (visits or 0) + 1\nfunction get() return visits end"}});

    cResourcePtr<cScriptResource> a, b;
    SetScriptByName(a, "sr_main");
    ASSERT_TRUE(a);
    EXPECT_EQ(counter.runs, 1);
    SetScriptByName(b, "sr_main"); // a second user: no second run
    SetScriptByName(a, "sr_main"); // the same name again: no reload
    EXPECT_EQ(counter.runs, 1);
    // Calling get twice still reads visits = 1: calling a function never reruns the main chunk.
    a->GetState()->Call("get");
    a->GetState()->Call("get");
    EXPECT_EQ(a->GetState()->GetInt(-1), 1);

    // With both holders released the resource is unloaded, so the next acquire makes a new state
    // and runs the main chunk again.
    a.Reset();
    b.Reset();
    SetScriptByName(a, "sr_main"); // re-acquired: fresh globals
    EXPECT_EQ(counter.runs, 2);
    a->GetState()->Call("get");
    EXPECT_EQ(a->GetState()->GetInt(-1), 1);

    cResourcePtr<cScriptResource> none;
    SetScriptByName(none, "sr_not_there");
    EXPECT_FALSE(none);
}

TEST_P(ScriptResourceTest, UsingRunsAnotherScriptInTheCaller)
{
    Mount({{"sr_lib", "shared_value = 41\nreturn { answer = 42 }"},
           {"sr_user", "function go() local t = using('sr_lib') return t.answer, shared_value, using('sr_nothing') end"},
           {"sr_bad", "this is not lua"},
           {"sr_fails", "error('lib failed')"},
           {"sr_calls_bad", "function go() return using('sr_bad') end function go2() return using('sr_fails') end"}});
    cResourcePtr<cScriptResource> user;
    SetScriptByName(user, "sr_user");
    ASSERT_TRUE(user && user->GetState());
    cScriptState* s = user->GetState();
    s->Call("go");
    // Results start at GetResultBase; using an unknown name adds no value, so go gives two: 42
    // from the table sr_lib returns and 41 from the global it set in the caller.
    ASSERT_EQ(s->GetTop() - s->GetResultBase(), 2); // an unknown name gives nothing
    EXPECT_EQ(s->GetInt(1), 42);
    EXPECT_EQ(s->GetInt(2), 41);
    EXPECT_EQ(mLog.Text(), "");

    cResourcePtr<cScriptResource> caller;
    SetScriptByName(caller, "sr_calls_bad");
    caller->GetState()->Call("go");
    // A script that does not compile gives using nothing, leaving the stack empty, and its compile
    // error is reported once.
    EXPECT_EQ(caller->GetState()->GetTop(), 0);
    EXPECT_EQ(mLog.Count("script\\source\\cScriptState(28):Compile error(sr_bad): sr_bad:1: "), 1) << mLog.Text();
    mLog.Clear();
    caller->GetState()->Call("go2"); // the error message is the result, and it is reported
    EXPECT_NE(caller->GetState()->GetString(-1).find("lib failed"), std::string::npos);
    EXPECT_EQ(mLog.Count("Script['sr_fails'] error: sr_fails:1: lib failed"), 1) << mLog.Text();
}

// Names the two instances Folder and Pack by the bool parameter.
INSTANTIATE_TEST_SUITE_P(FolderAndPack, ScriptResourceTest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Pack" : "Folder"; });

/*
 * Tests of cNameConst, compile-time name constants whose Get returns the cName for their text.
 * Each engine constant must equal the name interned at run time for the same text. Eight threads
 * that read a constant for the first time at once must all get one id.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "EngineNames.h"

namespace {
// constinit makes these constant-initialised, so they exist before any dynamic initialiser runs.
constinit const cNameConst kSameAsDefault{"default"};
// Its text is used only here, so the threads below make the first read.
constinit const cNameConst kRaced{"NameConstTests.raced"};
} // namespace

TEST(NameConst, EqualsTheTextInternedAtRunTime)
{
    const cNameConst* all[] = {&kNameDefault, &kNameResource, &kNameType, &kNameChapter, &kNameSection, &kNameName,
                               &kNameText, &kNameXmlDeclaration, &kNameDoctype, &kNameComment, &kNameCdata,
                               &kNameAppear, &kNameDisappear, &kNameWorking, &kNameMain, &kNameOnClick,
                               &kNameOnDelete};
    for (const cNameConst* c : all) {
        EXPECT_EQ(c->Get(), cName(c->Text())) << c->Text();
        EXPECT_EQ(c->Get().GetString(), c->Text());
    }
    EXPECT_EQ(kSameAsDefault.Get(), kNameDefault.Get());
}

TEST(NameConstThreads, FirstReadsRaceToOneId)
{
    std::vector<int32_t> ids(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([i, &ids] { ids[i] = kRaced.Get().GetId(); });
    for (auto& t : threads)
        t.join();
    for (int32_t id : ids)
        EXPECT_EQ(id, ids[0]);
    EXPECT_EQ(cName("NameConstTests.raced").GetId(), ids[0]);
}

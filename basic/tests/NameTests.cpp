/*
 * Tests of cName, which interns text in the shared cNameTable and hands out integer ids. They
 * check that equal text gives one id and that new texts get consecutive ids above the current
 * table size. They also check that unknown ids read back as empty text, that stored strings stay
 * at one address while the table grows, and that concurrent interning from many threads agrees.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "cName.h"
#include "cNameTable.h"

TEST(Name, InterningIsStableAndCaseSensitive)
{
    cName a("NameTests.Alpha"), b("NameTests.Alpha"), c("NameTests.alpha");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_GE(a.GetId(), 1);
    EXPECT_EQ(a.GetString(), "NameTests.Alpha");
    EXPECT_EQ(c.GetString(), "NameTests.alpha");
}

TEST(Name, NewTextsTakeTheNextId)
{
    size_t before = cNameTable::Instance().Size();
    cName first("NameTests.Next.1");
    cName second("NameTests.Next.2");
    cName again("NameTests.Next.1");
    // Ids are dense and one-based: with n texts in the table, the next new text gets id n + 1.
    EXPECT_EQ(first.GetId(), static_cast<int32_t>(before + 1));
    EXPECT_EQ(second.GetId(), static_cast<int32_t>(before + 2));
    EXPECT_EQ(again.GetId(), first.GetId());
}

TEST(Name, EmptyTextIsAName)
{
    cName empty("");
    EXPECT_GE(empty.GetId(), 1);
    // The empty text is interned like any other, so it does not make an empty cName.
    EXPECT_FALSE(empty.IsEmpty());
    EXPECT_EQ(empty.GetString(), "");
}

TEST(Name, UnknownIdsReadAsEmptyText)
{
    EXPECT_EQ(cName().GetString(), "");
    EXPECT_EQ(cName::FromId(0).GetString(), "");
    // Zero, negative and out-of-range ids all read as empty text instead of failing.
    EXPECT_EQ(cName::FromId(1 << 30).GetString(), "");
    EXPECT_EQ(cName::FromId(-4).GetString(), "");
}

TEST(Name, ReferencesSurviveGrowth)
{
    cName keep("NameTests.Keep");
    const std::string& ref = keep.GetString();
    for (int i = 0; i < 5000; ++i)
        cName("NameTests.Grow." + std::to_string(i));
    EXPECT_EQ(ref, "NameTests.Keep");
    // The same address, not just the same text: growth must not move the stored strings.
    EXPECT_EQ(&ref, &keep.GetString());
}

TEST(NameThreads, ConcurrentInterningAgrees)
{
    constexpr int kThreads = 8, kTexts = 2000;
    std::vector<std::vector<int32_t>> ids(kThreads, std::vector<int32_t>(kTexts));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &ids] {
            // Each thread walks the texts in its own order.
            for (int i = 0; i < kTexts; ++i) {
                // 7 and 2000 share no factor, so each thread visits all 2000 texts once; thread 1
                // starts at 131.
                int k = (i * 7 + t * 131) % kTexts;
                ids[t][k] = cName("NameTests.Thread." + std::to_string(k)).GetId();
            }
        });
    for (auto& th : threads)
        th.join();
    std::set<int32_t> distinct;
    for (int k = 0; k < kTexts; ++k) {
        for (int t = 1; t < kThreads; ++t)
            ASSERT_EQ(ids[t][k], ids[0][k]) << "text " << k;
        distinct.insert(ids[0][k]);
        EXPECT_EQ(cName::FromId(ids[0][k]).GetString(), "NameTests.Thread." + std::to_string(k));
    }
    // 2000 different texts must have 2000 different ids.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kTexts));
}

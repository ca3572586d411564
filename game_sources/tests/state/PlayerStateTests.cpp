/*
 * Tests cPlayerState, the saved game slot. It covers byte-exact writing against SlotFixture
 * encodings and reading through a checked stream. It also covers the refusal or clamping of
 * damaged and out-of-range input, hint search across locations, the inventory rules and Clear.
 * Last come the static current-state pointer and the static store hook. FullFixture and Populate
 * describe one state in two forms, expected bytes and live object, so the full test can compare
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "support/GameTestUtil.h"
#include "LogCapture.h"
#include "ProfileFixtures.h"
#include "state/cCheckedMemoryStream.h"
#include "state/cGrowingStream.h"
#include "state/cPlayerState.h"

namespace PlayerStateTests {

namespace {

// Writes to a plain memory stream and returns its bytes, for byte comparison with fixtures.
std::string Written(cPlayerState& state)
{
    cMemoryStream out;
    state.Write(out);
    return Bytes(out);
}

// Reads as the profile does: through the checked stream, any throw a failure.
bool ReadSlot(cPlayerState& state, const std::string& bytes)
{
    try {
        cCheckedMemoryStream in(bytes);
        return state.Read(in);
    } catch (...) {
        return false;
    }
}

// Every saved field set to something other than its default. Name-keyed
// maps hold one entry each, so their order does not depend on name ids.
SlotFixture FullFixture()
{
    SlotFixture s;
    // A one-node image: the root has an empty child range at 1 and plays animation 0, which is
    // idle.
    ImageNodeFixture root;
    root.firstChild = root.endChild = 1;
    root.animation = 0;
    root.animationPlaying = 4;
    root.animationTime = 0.5f;
    LocationRecordFixture loc;
    loc.image = WriteObjectImageFixture({"hall"}, {"idle"}, {root});
    // The eleven location strings, in the record's field order; index 4 is the sub-location to
    // open.
    loc.strings = {"c", "i", "u", "s", "sub", "e", "t", "l", "w", "m", "rings"};
    loc.animationQueue = {"q1", "q2"};
    loc.ambientSounds = {"amb"};
    loc.loopedSounds = {"loop"};
    loc.ambientCountdown = 3.0f;
    loc.timeoutDelay = -1.0f;
    loc.exitLock = 1;
    s.locations = {{"hall", loc}};
    s.dialogQueue = {{"hall", "intro"}, {"attic", "ghost"}};
    IspyFixture list;
    // Matches the cell codes 1, 2 and 255 that Populate sets.
    list.cellCodes = std::string("\x01\x02\xff", 3);
    list.bonuses = {{"fire", 50000}, {"life", 100000}};
    list.generatedNames = {"g\\1", "g\\2"};
    list.addedNames = {"key"};
    list.interactiveNames = {"lever", "rope"};
    list.foundNames = {"cup"};
    list.fieldLayout = "field_2";
    // The attic list is empty and the hall list is full; Populate creates both.
    s.ispy = {{"attic", IspyFixture{}}, {"hall", list}};
    s.listsChanged = 0;
    s.comics = {"page1", "page2"};
    // Populate assigns these two in the other order. The expected bytes still put on_dialog_end
    // first, so the written order does not follow the order of insertion.
    s.gameEvents = {{"on_dialog_end", "hall.after"}, {"on_start_game", "main.start"}};
    s.addedParents = {{"hall", {"a\\b", "c"}}};
    s.inventory = {{"key", 1}, {"coin", 3}, {"apple", 0}};
    s.variables = {{"global", {{"game_complete", "true"}, {"phase", "2"}}}};
    s.reservedPairs = {{"x", "y"}};
    s.currentLocation = "hall";
    s.hintCharge = 0.75f;
    // Hint fields are id, type, name, target and count. From Populate, pick is type 0, use is 1
    // and loc is 4.
    s.hints = {{"attic", {{2, 4, "", "hall", 0}}}, {"hall", {{1, 0, "cup", "", 0}, {7, 1, "door", "key", 2}}}};
    s.panelShown = 0;
    s.previousLocation = "attic";
    s.pendingMovie = "intro_movie";
    s.hintsShown = 0;
    s.restart = 1;
    s.diaryPages = {"d1"};
    s.diaryPage = 3;
    s.diaryBacks = {{"d1", "back_a"}};
    s.bonusTotal = 12;
    s.bonusFound = 5;
    // Populate inserts gear before coin, yet coin comes first here. Inventory, below in Populate,
    // keeps its given order, including the zero-count apple.
    s.itemCounts = {{"coin", 5}, {"gear", 2}};
    s.specialPanels = {{"clock", 1}};
    s.difficulty = 2;
    s.specialHandlers = {"h1", "h2"};
    s.extrasOpened = 1;
    s.guideAtChapterList = 0;
    s.reservedFlag = 1;
    s.guidePage = 9;
    // These three are written from the pending message box: title, text and the yes/no flag.
    s.messageTitle = "t_key";
    s.messageText = "m_key";
    s.messageYesNo = 1;
    s.mapPages = {"m1", "m2"};
    s.newMapPages = {"m2"};
    s.disabledMapPages = {"m1"};
    return s;
}

// Builds in the live object the state that FullFixture describes, reusing the fixture's image
// bytes for the hall.
void Populate(cPlayerState& p)
{
    cLocationState& hall = p.Location(cName("hall"));
    SlotFixture fx = FullFixture();
    const LocationRecordFixture& loc = fx.locations[0].second;
    hall.objectImage = cMemoryStream(loc.image);
    hall.clickCallback = "c";
    hall.inventoryCallback = "i";
    hall.mouseUpCallback = "u";
    hall.sequenceCallback = "s";
    hall.openSubLocation = "sub";
    hall.exitCallback = "e";
    hall.timeoutCallback = "t";
    hall.listEndCallback = "l";
    hall.waitingAnimation = "w";
    hall.music = "m";
    hall.minigameInProgress = "rings";
    hall.animationQueue = {"q1", "q2"};
    hall.ambientSounds = {"amb"};
    hall.loopedSounds = {"loop"};
    hall.ambientCountdown = 3.0f;
    hall.timeoutDelay = -1.0f;
    hall.exitLock = true;
    p.dialogQueue = {{"hall", "intro"}, {"attic", "ghost"}};
    // Called only to create the empty attic list that the fixture expects.
    p.Ispy("attic");
    cIspyRecord& list = p.Ispy("hall");
    list.cellCodes = {1, 2, 255};
    list.bonuses = {{"fire", 50000}, {"life", 100000}};
    list.generatedNames = {"g\\1", "g\\2"};
    list.addedNames = {"key"};
    list.interactiveNames = {"lever", "rope"};
    list.foundNames = {"cup"};
    list.fieldLayout = "field_2";
    p.listsChanged = false;
    p.comics = {"page1", "page2"};
    p.gameEvents = {{"on_start_game", "main.start"}, {"on_dialog_end", "hall.after"}};
    p.addedParents[cName("hall")] = {"a\\b", "c"};
    p.inventory = {{"key", 1}, {"coin", 3}, {"apple", 0}};
    p.variables[cName("global")] = {{"game_complete", "true"}, {"phase", "2"}};
    p.reservedPairs = {{"x", "y"}};
    p.currentLocation = "hall";
    p.hintCharge = 0.75f;
    // AddHint returns true when the hint is accepted. The three accepted hints here give the hall
    // and attic entries of the fixture.
    EXPECT_TRUE(p.AddHint("hall", "pick", 1, "cup", "", 0));
    EXPECT_TRUE(p.AddHint("hall", "use", 7, "door", "key", 2));
    EXPECT_TRUE(p.AddHint("attic", "loc", 2, "", "hall", 0));
    p.panelShown = false;
    p.previousLocation = "attic";
    p.pendingMovie = "intro_movie";
    p.hintsShown = false;
    p.restart = true;
    p.diaryPages = {"d1"};
    p.diaryPage = 3;
    p.diaryBacks = {{"d1", "back_a"}};
    p.bonusTotal = 12;
    p.bonusFound = 5;
    p.itemCounts = {{"gear", 2}, {"coin", 5}};
    p.specialPanels = {{"clock", 1}};
    p.difficulty = 2;
    p.specialHandlers = {"h1", "h2"};
    p.extrasOpened = true;
    p.guideAtChapterList = false;
    p.reservedFlag = true;
    p.guidePage = 9;
    p.pendingMessageBox = {"t_key", "m_key", true};
    p.mapPages = {"m1", "m2"};
    p.newMapPages = {"m2"};
    p.disabledMapPages = {"m1"};
}

} // namespace

TEST(PlayerState, NewGameIsThe124ByteSlot)
{
    cPlayerState state;
    std::string bytes = Written(state);
    // A new game writes exactly the empty fixture, 124 bytes.
    EXPECT_EQ(bytes.size(), 124u);
    EXPECT_EQ(bytes, WriteSlotFixture(SlotFixture{}));
}

TEST(PlayerState, FullStateMatchesTheFixtureAndRoundTrips)
{
    cPlayerState state;
    Populate(state);
    const std::string fixture = WriteSlotFixture(FullFixture());
    ASSERT_EQ(Written(state), fixture);

    cPlayerState back;
    // minigamePanel is not part of the slot, so Read must leave this value alone.
    back.minigamePanel = "kept";
    ASSERT_TRUE(ReadSlot(back, fixture));
    // Writing the read state again must reproduce the fixture exactly.
    EXPECT_EQ(Written(back), fixture);
    const cLocationState& hall = back.locations.at(cName("hall"));
    EXPECT_EQ(hall.timeoutDelay, -1.0f);
    EXPECT_EQ(Bytes(hall.objectImage), FullFixture().locations[0].second.image);
    EXPECT_EQ(hall.minigameInProgress, "rings");
    EXPECT_EQ(back.inventory, state.inventory);
    EXPECT_EQ(back.dialogQueue, state.dialogQueue);
    EXPECT_EQ(back.ispy, state.ispy);
    EXPECT_EQ(back.gameEvents, state.gameEvents);
    EXPECT_EQ(back.variables, state.variables);
    EXPECT_EQ(back.addedParents, state.addedParents);
    EXPECT_EQ(back.itemCounts, state.itemCounts);
    EXPECT_EQ(back.specialPanels, state.specialPanels);
    EXPECT_EQ(back.hints.at("hall").size(), 2u);
    EXPECT_EQ(back.hints.at("hall")[1].target, "key");
    // After a read, resultKind is kNoResult; FindHint is what reports a kind.
    EXPECT_EQ(back.hints.at("hall")[1].resultKind, cHintRecord::kNoResult);
    EXPECT_FLOAT_EQ(back.hintCharge, 0.75f);
    EXPECT_EQ(back.difficulty, 2);
    EXPECT_FALSE(back.guideAtChapterList);
    EXPECT_TRUE(back.pendingMessageBox.yesNo);
    EXPECT_EQ(back.disabledMapPages, std::vector<std::string>{"m1"});
    EXPECT_EQ(back.minigamePanel, "kept");
}

TEST(PlayerState, DamagedSlotsFailWithoutHugeAllocations)
{
    const std::string full = WriteSlotFixture(FullFixture());
    // Every proper prefix of the full slot must fail to read.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        cPlayerState state;
        EXPECT_FALSE(ReadSlot(state, full.substr(0, cut))) << "cut at " << cut;
    }
    auto with = [](auto change) {
        SlotFixture s;
        change(s);
        return WriteSlotFixture(s);
    };
    std::string fresh = WriteSlotFixture(SlotFixture{});
    // Overwrites bytes of the empty slot at a given offset, so that a single count can be forced
    // out of range.
    auto patched = [&](size_t at, const std::string& bytes) {
        std::string s = fresh;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Covers counts or lengths larger than the data, hint types outside the known set, a cut
    // location record, and well-formed slots that break the read limits. These include a dialogue
    // queue over the allowed size, difficulties outside -1 to 2, and close-ups that open each
    // other.
    const Case cases[] = {
        {"huge location count", patched(0, std::string("\xff\xff\xff\xff", 4))},
        {"huge dialogue count", patched(4, std::string("\x00\x00\x00\x40", 4))},
        {"huge list count", patched(8, std::string("\xff\xff\xff\x0f", 4))},
        {"string longer than the file",
         with([](SlotFixture& s) { s.currentLocation = "hall"; }).replace(4 * 9 + 1, 4, std::string("\x00\x00\x10\x00", 4))},
        {"huge cell-code count", with([](SlotFixture& s) { s.ispy = {{"a", IspyFixture{}}}; })
                                     .replace(4 + 4 + 4 + 5, 4, std::string("\xff\xff\xff\x7f", 4))},
        {"hint of an unknown type", with([](SlotFixture& s) { s.hints = {{"a", {{1, 9, "", "", 0}}}}; })},
        {"hint of a negative type", with([](SlotFixture& s) { s.hints = {{"a", {{1, -1, "", "", 0}}}}; })},
        {"location record cut inside", with([](SlotFixture& s) {
             s.locations = {{"hall", LocationRecordFixture{}}};
         }).substr(0, 40)},
        // Whole and well formed, but more than any game keeps.
        {"300 000 queued dialogues",
         with([](SlotFixture& s) { s.dialogQueue.assign(300000, {"hall", "intro"}); })},
        {"difficulty above hard", with([](SlotFixture& s) { s.difficulty = 3; })},
        {"difficulty below none", with([](SlotFixture& s) { s.difficulty = -2; })},
        {"close-ups open each other", with([](SlotFixture& s) {
             // Desk opens hall and hall opens desk, a cycle of sub-locations, so the whole slot is
             // refused.
             LocationRecordFixture a, b;
             a.strings[4] = "desk";
             b.strings[4] = "hall";
             s.locations = {{"desk", b}, {"hall", a}};
         })},
    };
    for (const Case& c : cases) {
        cPlayerState state;
        EXPECT_FALSE(ReadSlot(state, c.bytes)) << c.what;
    }
}

TEST(PlayerState, ReadKeepsValuesTheGameCanUse)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Stored hint charge and the value read back: NaN gives 0, values past either end clamp into 0
    // to 1, and 0.25 is kept.
    const std::pair<float, float> charges[] = {{std::nanf(""), 0.0f}, {inf, 1.0f}, {-inf, 0.0f},
                                               {2.5f, 1.0f},          {-0.5f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& [stored, read] : charges) {
        SlotFixture s;
        s.hintCharge = stored;
        cPlayerState state;
        ASSERT_TRUE(ReadSlot(state, WriteSlotFixture(s))) << stored;
        EXPECT_EQ(state.hintCharge, read) << stored;
    }
    // Each difficulty from -1 to 2 reads back unchanged. The failure test refuses 3 and -2.
    for (int32_t difficulty : {-1, 0, 1, 2}) {
        SlotFixture s;
        s.difficulty = difficulty;
        cPlayerState state;
        ASSERT_TRUE(ReadSlot(state, WriteSlotFixture(s)));
        EXPECT_EQ(state.difficulty, difficulty);
    }
    // A close-up chain without a cycle, ending at a location without a
    // record, is fine; so is a record naming itself (the location drops
    // that name when it runs).
    SlotFixture s;
    // Hall opens desk and desk opens drawer, which has no record; attic opens itself. Neither is a
    // cycle between records that the read refuses.
    LocationRecordFixture hall, desk, attic;
    hall.strings[4] = "desk";
    desk.strings[4] = "drawer";
    attic.strings[4] = "attic";
    s.locations = {{"attic", attic}, {"desk", desk}, {"hall", hall}};
    cPlayerState state;
    EXPECT_TRUE(ReadSlot(state, WriteSlotFixture(s)));
}

// Numbers out of their range are taken at the nearest end, with one log
// line per field; the slot written back holds the clamped value.
TEST(PlayerState, OutOfRangeNumbersAreClampedAndLogged)
{
    const int32_t big = std::numeric_limits<int32_t>::max();
    const int32_t low = std::numeric_limits<int32_t>::min();
    // Counts clamp at kMaxCount, guide pages at kMaxEntries, and flags at 1. Negative values clamp
    // to 0.
    const int32_t top = cPlayerState::kMaxCount;
    struct Case
    {
        const char* what; // the field's name in the log line
        std::function<void(SlotFixture&)> store;
        std::function<int64_t(const cPlayerState&)> read;
        int64_t expected;
    };
    const Case cases[] = {
        {"guide page", [&](SlotFixture& s) { s.guidePage = big; }, [](auto& p) { return p.guidePage; },
         int64_t(cPlayerState::kMaxEntries)},
        {"guide page", [&](SlotFixture& s) { s.guidePage = -5; }, [](auto& p) { return p.guidePage; }, 0},
        {"diary page", [&](SlotFixture& s) { s.diaryPage = low; }, [](auto& p) { return p.diaryPage; }, 0},
        {"item count", [&](SlotFixture& s) { s.inventory = {{"key", big}}; },
         [](auto& p) { return p.inventory.at(0).second; }, top},
        {"item count", [&](SlotFixture& s) { s.inventory = {{"key", -3}}; },
         [](auto& p) { return p.inventory.at(0).second; }, 0},
        {"needed item count", [&](SlotFixture& s) { s.itemCounts = {{"coin", big}}; },
         [](auto& p) { return p.itemCounts.at("coin"); }, top},
        {"bonus found count", [&](SlotFixture& s) { s.bonusFound = big; }, [](auto& p) { return p.bonusFound; }, top},
        {"bonus total", [&](SlotFixture& s) { s.bonusTotal = low; }, [](auto& p) { return p.bonusTotal; }, 0},
        {"special panel flag", [&](SlotFixture& s) { s.specialPanels = {{"clock", 200}}; },
         [](auto& p) { return p.specialPanels.at("clock"); }, 1},
        {"count of a hint's item", [&](SlotFixture& s) { s.hints = {{"hall", {{7, 1, "door", "key", big}}}}; },
         [](auto& p) { return p.hints.at("hall").at(0).value; }, top},
        {"bonus share", [&](SlotFixture& s) {
             IspyFixture list;
             list.bonuses = {{"fire", -1}};
             s.ispy = {{"hall", list}};
         },
         [](auto& p) { return p.ispy.at("hall").bonuses.at("fire"); }, 0},
    };
    for (const Case& c : cases) {
        SlotFixture fixture;
        c.store(fixture);
        LogCapture log;
        cPlayerState state;
        ASSERT_TRUE(ReadSlot(state, WriteSlotFixture(fixture))) << c.what;
        EXPECT_EQ(c.read(state), c.expected) << c.what;
        // Exactly one log line, starting with the field's name, for each clamped value.
        EXPECT_EQ(log.Count(std::string("The saved ") + c.what + " "), 1) << c.what << "\n" << log.Text();
        // Writing and then re-reading gives the clamped value again, so the clamp is kept in the
        // slot.
        cPlayerState again;
        ASSERT_TRUE(ReadSlot(again, Written(state))) << c.what;
        EXPECT_EQ(c.read(again), c.expected) << c.what;
    }
}

TEST(PlayerState, CountsSaturateInsteadOfOverflowing)
{
    const int32_t top = cPlayerState::kMaxCount;
    // AddToCount saturates at plus or minus kMaxCount. Inputs already beyond that range clamp too:
    // the largest int32 plus 1 gives kMaxCount. Within range it is plain addition, as in 5 plus -7
    // giving -2.
    const struct
    {
        int32_t count;
        int64_t delta;
        int32_t expected;
    } cases[] = {
        {top, 1, top},           {std::numeric_limits<int32_t>::max(), 1, top},
        {-top, -1, -top},        {std::numeric_limits<int32_t>::min(), -1, -top},
        {5, -7, -2},             {0, int64_t(1) << 40, top},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cPlayerState::AddToCount(c.count, c.delta), c.expected) << c.count << " + " << c.delta;
}

TEST(PlayerState, HintChainOfAnyLengthIsFollowedWithoutRecursion)
{
    // Far more links than a thread's stack would hold frames for; the chain
    // ends at a pick hint.
    constexpr int kLinks = 60000;
    cPlayerState written;
    // Location li gets a loc hint to li+1, for 60001 locations in all. The last one, l60000, holds
    // the pick.
    for (int i = 0; i < kLinks; ++i)
        written.AddHint("l" + std::to_string(i), "loc", i, "", "l" + std::to_string(i + 1), 0);
    written.AddHint("l" + std::to_string(kLinks), "pick", 7, "cup", "", 0);
    cMemoryStream bytes;
    cGrowingStream out(bytes); // a plain memory stream grows by each write's size
    written.Write(out);
    // Trims the stream to the written position before its bytes are taken.
    bytes.SetSize(static_cast<uint64_t>(bytes.GetPosition()));
    cPlayerState p;
    ASSERT_TRUE(ReadSlot(p, Bytes(bytes)));
    cHintRecord r;
    ASSERT_TRUE(p.FindHint(cName("l0"), r, nullptr));
    // The result is the first step of the chain, id 0 in l0, carrying the kind of the pick at the
    // far end.
    EXPECT_EQ(r.id, 0);
    EXPECT_EQ(r.resultKind, cHintRecord::kPick);
    // The same chain closed into a ring ends without a hint.
    p.hints["l" + std::to_string(kLinks)] = {};
    p.AddHint("l" + std::to_string(kLinks), "loc", 1, "", "l0", 0);
    EXPECT_FALSE(p.FindHint(cName("l0"), r, nullptr));
    // The search visits each of the 60001 locations once before giving up.
    EXPECT_EQ(p.visited.size(), static_cast<size_t>(kLinks) + 1);
}

TEST(PlayerState, DamagedObjectImageIsDroppedNotTheSlot)
{
    SlotFixture s;
    LocationRecordFixture loc;
    loc.image = "garbage";
    loc.strings[9] = "theme";
    s.locations = {{"hall", loc}};
    cPlayerState state;
    ASSERT_TRUE(ReadSlot(state, WriteSlotFixture(s)));
    // The bad image is dropped while the slot and the rest of the hall record, such as the music,
    // still load.
    EXPECT_FALSE(state.locations.at(cName("hall")).HasImage());
    EXPECT_EQ(state.locations.at(cName("hall")).music, "theme");
}

TEST(PlayerState, ClearKeepsGuideMessageBoxAndPreviousLocation)
{
    cPlayerState state;
    Populate(state);
    state.minigamePanel = "rings";
    state.Clear();
    SlotFixture expected;
    expected.previousLocation = "attic";
    expected.guideAtChapterList = 0;
    expected.guidePage = 9;
    expected.messageTitle = "t_key";
    expected.messageText = "m_key";
    expected.messageYesNo = 1;
    // Clear keeps only the previous location, the guide fields and the pending message box;
    // everything else is back at new-game values.
    EXPECT_EQ(Written(state), WriteSlotFixture(expected));
    // minigamePanel is not in the slot, yet Clear empties it as well.
    EXPECT_TRUE(state.minigamePanel.empty());
}

TEST(PlayerState, CurrentPointerFollowsActivationAndDestruction)
{
    EXPECT_EQ(cPlayerState::Current(), nullptr);
    {
        cPlayerState a;
        a.Activate();
        EXPECT_EQ(cPlayerState::Current(), &a);
        {
            cPlayerState b;
            b.Deactivate();
            EXPECT_EQ(cPlayerState::Current(), &b);
        }
        // Destroying the current state sets the pointer to null, not back to the earlier state.
        EXPECT_EQ(cPlayerState::Current(), nullptr);
        a.Activate();
    }
    // Re-activating the first state and then destroying it also leaves null.
    EXPECT_EQ(cPlayerState::Current(), nullptr);
}

TEST(PlayerState, CheatProfileIsTheExactName)
{
    // Only the exact name counts: a different case, an added or dropped character, or an empty
    // name does not.
    const std::pair<std::u16string, bool> cases[] = {
        {u"Gravlok", true}, {u"gravlok", false}, {u"Gravlok2", false}, {u"Gravlo", false}, {u"", false}};
    for (const auto& [name, cheat] : cases) {
        cPlayerState state;
        state.SetPlayerName(name);
        EXPECT_EQ(state.IsCheatProfile(), cheat);
    }
}

TEST(PlayerState, StoreStatesHookRunsUnderTheLockBeforeWriting)
{
    cPlayerState state;
    bool ran = false;
    cPlayerState::SetStoreStatesHook([&](cPlayerState& p) {
        // The lock is recursive. Write holds it while the hook runs, so TryEnter from the same
        // thread succeeds and must be matched by Leave.
        EXPECT_TRUE(p.GetLock().TryEnter()); // recursive: the writer holds it
        p.GetLock().Leave();
        p.currentLocation = "hall";
        ran = true;
    });
    std::string bytes = Written(state);
    // The hook is static, so it must be cleared before other tests write.
    cPlayerState::SetStoreStatesHook(nullptr);
    EXPECT_TRUE(ran);
    SlotFixture expected;
    expected.currentLocation = "hall";
    // The change the hook made is in the written bytes, so the hook ran before any field was
    // written.
    EXPECT_EQ(bytes, WriteSlotFixture(expected));
}

TEST(PlayerState, HintSearch)
{
    {
        // Added loc, use, pick: the pick record comes first after sorting.
        cPlayerState p;
        p.AddHint("hall", "loc", 1, "", "attic", 0);
        p.AddHint("hall", "use", 2, "door", "key", 1);
        p.AddHint("hall", "pick", 3, "cup", "", 0);
        cHintRecord r;
        ASSERT_TRUE(p.FindHint(cName("hall"), r, nullptr));
        EXPECT_EQ(r.id, 3);
        EXPECT_EQ(r.resultKind, cHintRecord::kPick);
        const auto& v = p.hints.at("hall");
        // Sorting by type puts pick (0), then use (1), then loc (4), whatever the order in which
        // they were added.
        EXPECT_EQ((std::vector<int32_t>{v[0].type, v[1].type, v[2].type}), (std::vector<int32_t>{0, 1, 4}));
    }
    {
        // A use hint needs the item held in at least the stated count.
        cPlayerState p;
        p.AddHint("hall", "use", 2, "door", "key", 2);
        p.UpdateInventory("key", 1, false);
        cHintRecord r;
        // The key is held once but the hint needs a count of 2. At 2, the hint is found.
        EXPECT_FALSE(p.FindHint(cName("hall"), r, nullptr));
        p.UpdateInventory("key", 2, false);
        ASSERT_TRUE(p.FindHint(cName("hall"), r, nullptr));
        EXPECT_EQ(r.resultKind, cHintRecord::kUse);
    }
    {
        // Leads through another location: the first step, with the kind of
        // what is to be done there.
        cPlayerState p;
        p.AddHint("hall", "open", 5, "door", "attic", 0);
        p.AddHint("attic", "use_loc", 6, "box", "", 0);
        cHintRecord r;
        ASSERT_TRUE(p.FindHint(cName("hall"), r, nullptr));
        EXPECT_EQ(r.id, 5);
        // Returns the hall hint that leads on, id 5, with the kind of the attic hint that waits at
        // its target.
        EXPECT_EQ(r.resultKind, cHintRecord::kUseLoc);
        // A visited list that names the target skips it.
        std::vector<cName> visited = {cName("hall"), cName("attic")};
        // With the target already on the visited list, the search does not go there, so no hint is
        // found.
        EXPECT_FALSE(p.FindHint(cName("hall"), r, &visited));
    }
    {
        // Two locations pointing at each other end the search.
        cPlayerState p;
        p.AddHint("a", "loc", 1, "", "b", 0);
        p.AddHint("b", "loc", 1, "", "a", 0);
        cHintRecord r;
        // A two-location cycle ends with no hint. So does a location that has no hints at all.
        EXPECT_FALSE(p.FindHint(cName("a"), r, nullptr));
        EXPECT_FALSE(p.FindHint(cName("nowhere"), r, nullptr));
    }
    cPlayerState p;
    EXPECT_TRUE(p.AddHint("hall", "pick", 1, "cup", "", 0));
    // Ids are unique within a location whatever the type, and type text must match exactly.
    EXPECT_FALSE(p.AddHint("hall", "use", 1, "cup", "", 0)) << "duplicate id";
    EXPECT_FALSE(p.AddHint("hall", "Pick", 2, "cup", "", 0)) << "unknown type text";
    EXPECT_FALSE(p.RemoveHint("hall", 2));
    EXPECT_TRUE(p.RemoveHint("hall", 1));
    // Removing the last hint leaves an empty list for the location rather than removing the entry.
    EXPECT_TRUE(p.hints.at("hall").empty());
}

TEST(PlayerState, InventoryUpdateRules)
{
    using Inv = std::vector<std::pair<std::string, int32_t>>;
    struct Case
    {
        const char* what;
        Inv before;
        int32_t count;
        bool mayRemove;
        Inv after;
    };
    // Zero with may-remove deletes the item. Without may-remove, a count is set or appended even
    // when it is zero. A missing item is never added when may-remove is set.
    const Case cases[] = {
        {"zero with may-remove removes", {{"a", 2}, {"b", 1}}, 0, true, {{"b", 1}}},
        {"zero without may-remove keeps", {{"a", 2}}, 0, false, {{"a", 0}}},
        {"missing without may-remove appends", {{"b", 1}}, 0, false, {{"b", 1}, {"a", 0}}},
        {"missing with may-remove adds nothing", {{"b", 1}}, 4, true, {{"b", 1}}},
        {"positive with may-remove sets", {{"a", 2}}, 5, true, {{"a", 5}}},
    };
    for (const Case& c : cases) {
        cPlayerState p;
        p.inventory = c.before;
        p.UpdateInventory("a", c.count, c.mayRemove);
        EXPECT_EQ(p.inventory, c.after) << c.what;
    }
    cPlayerState p;
    p.Location(cName("hall")).music = "x";
    // Restarting a location removes its whole record from the player's locations.
    p.RestartLocation("hall");
    EXPECT_TRUE(p.locations.empty());
}

} // namespace PlayerStateTests

/*
 * Tests cLocationState, the save record for one location. It covers the written bytes against
 * hand-built fixtures and the object image that CollectObjects takes from a scene tree and
 * RestoreObjects applies back. It also covers path-based edits to the stored visibility and
 * enabled bits, and the refusal of damaged images. Most tests collect from one Room and restore
 * into a second, fresh Room, so only the stored image can carry changes across.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/GameTestUtil.h"
#include "ProfileFixtures.h"
#include "state/cLocationState.h"

namespace LocationStateTests {

namespace {

// A location tree:
//   room
//     door       (animation "open", model animation "swing")
//     zoomer
//       shelf
//         book
//     lamp       (after the zoomer)
struct Room
{
    // Declared before root, so these animations are destroyed after the tree that refers to them.
    FakeAnimation doorAnim{{"open", "close"}};
    FakeAnimation swing{{"swing"}};
    // Only the root is held here. The other pointers point into the tree below it and are not
    // deleted by Room.
    std::unique_ptr<cGameObject> root;
    cGameObject* door;
    cGameObject* zoomer;
    cGameObject* shelf;
    cGameObject* book;
    cGameObject* lamp;

    Room()
    {
        root = std::make_unique<cGameObject>(cName("room"), nullptr);
        door = new cGameObject(cName("door"), root.get());
        zoomer = new cGameObject(cName("zoomer"), root.get());
        shelf = new cGameObject(cName("shelf"), zoomer);
        book = new cGameObject(cName("book"), shelf);
        lamp = new cGameObject(cName("lamp"), root.get());
        // The door carries an animation of its own and, through the drawable, a model animation.
        // The image stores name, playing state and time for each.
        door->GetAnimations().Add(&doorAnim);
        door->SetDrawable(new FakeModelDrawable(&swing));
    }
};

// Gives the record's callbacks, strings, lists, floats and exit lock non-default values, so each
// field shows up at its own place in the written bytes.
cLocationState FullRecord()
{
    cLocationState r;
    r.clickCallback = "click";
    r.inventoryCallback = "inv";
    r.mouseUpCallback = "up";
    r.sequenceCallback = "seq";
    r.openSubLocation = "closeup";
    r.exitCallback = "exit";
    r.timeoutCallback = "timeout";
    r.listEndCallback = "ispy_end";
    r.waitingAnimation = "wait";
    r.music = "theme";
    r.minigameInProgress = "rings";
    r.animationQueue = {"a1", "a2"};
    r.ambientSounds = {"birds"};
    r.loopedSounds = {"rain", "wind"};
    r.ambientCountdown = 7.5f;
    r.timeoutDelay = -1.0f;
    r.exitLock = true;
    return r;
}

} // namespace

TEST(LocationState, RecordMatchesTheAnnotatedFixtureAndReadsBack)
{
    Room room;
    cLocationState record = FullRecord();
    record.CollectObjects(*room.root);

    LocationRecordFixture fx;
    // The image bytes are copied from the record itself, so this test checks the framing around
    // the image; the next test checks the image contents.
    fx.image = Bytes(record.objectImage);
    // Same order as the fields set in FullRecord, from clickCallback to minigameInProgress. Index
    // 9 is the music, which later tests rely on.
    fx.strings = {"click", "inv", "up", "seq", "closeup", "exit", "timeout", "ispy_end", "wait", "theme", "rings"};
    fx.animationQueue = {"a1", "a2"};
    fx.ambientSounds = {"birds"};
    fx.loopedSounds = {"rain", "wind"};
    fx.ambientCountdown = 7.5f;
    fx.timeoutDelay = -1.0f;
    fx.exitLock = 1;
    cMemoryStream written;
    record.Write(written);
    ASSERT_EQ(Bytes(written), WriteLocationRecordFixture(fx));

    cMemoryStream in(WriteLocationRecordFixture(fx));
    cLocationState back;
    ASSERT_TRUE(back.Read(in));
    // IsEnd shows that Read consumed exactly one record, with no trailing bytes left.
    EXPECT_TRUE(in.IsEnd());
    cMemoryStream again;
    // Writing the record that was read back must reproduce the original bytes.
    back.Write(again);
    EXPECT_EQ(Bytes(again), Bytes(written));
    EXPECT_EQ(back.minigameInProgress, "rings");
    EXPECT_EQ(back.loopedSounds, (std::vector<std::string>{"rain", "wind"}));
    EXPECT_EQ(back.timeoutDelay, -1.0f);
    EXPECT_TRUE(back.exitLock);
}

TEST(LocationState, ImageLaysEachLevelOutBeforeDeeperOnes)
{
    Room room;
    // Hidden door, door animation stopped on close at 1.5, swing running at 0.25. These become the
    // door's flags 4 and its animation fields below.
    room.door->SetVisible(false);
    room.doorAnim.Play(cName("close"));
    room.doorAnim.SetTime(1.5f);
    room.doorAnim.Stop();
    room.swing.Play(cName("swing"));
    room.swing.SetTime(0.25f);
    cLocationState record;
    record.CollectObjects(*room.root);

    // Nodes: 0 room; its children 1 door, 2 zoomer, 3 lamp; 4 shelf (the
    // zoomer's child, appended while the zoomer is described, before the
    // lamp); 5 book. Names in order of first use, so the lamp comes last.
    // Fields: name, first child, end child, flags (1 visible | 4 enabled),
    // animation, playing, time, drawable animation, playing, time.
    std::vector<ImageNodeFixture> nodes(6);
    // Room has children 1 to 3 and flags 5, visible plus enabled.
    nodes[0] = {0, 1, 4, 5};
    // Flags 4 because the door is hidden. Animation 0 is close and drawable animation 1 is swing,
    // both indices into the animation names. Playing is 0 for the stopped animation and 4 for the
    // running one. The empty child range sits at 4, the node count at the moment the door is
    // described.
    nodes[1] = {1, 4, 4, 4, 0, 0, 1.5f, 1, 4, 0.25f};
    nodes[2] = {2, 4, 5, 5};
    // The lamp is described last, so its name index is 5 and its empty range starts at 6.
    nodes[3] = {5, 6, 6, 5};
    // The shelf is appended and described while the zoomer is, so the shelf and the book take
    // names 3 and 4, ahead of the lamp.
    nodes[4] = {3, 5, 6, 5};
    nodes[5] = {4, 6, 6, 5};
    EXPECT_EQ(Bytes(record.objectImage),
              WriteObjectImageFixture({"room", "door", "zoomer", "shelf", "book", "lamp"}, {"close", "swing"}, nodes));
}

TEST(LocationState, RestoreBringsBackFlagsAndAnimations)
{
    cLocationState record;
    {
        // The first Room is destroyed at the end of this block, so the second Room below can get
        // these states only from the image.
        Room before;
        before.door->SetVisible(false);
        before.book->SetEnabled(false);
        before.doorAnim.Play(cName("close"));
        before.doorAnim.SetTime(2.0f);
        before.doorAnim.Stop();
        before.swing.Play(cName("swing"));
        before.swing.SetTime(0.5f);
        record.CollectObjects(*before.root);
    }
    Room after;
    // Added to the scene after the image was taken: keeps its own state.
    auto* added = new cGameObject(cName("added"), after.root.get());
    added->SetVisible(false);
    // Restores the door's hidden flag and the book's disabled flag, plus both door animations with
    // name, time and playing state.
    ASSERT_TRUE(record.RestoreObjects(*after.root));
    EXPECT_FALSE(after.door->IsVisible());
    // Restoring sets kVisibilityChanged as well as the visibility bit itself.
    EXPECT_TRUE(after.door->GetFlags() & cGameObject::kVisibilityChanged);
    EXPECT_FALSE(after.book->IsEnabled());
    EXPECT_TRUE(after.lamp->IsVisible());
    EXPECT_FALSE(added->IsVisible());
    EXPECT_EQ(after.doorAnim.GetName(), cName("close"));
    EXPECT_FLOAT_EQ(after.doorAnim.GetTime(), 2.0f);
    EXPECT_FALSE(after.doorAnim.HasState(cAnimation::kStatePlaying));
    EXPECT_EQ(after.swing.GetName(), cName("swing"));
    EXPECT_FLOAT_EQ(after.swing.GetTime(), 0.5f);
    EXPECT_TRUE(after.swing.HasState(cAnimation::kStatePlaying));

    // Another root name, or no image: nothing is applied.
    cGameObject other(cName("cellar"), nullptr);
    // The root's name must match the stored root name. Otherwise the whole image is refused.
    EXPECT_FALSE(record.RestoreObjects(other));
    cLocationState empty;
    EXPECT_FALSE(empty.RestoreObjects(*after.root));
}

TEST(LocationState, OpenCloseUpStaysOutOfTheParentImage)
{
    Room room;
    auto* closeup = new cGameObject(cName("desk_closeup"), room.root.get());
    new cGameObject(cName("drawer"), closeup);
    // The sub-location test is static state. It must be reset right after collecting, or it would
    // also apply to later tests.
    cLocationState::SetSubLocationTest([closeup](const cGameObject& o) { return &o == closeup; });
    cLocationState record;
    record.CollectObjects(*room.root);
    cLocationState::SetSubLocationTest(nullptr);
    cLocationState::ObjectImage image;
    ASSERT_TRUE(cLocationState::ParseImage(record.objectImage, image));
    // Six nodes is the Room tree alone: the close-up and its drawer are both left out.
    EXPECT_EQ(image.nodes.size(), 6u);
    EXPECT_EQ(std::find(image.names.begin(), image.names.end(), "drawer"), image.names.end());
}

TEST(LocationState, StoredBitsChangeByPathWithTheZoomerTransparent)
{
    struct Case
    {
        const char* what;
        const char* path;
        const char* changed; // object whose visibility flips, or null
    };
    // Paths use backslashes and start from the root's children. The zoomer is skipped over: a path
    // reaches below it without naming it. Naming the zoomer, or naming a child that comes after it
    // in child order, reaches nothing.
    const Case cases[] = {
        {"child of the root", "door", "door"},
        {"below the zoomer without naming it", "shelf\\book", "book"},
        {"naming the zoomer", "zoomer\\shelf", nullptr},
        {"after the zoomer in child order", "lamp", nullptr},
        {"not a child of the root", "book", nullptr},
        {"path longer than the tree", "door\\knob", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room room;
        cLocationState record;
        record.CollectObjects(*room.root);
        std::string before = Bytes(record.objectImage);
        record.SetObjectVisible(c.path, false);
        Room after;
        ASSERT_TRUE(record.RestoreObjects(*after.root));
        // Only the listed objects are checked. Each of them must be visible unless it is the
        // case's changed object.
        for (cGameObject* o : {after.door, after.shelf, after.book, after.lamp})
            EXPECT_EQ(o->IsVisible(), !(c.changed && o->GetName() == cName(c.changed))) << o->GetName().c_str();
        if (!c.changed) {
            // When a path reaches nothing, the image stays byte for byte the same.
            EXPECT_EQ(Bytes(record.objectImage), before);
        }
    }
    Room room;
    cLocationState record;
    record.CollectObjects(*room.root);
    record.SetObjectEnabled("shelf", false);
    Room after;
    record.RestoreObjects(*after.root);
    // The enabled bit is set on the shelf alone; the book below it keeps its own bit.
    EXPECT_FALSE(after.shelf->IsEnabled());
    EXPECT_TRUE(after.book->IsEnabled());

    cLocationState none;
    none.SetObjectVisible("door", false);
    // Edits on a record without an image do not create one.
    EXPECT_FALSE(none.HasImage());
}

TEST(LocationState, DamagedImagesAreRefused)
{
    // Sets only the name and child range; the other node fields keep the fixture's defaults.
    auto node = [](int32_t name, int32_t first, int32_t end) {
        ImageNodeFixture n;
        n.name = name;
        n.firstChild = first;
        n.endChild = end;
        return n;
    };
    const std::vector<std::string> names = {"room", "door"};
    // A valid two-node image: the room with the door as its only child. It is parsed below before
    // the damaged cases.
    std::string good = WriteObjectImageFixture(names, {"open"}, {node(0, 1, 2), node(1, 2, 2)});
    ImageNodeFixture badAnim = node(1, 2, 2);
    badAnim.animation = 1;
    ImageNodeFixture badDrawAnim = node(1, 2, 2);
    // The case name shows -1 passes and values below it are refused.
    badDrawAnim.drawableAnimation = -2;
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Covers indices out of range, child ranges that are out of order, self-referencing or
    // overlapping, trailing or missing bytes, and oversized counts patched into the good image.
    const Case cases[] = {
        {"no nodes", WriteObjectImageFixture(names, {}, {})},
        {"name index past the names", WriteObjectImageFixture(names, {}, {node(0, 1, 2), node(2, 2, 2)})},
        {"negative name index", WriteObjectImageFixture(names, {}, {node(-1, 1, 1)})},
        {"animation index past the names", WriteObjectImageFixture(names, {"open"}, {node(0, 1, 2), badAnim})},
        {"drawable animation below -1", WriteObjectImageFixture(names, {"open"}, {node(0, 1, 2), badDrawAnim})},
        {"children past the end", WriteObjectImageFixture(names, {}, {node(0, 1, 3), node(1, 2, 2)})},
        {"end before first", WriteObjectImageFixture(names, {}, {node(0, 1, 0), node(1, 2, 2)})},
        {"node is its own child", WriteObjectImageFixture(names, {}, {node(0, 0, 1)})},
        {"child before its parent", WriteObjectImageFixture(names, {}, {node(0, 1, 2), node(1, 0, 1)})},
        {"a node in two ranges",
         WriteObjectImageFixture(names, {}, {node(0, 1, 3), node(1, 2, 3), node(1, 3, 3)})},
        {"bytes after the nodes", good + "x"},
        {"cut inside a node", good.substr(0, good.size() - 3)},
        {"huge name count", std::string("\xff\xff\xff\x7f", 4) + good.substr(4)},
        {"huge node count", good.substr(0, good.size() - 84) + std::string("\xff\xff\xff\x0f", 4) + good.substr(good.size() - 80)},
    };
    {
        cLocationState::ObjectImage image;
        ASSERT_TRUE(cLocationState::ParseImage(cMemoryStream(good), image));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cLocationState::ObjectImage image;
        // Standalone parsing refuses every damaged case.
        EXPECT_FALSE(cLocationState::ParseImage(cMemoryStream(c.bytes), image));

        // Inside a record the image is dropped; the rest of the record stays.
        LocationRecordFixture fx;
        fx.image = c.bytes;
        fx.strings[9] = "theme";
        cMemoryStream in(WriteLocationRecordFixture(fx));
        cLocationState record;
        bool dropped = false;
        // Inside a record, Read still succeeds. It reports the dropped image through the flag and
        // keeps the record's other fields, such as the music at string index 9.
        ASSERT_TRUE(record.Read(in, &dropped));
        EXPECT_TRUE(dropped);
        EXPECT_FALSE(record.HasImage());
        EXPECT_EQ(record.music, "theme");
        cGameObject root(cName("room"), nullptr);
        // With the image dropped, there is nothing to restore.
        EXPECT_FALSE(record.RestoreObjects(root));
    }
}

TEST(LocationState, CutRecordsFailToRead)
{
    LocationRecordFixture fx;
    fx.image = WriteObjectImageFixture({"room"}, {}, {ImageNodeFixture{0, 1, 1}});
    fx.strings[0] = "click";
    fx.loopedSounds = {"rain"};
    std::string bytes = WriteLocationRecordFixture(fx);
    // Every proper prefix of the record must fail to read, from empty up to one byte short.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        cMemoryStream in(bytes.substr(0, cut));
        cLocationState record;
        EXPECT_FALSE(record.Read(in)) << "cut at " << cut;
    }
    std::string hugeImage = bytes;
    // Overwrites the record's first four bytes with an oversized value. Read must fail on that.
    hugeImage.replace(0, 4, std::string("\xf0\xff\xff\xff", 4));
    cMemoryStream in(hugeImage);
    cLocationState record;
    EXPECT_FALSE(record.Read(in));
}

} // namespace LocationStateTests

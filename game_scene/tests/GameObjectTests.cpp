/*
 * Unit tests for cGameObject and the small types around it. They cover default state, flag and
 * dirty-bit changes, and parent/child linking and ordering. They also cover tree updates of world
 * colour, matrices and in-tree flags, the update and input walks, and lookups by name, marker,
 * path and numbered suffix. Further tests check event handlers, property conversions, owned
 * animators and drawables, render collection with contexts and frustum culling, modal removal and
 * the process-wide low-quality flag. Most children are created with new under a parent and never
 * deleted by the test. The fakes cProbeObject, cFakeDrawable and cRecordingDevice record what the
 * object under test calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineNames.h"
#include "MathExpect.h"
#include "ObjectTypeNames.h"
#include "SceneTestUtil.h"
#include "cNameTable.h"
#include "cRenderContext.h"


namespace {

// Maps objects to their name strings, keeping order, so a child list can be compared against a
// plain vector of strings.
std::vector<std::string> Names(const std::vector<cGameObject*>& objects)
{
    std::vector<std::string> out;
    for (cGameObject* o : objects)
        out.push_back(o->GetName().GetString());
    return out;
}

// Returns a default-constructed cMatrix4 with its translation set to (x, y, z); tests read it back
// through GetTranslation on world matrices.
cMatrix4 Translation(float x, float y, float z)
{
    cMatrix4 m;
    m.SetTranslation({x, y, z});
    return m;
}

} // namespace

TEST(GameObject, NewObjectDefaults)
{
    cGameObject o(cName("fresh"), nullptr);
    // A new object starts with flags 0x0F, marker cName::FromId(-1), sort 0, white local and world
    // colour, identity matrices and dirty mask 0x3F.
    EXPECT_EQ(o.GetFlags(), 0x0Fu);
    EXPECT_EQ(o.GetMarker(), cName::FromId(-1));
    EXPECT_EQ(o.GetSort(), 0);
    EXPECT_EQ(o.GetTransform().GetColor(), cColor(1, 1, 1, 1));
    EXPECT_EQ(o.GetTransform().GetWorldColor(), cColor(1, 1, 1, 1));
    EXPECT_EQ(o.GetTransform().GetLocal(), cMatrix4::Identity());
    EXPECT_EQ(o.GetWorld(), cMatrix4::Identity());
    EXPECT_EQ(o.GetTransform().GetDirty(), 0x3Fu);
    EXPECT_EQ(o.TypeName(), TypeNameObject());
    EXPECT_EQ(o.GetParent(), nullptr);
    EXPECT_TRUE(o.HasEventSlot(kNameOnDelete));
    // The constructor registers these four properties; later tests drive sort, motion and
    // render_top through them.
    for (const char* p : {"sort", "motion", "collision", "render_top"})
        EXPECT_TRUE(o.GetProperties().Has(cName(p))) << p;
}

TEST(GameObject, SetVisibleMarksChangeOnlyOnRealChange)
{
    cGameObject o(cName("v"), nullptr);
    // Hiding turns 0x0F into 0x1E: bit 0x1 is cleared and bit 0x10 is set to record the change.
    o.SetVisible(false);
    EXPECT_EQ(o.GetFlags(), 0x1Eu);
    // A repeat with the same value is no real change, so the flags stay 0x1E.
    o.SetVisible(false);
    EXPECT_EQ(o.GetFlags(), 0x1Eu);
    o.Update(0.0f);
    EXPECT_EQ(o.GetFlags(), 0x0Eu) << "Update clears the change bit";
    o.SetVisible(true);
    EXPECT_EQ(o.GetFlags(), 0x1Fu);
}

TEST(GameObject, ParentLinksChildOrderAndDirtyBits)
{
    cGameObject parent(cName("p"), nullptr);
    cGameObject other(cName("q"), nullptr);
    auto* a = new cGameObject(cName("a"), &parent);
    auto* b = new cGameObject(cName("b"), &parent);
    auto* c = new cGameObject(cName("c"), &parent);
    EXPECT_EQ(Names(parent.GetChildren()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(b->GetTransform().GetParentLink(), &parent.GetTransform());

    // Clearing b's dirty bits and setting mUnchanged to 1 first lets the asserts prove that
    // SetParent itself reset the old parent's marker and set dirty 0x17.
    b->GetTransform().ClearDirty(0x3F);
    parent.GetChildList().mUnchanged = 1;
    b->SetParent(&other);
    EXPECT_EQ(Names(parent.GetChildren()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(parent.GetChildList().mUnchanged, 0);
    EXPECT_EQ(b->GetTransform().GetDirty(), 0x17u);
    EXPECT_EQ(b->GetTransform().GetParentLink(), &other.GetTransform());

    // Detaching to null unlinks the transform parent and empties other's child list; b then has no
    // parent, so the test deletes it itself.
    b->SetParent(nullptr);
    EXPECT_EQ(b->GetTransform().GetParentLink(), nullptr);
    EXPECT_TRUE(other.GetChildren().empty());
    delete b;

    parent.GetChildList().mUnchanged = 1;
    // MoveChild with true puts c at the front and clears mUnchanged; with false it goes to the
    // back again.
    parent.MoveChild(c, true);
    EXPECT_EQ(Names(parent.GetChildren()), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(parent.GetChildList().mUnchanged, 0);
    parent.MoveChild(c, false);
    EXPECT_EQ(Names(parent.GetChildren()), (std::vector<std::string>{"a", "c"}));
    parent.MoveChild(&other, true); // not a child: nothing
    EXPECT_EQ(parent.GetChildren().size(), 2u);
    (void)a;
}

TEST(GameObject, WorldColourIsTheMinimumAndMatricesCompose)
{
    cGameObject parent(cName("p"), nullptr);
    auto* child = new cGameObject(cName("c"), &parent);
    parent.SetColor(cColor(0.5f, 1.0f, 1.0f, 0.8f));
    child->SetColor(cColor(1.0f, 0.5f, 1.0f, 1.0f));
    parent.SetLocal(Translation(10, 0, 0));
    child->SetLocal(Translation(0, 5, 0));
    // Each channel of the expected world colour is the smaller of the parent's (0.5, 1, 1, 0.8)
    // and the child's (1, 0.5, 1, 1); the translations add to (10, 5, 0).
    parent.UpdateTree();
    EXPECT_EQ(child->GetTransform().GetWorldColor(), cColor(0.5f, 0.5f, 1.0f, 0.8f));
    EXPECT_TRUE(Near(child->GetWorld().GetTranslation(), cVector3(10, 5, 0)));
    // UpdateTree clears the child's dirty bits 0x30 but leaves 0x0F set.
    EXPECT_EQ(child->GetTransform().GetDirty() & 0x30u, 0u);
    EXPECT_EQ(child->GetTransform().GetDirty() & 0x0Fu, 0x0Fu);

    // A parent change alone reaches the child (forced from above).
    parent.SetLocal(Translation(20, 0, 0));
    parent.UpdateTree();
    // The child's own (0, 5, 0) composed with the parent's new (20, 0, 0) gives (20, 5, 0) without
    // touching the child.
    EXPECT_TRUE(Near(child->GetWorld().GetTranslation(), cVector3(20, 5, 0)));
}

TEST(GameObject, InTreeFlagsFollowTheParents)
{
    cGameObject root(cName("r"), nullptr);
    auto* mid = new cGameObject(cName("m"), &root);
    auto* leaf = new cGameObject(cName("l"), mid);
    root.SetVisible(false);
    root.SetEnabled(false);
    mid->SetVisible(false);
    // root is hidden and disabled and mid is hidden; the top keeps in-tree bits 0x2 and 0x8
    // whatever its own bits, while a hidden child loses 0x2 for itself and its subtree.
    root.UpdateTree();
    EXPECT_TRUE(root.HasFlags(0x2 | 0x8)) << "the top keeps both in-tree bits";
    EXPECT_FALSE(mid->GetFlags() & 0x2);
    EXPECT_TRUE(mid->GetFlags() & 0x8) << "the top counts as enabled in tree whatever its own bit";
    EXPECT_TRUE(leaf->GetFlags() & 0x1) << "own bit kept";
    EXPECT_FALSE(leaf->GetFlags() & 0x2);
    mid->SetVisible(true);
    // Once mid is visible again, a fresh UpdateTree restores 0x2 on mid and leaf even though root
    // stays hidden.
    root.UpdateTree();
    EXPECT_TRUE(mid->GetFlags() & 0x2) << "the top counts as visible in tree";
    EXPECT_TRUE(leaf->GetFlags() & 0x2);
}

TEST(GameObject, UpdateDestroysFlaggedChildrenThenUpdatesTheRest)
{
    cGameObject parent(cName("p"), nullptr);
    auto* a = new cProbeObject(cName("A"), &parent);
    auto* b = new cProbeObject(cName("B"), &parent);
    auto* c = new cProbeObject(cName("C"), &parent);
    auto* hidden = new cProbeObject(cName("H"), &parent);
    hidden->SetVisible(false);
    bool bDeleted = false;
    b->SetEventHandler(kNameOnDelete, MakeFunctionCallback<void(cGameObject*)>([&](cGameObject*) { bDeleted = true; }));
    // kDeletePending makes the parent's next Update destroy b, running its OnDelete handler and
    // removing it from the list before the others are updated.
    b->SetFlags(cGameObject::kDeletePending, true);
    parent.Update(0.1f);
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(Names(parent.GetChildren()), (std::vector<std::string>{"A", "C", "H"}));
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(c->updates, 1);
    EXPECT_EQ(hidden->updates, 0) << "hidden children are not updated";
}

TEST(GameObject, ChangedChildListStopsTheUpdateWalk)
{
    cGameObject parent(cName("p"), nullptr);
    auto* a = new cProbeObject(cName("A"), &parent);
    auto* b = new cProbeObject(cName("B"), &parent);
    // A adds a child only while there are two, so it fires once; the parent's walk ends after A,
    // and B is reached only on the second Update, when the list is unchanged.
    a->onUpdate = [&](cProbeObject*) {
        if (parent.GetChildren().size() == 2)
            new cGameObject(cName("added"), &parent);
    };
    parent.Update(0.0f);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 0) << "the walk ends after the child that changed the list";
    parent.Update(0.0f);
    EXPECT_EQ(b->updates, 1);
}

TEST(GameObject, InputWalkStopsAtConsumerAndAtListChanges)
{
    cGameObject root(cName("r"), nullptr);
    auto* a = new cProbeObject(cName("A"), &root);
    auto* b = new cProbeObject(cName("B"), &root);
    auto* c = new cProbeObject(cName("C"), &root);
    auto* disabled = new cProbeObject(cName("D"), &root);
    disabled->SetEnabled(false);

    // With the argument true, the three enabled probes get HandleInput; none consumes, so the
    // result is false, and the disabled D is not entered at all.
    EXPECT_FALSE(root.DispatchInput(true));
    EXPECT_EQ(a->inputs + b->inputs + c->inputs, 3);
    EXPECT_EQ(disabled->preInputs, 0) << "disabled children are not entered";

    // Once B returns true, the walk stops and returns true; C keeps its single input from the
    // first pass.
    b->onInput = [](cProbeObject*) { return true; };
    EXPECT_TRUE(root.DispatchInput(true));
    EXPECT_EQ(c->inputs, 1) << "C is not reached after B consumed";

    // Not inside a modal subtree: PreInput runs, HandleInput does not.
    int before = a->inputs;
    EXPECT_FALSE(root.DispatchInput(false));
    EXPECT_EQ(a->inputs, before);
    EXPECT_EQ(a->preInputs, 3);

    // Deleting a sibling during the pass ends it as consumed.
    b->onInput = nullptr;
    // A deletes C in its first PreInput of this pass and clears its own hook, so only this pass
    // changes the list; it ends there as consumed, and B stays at 2 (passes one and two).
    a->onPreInput = [&](cProbeObject*) { delete c; a->onPreInput = nullptr; };
    EXPECT_TRUE(root.DispatchInput(true));
    EXPECT_EQ(b->inputs, 2) << "B was not reached in the pass that changed the list";
}

TEST(GameObject, FindByNameMarkerPathAndNumbers)
{
    cGameObject root(cName("r"), nullptr);
    root.SetMarker(cName("mark"));
    auto* a = new cGameObject(cName("a"), &root);
    auto* a1 = new cGameObject(cName("x"), a);
    a1->SetMarker(cName("mark"));
    auto* b = new cGameObject(cName("b"), &root);
    b->SetMarker(cName("mark"));
    auto* bx = new cGameObject(cName("x"), b);
    EXPECT_EQ(root.FindChild(cName("b")), b);
    EXPECT_EQ(root.FindChildByName("nothing_here"), nullptr);
    // a1 under a and b both carry the marker; a1 wins because a's subtree is searched before b,
    // and root's own marker is not considered.
    EXPECT_EQ(root.FindByMarker(cName("mark")), a1) << "depth first, not the object itself";
    // a1 has no children, so searching from it finds nothing despite its own marker.
    EXPECT_EQ(a1->FindByMarkerName("mark"), nullptr);
    // Backslash-separated paths resolve one child level per segment; a missing segment gives null.
    EXPECT_EQ(root.FindChildByPath(cObjectPath("b\\x")), bx);
    EXPECT_EQ(root.FindChildByPath(cObjectPath("b\\y")), nullptr);
    EXPECT_EQ(root.FindChildByPath(cObjectPath("a")), a);

    for (const char* n : {"item_1", "item_2", "item_4"})
        new cGameObject(cName(n), &root);
    std::vector<cGameObject*> items;
    // Numbering starts at 1 and stops at the first missing number, so item_4 is not reached after
    // the gap at item_3.
    root.CollectNumberedChildren(items, "item_", 1);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"item_1", "item_2"}));

    new cGameObject(cName("solo_numbered_1"), &root);
    // Ensures solo_numbered_2 is not yet in the name table, so the later check shows that probing
    // for the next number does not add it.
    ASSERT_EQ(cNameTable::Instance().Find("solo_numbered_2"), 0);
    items.clear();
    root.CollectNumberedChildren(items, "solo_numbered_", 1);
    EXPECT_EQ(items.size(), 1u);
    EXPECT_EQ(cNameTable::Instance().Find("solo_numbered_2"), 0) << "a candidate is never interned";
}

TEST(GameObject, ObjectPathSplitsAtTheFirstBackslash)
{
    cObjectPath p("a\\b\\c");
    EXPECT_EQ(p.first, cName("a"));
    EXPECT_EQ(p.rest, "b\\c");
    // Tail moves the next segment into first; past the last segment, first is cName::FromId(-1),
    // the same value as a new object's marker, and rest is empty.
    cObjectPath t = p.Tail();
    EXPECT_EQ(t.first, cName("b"));
    EXPECT_EQ(t.rest, "c");
    cObjectPath end = t.Tail().Tail();
    EXPECT_EQ(end.first, cName::FromId(-1));
    EXPECT_TRUE(end.rest.empty());
}

TEST(GameObject, EventsHoldCountedHandlersAndFireWithTheObject)
{
    cGameObject o(cName("e"), nullptr);
    cGameObject* seen = nullptr;
    int calls = 0;
    auto handler = MakeFunctionCallback<void(cGameObject*)>([&](cGameObject* who) {
        seen = who;
        ++calls;
    });
    o.SetEventHandler(kNameOnClick, handler);
    // The object keeps its own reference to the handler, so the use count goes from 1 to 2, and
    // back to 1 when the slot is set to an empty HandlerPtr.
    EXPECT_EQ(handler.UseCount(), 2);
    o.FireEvent(kNameOnClick);
    EXPECT_EQ(seen, &o);
    // Firing a name with no slot calls nothing.
    o.FireEvent(cName("never_made_slot"));
    EXPECT_FALSE(o.HasEventSlot(cName("never_made_slot"))) << "firing does not create a slot";
    o.SetEventHandler(kNameOnClick, cGameObject::HandlerPtr());
    EXPECT_EQ(handler.UseCount(), 1);
    o.FireEvent(kNameOnClick);
    // The emptied slot no longer calls the handler, so calls stays at 1.
    EXPECT_EQ(calls, 1);
}

TEST(GameObject, OnDeleteSeesTheObjectWhole)
{
    cGameObject parent(cName("p"), nullptr);
    auto* child = new cGameObject(cName("dying"), &parent);
    std::string name;
    cGameObject* parentSeen = nullptr;
    child->SetEventHandler(kNameOnDelete, MakeFunctionCallback<void(cGameObject*)>([&](cGameObject* o) {
        name = o->GetName().GetString();
        parentSeen = o->GetParent();
    }));
    // OnDelete runs while the object still has its name and parent; after the delete the parent's
    // list is empty.
    delete child;
    EXPECT_EQ(name, "dying");
    EXPECT_EQ(parentSeen, &parent);
    EXPECT_TRUE(parent.GetChildren().empty());
}

TEST(GameObject, SortPropertyConversions)
{
    cGameObject o(cName("s"), nullptr);
    auto sort = o.GetProperties().Get(cName("sort"));
    struct Case
    {
        const char* text;
        int32_t expected;
    } cases[] = {{"12abc", 12}, {"abc", 0}, {"-7", -7}, {"  42", 42}};
    for (const Case& c : cases) {
        sort->SetText(c.text);
        EXPECT_EQ(o.GetSort(), c.expected) << c.text;
    }
    // Floats are truncated toward zero: 3.9 gives 3 and -3.9 gives -3.
    sort->SetFloat(3.9f);
    EXPECT_EQ(o.GetSort(), 3);
    sort->SetFloat(-3.9f);
    EXPECT_EQ(o.GetSort(), -3);
    sort->SetBool(true);
    EXPECT_EQ(o.GetSort(), -3) << "a bool write leaves sort alone";
    std::string text;
    sort->GetText(text);
    EXPECT_EQ(text, "-3");
    bool b = false;
    // Reading sort -3 as a bool gives true.
    sort->GetBool(b);
    EXPECT_TRUE(b);

    auto* child = new cGameObject(cName("c"), &o);
    // SetSort with true also sets the child's sort; the default second argument leaves the child
    // at 5.
    o.SetSort(5, true);
    EXPECT_EQ(child->GetSort(), 5);
    o.SetSort(6);
    EXPECT_EQ(child->GetSort(), 5);
}

TEST(GameObject, RenderTopAndResourceRefProperties)
{
    cGameObject o(cName("t"), nullptr);
    // render_top maps onto kRenderTop and accepts both the text "true" and bool writes.
    o.GetProperties().Get(cName("render_top"))->SetText("true");
    EXPECT_TRUE(o.GetFlags() & cGameObject::kRenderTop);
    o.GetProperties().Get(cName("render_top"))->SetBool(false);
    EXPECT_FALSE(o.GetFlags() & cGameObject::kRenderTop);

    std::string text = "unchanged";
    o.GetProperties().Get(cName("motion"))->GetText(text);
    EXPECT_EQ(text, ".") << "no getter: reads give the empty reference";

    // Parse splits at the first dot, so later dots stay in the item; with no dot the item is
    // "default". ToString joins the two parts with a dot.
    EXPECT_EQ(cResourceRef::Parse("scene.item.sub"), (cResourceRef{cName("scene"), cName("item.sub")}));
    EXPECT_EQ(cResourceRef::Parse("scene"), (cResourceRef{cName("scene"), cName("default")}));
    EXPECT_EQ((cResourceRef{cName("a"), cName("b")}).ToString(), "a.b");
}

TEST(GameObject, MotionPropertyReplacesTheAnimator)
{
    cRecordingDevice device;
    int deleted = 0;
    std::vector<cResourceRef> asked;
    // The device's motionFactory builds each animator, records the requested reference, and wires
    // a shared counter that the fake bumps when deleted.
    device.motionFactory = [&](cObjectTransform&, const cResourceRef& r) -> cMotionBase* {
        asked.push_back(r);
        auto* m = new cFakeAnimation({"move"});
        m->deleted = &deleted;
        return m;
    };
    {
        cGameObject o(cName("m"), nullptr);
        o.GetProperties().Get(cName("motion"))->SetText("motions.walk");
        ASSERT_NE(o.GetMotion(), nullptr);
        cMotionBase* first = o.GetMotion();
        EXPECT_EQ(o.GetAnimations().Count(), 1u);
        // A new motion deletes the old animator and replaces it in the animation list, which keeps
        // one entry equal to GetMotion.
        o.GetProperties().Get(cName("motion"))->SetText("motions.run");
        EXPECT_EQ(deleted, 1);
        EXPECT_NE(o.GetMotion(), first);
        EXPECT_EQ(o.GetAnimations().Count(), 1u);
        EXPECT_EQ(o.GetAnimations().At(0), o.GetMotion());
        // ResetMotionBase(false) calls the fake animator's reset once.
        o.ResetMotionBase(false);
        EXPECT_EQ(static_cast<cFakeAnimation*>(o.GetMotion())->resets, 1);
    }
    EXPECT_EQ(deleted, 2) << "the object deletes its animator";
    ASSERT_EQ(asked.size(), 2u);
    // The second request is "motions.run" parsed into (motions, run).
    EXPECT_EQ(asked[1], (cResourceRef{cName("motions"), cName("run")}));
}

TEST(GameObject, DrawableIsOwnedAndDrawnWithTheWorldMatrix)
{
    cRecordingDevice device;
    std::vector<std::string> log;
    int deleted = 0;
    {
        cGameObject o(cName("d"), nullptr);
        // Without a drawable, Render gives the device no world matrix.
        o.Render();
        EXPECT_TRUE(device.worlds.empty()) << "nothing to draw";
        auto* first = new cFakeDrawable(&log, "one", &deleted);
        o.SetDrawable(first);
        o.SetDrawable(first);
        EXPECT_EQ(deleted, 0) << "setting the same drawable keeps it";
        // Setting a different drawable deletes the previous one.
        o.SetDrawable(new cFakeDrawable(&log, "two", &deleted));
        EXPECT_EQ(deleted, 1);
        o.SetLocal(Translation(1, 2, 3));
        o.UpdateTree();
        // Render hands the device the world matrix computed by UpdateTree, here with translation
        // (1, 2, 3), and draws drawable two.
        o.Render();
        ASSERT_EQ(device.worlds.size(), 1u);
        EXPECT_TRUE(Near(device.worlds[0].GetTranslation(), cVector3(1, 2, 3)));
        EXPECT_EQ(log, (std::vector<std::string>{"draw two"}));
    }
    // Leaving the scope deletes drawable two, bringing the count to 2.
    EXPECT_EQ(deleted, 2);
}

namespace {
// Points the walk's context at its own camera and leaves it so.
class cCameraLike : public cGameObject
{
public:
    using cGameObject::cGameObject;
    // The context this object installs: camera 7, with lights copied from the incoming context on
    // each walk.
    cRenderContext own{FakeCamera(7), nullptr, false};
    // The caller's pointer is replaced and not restored, so the camera also applies to siblings
    // visited after this object.
    void CollectRender(RenderList& list, cRenderContext*& context) override
    {
        own.lights = context->lights;
        context = &own;
        cGameObject::CollectRender(list, context);
    }
};

// Gives its subtree its own light set and restores the caller's context.
class cLightsLike : public cGameObject
{
public:
    using cGameObject::cGameObject;
    cRenderContext own;
    void CollectRender(RenderList& list, cRenderContext*& context) override
    {
        // Saving and restoring the pointer keeps the three-light set inside this subtree.
        cRenderContext* saved = context;
        own = *context;
        own.lights = FakeLights(3);
        context = &own;
        cGameObject::CollectRender(list, context);
        context = saved;
    }
};
} // namespace

TEST(GameObject, CollectionContextsFlowThroughTheWalk)
{
    cRecordingDevice device; // the fake cameras have no frustum
    cGameObject root(cName("r"), nullptr);
    auto* camera = new cCameraLike(cName("C"), &root);
    auto* p1 = new cGameObject(cName("P1"), &root);
    auto* lights = new cLightsLike(cName("L"), &root);
    auto* lit = new cGameObject(cName("lit"), lights);
    auto* p2 = new cGameObject(cName("P2"), &root);
    auto* hidden = new cGameObject(cName("H"), &root);
    auto* always = new cGameObject(cName("A"), &root);
    // P1, lit, P2 and H get drawables; A gets none but kAlwaysRender, and H is hidden.
    for (cGameObject* o : {p1, lit, p2, hidden})
        o->SetDrawable(new cFakeDrawable());
    always->SetFlags(cGameObject::kAlwaysRender, true);
    hidden->SetVisible(false);

    cRenderContext start;
    cRenderContext* context = &start;
    cGameObject::RenderList list;
    root.CollectRender(list, context);
    // Four entries result, P1, lit, P2 and A: the camera object has no drawable and H is hidden.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].second, p1);
    EXPECT_EQ(list[0].first->camera, FakeCamera(7)) << "a later sibling of the camera uses its camera";
    EXPECT_EQ(list[1].second, lit);
    EXPECT_EQ(list[1].first->lights, FakeLights(3));
    EXPECT_EQ(list[1].first->camera, FakeCamera(7));
    EXPECT_EQ(list[2].second, p2);
    EXPECT_EQ(list[2].first->lights, nullptr) << "the light set stays inside its subtree";
    EXPECT_EQ(list[3].second, always);
    // The walk returns with the camera's context still installed, because cCameraLike never
    // restores it.
    EXPECT_EQ(context, &camera->own);
}

TEST(GameObject, CollectionSkipsBoxesOutsideTheFrustum)
{
    cRecordingDevice device;
    cFrustum frustum; // accepts x <= 0 only
    // Every plane but the first is set to {0, 0, 0, 1} and the first to {-1, 0, 0, 0}; the device
    // returns this frustum for camera 1.
    for (cPlane& p : frustum.planes)
        p = cPlane{0, 0, 0, 1};
    frustum.planes[0] = cPlane{-1, 0, 0, 0};
    device.frusta[FakeCamera(1)] = frustum;

    cGameObject root(cName("r"), nullptr);
    auto* inside = new cGameObject(cName("in"), &root);
    auto* outside = new cGameObject(cName("out"), &root);
    for (cGameObject* o : {inside, outside}) {
        o->SetDrawable(new cFakeDrawable());
        cBox box({-1, -1, -1}, {1, 1, 1});
        o->GetTransform().GetBounds().SetLocalBox(box);
    }
    // Unit boxes placed at x = -5 and x = 5; the one at 5 lies outside and is left out of the
    // list.
    inside->SetLocal(Translation(-5, 0, 0));
    outside->SetLocal(Translation(5, 0, 0));
    root.UpdateTree();
    cRenderContext start{FakeCamera(1), nullptr, false};
    cRenderContext* context = &start;
    cGameObject::RenderList list;
    root.CollectRender(list, context);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].second, inside);
}

TEST_F(SceneTest, DestroyingAModalObjectLeavesTheStack)
{
    auto* o = new cGameObject(cName("modal"), &Scene().GetRoot());
    o->SetModal(true);
    EXPECT_EQ(Scene().TopModal(), o);
    EXPECT_TRUE(o->GetFlags() & cGameObject::kModal);
    // Deleting a modal object takes it off the scene's modal stack, leaving no top.
    delete o;
    EXPECT_EQ(Scene().TopModal(), nullptr);
}

TEST(GameObject, LowQualityIsOneProcessWideFlag)
{
    EXPECT_FALSE(cGameObject::IsLowQuality());
    cGameObject::SetLowQuality(true);
    EXPECT_TRUE(cGameObject::IsLowQuality());
    // Reset so the process-wide flag is false again for later tests.
    cGameObject::SetLowQuality(false);
}

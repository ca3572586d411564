/*
 * Checks the type-name getters, how an object's TypeName and marker searches use them, and that
 * loading a description creates a child only when the scene's creator table holds a creator for
 * its type that returns an object. The creator table is saved first and restored at the end, so
 * the entries this test registers are gone afterwards.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ObjectTypeNames.h"
#include "SceneTestUtil.h"
#include "cObjectDesc.h"

namespace {

// Reports the text type name without being a text class, so type checks that go by name accept it.
class cTextLike : public cGameObject
{
public:
    using cGameObject::cGameObject;
    const cName& TypeName() const override { return TypeNameText(); }
};

cGameObject* CreateInventoryCell(const cName& name, cGameObject* parent)
{
    return new cGameObject(name, parent);
}

// Stands in for a registered creator that returns no object.
cGameObject* CreateNothing(const cName&, cGameObject*)
{
    return nullptr;
}

// Fills in only the type and the name, so the loader sees a bare child record.
cObjectDesc Record(const char* type, const char* name)
{
    cObjectDesc d;
    d.type = cName(type);
    d.name = cName(name);
    return d;
}

} // namespace

TEST(ObjectTypes, GettersShareOneInternedIdPerType)
{
    struct Row
    {
        const cName& (*getter)();
        const char* text;
    } rows[] = {{TypeNameObject, "object"},          {TypeNameButton, "button"},
                {TypeNameButtonText, "button_text"}, {TypeNameButtonCheck, "button_check"},
                {TypeNameButtonAnim, "button_anim"}, {TypeNameButtonMenu, "button_menu"},
                {TypeNameButtonRadio, "button_radio"}, {TypeNameGeometry, "geometry"},
                {TypeNameCamera, "camera"},          {TypeNameEditBox, "editbox"},
                {TypeNameRotation, "rotation"},      {TypeNameParticles, "particles"},
                {TypeNameSlider, "slider"},          {TypeNameText, "text"},
                {TypeNameClipRect, "clip_rect"},     {TypeNameEControl, "econtrol"},
                {TypeNameZoomer, "zoomer"},          {TypeNameFrame, "frame"},
                {TypeNameLight, "light"},            {TypeNameLightManager, "light_manager"},
                {TypeNameScroller, "scroller"},      {TypeNameScrollController, "scroll_controller"},
                {TypeNameScrollBar, "scroll_bar"},   {TypeNameScrollButton, "scroll_button"},
                {TypeNameAnimObject, "anim_object"}, {TypeNameMoviePlayer, "movie_player"},
                {TypeNameInventory, "inventory"},    {TypeNameDiaryButton, "diary_button"},
                {TypeNameResourceScene, "resource_scene"}, {TypeNameAnimTexture, "anim_texture"}};
    for (const Row& row : rows) {
        // Every call returns the same reference, and that reference compares equal to a fresh
        // cName made from the row's text.
        EXPECT_EQ(&row.getter(), &row.getter()) << row.text;
        EXPECT_EQ(row.getter(), cName(row.text)) << row.text;
    }
}

TEST(ObjectTypes, TypeNameAnswersTheClassRow)
{
    cGameObject plain(cName("p"), nullptr);
    cTextLike text(cName("t"), nullptr);
    EXPECT_EQ(plain.TypeName(), cName("object"));
    EXPECT_EQ(text.TypeName(), cName("text"));
}

TEST(ObjectTypes, TypeCheckByMarkerRejectsOtherClasses)
{
    cGameObject player(cName("player"), nullptr);
    auto* plain = new cGameObject(cName("s1"), &player);
    plain->SetMarker(cName("subtitle"));
    // A marker match alone is not enough: the object's TypeName must also be text.
    EXPECT_EQ(player.FindByMarkerOfType(cName("subtitle"), TypeNameText()), nullptr)
        << "a plain object is not taken as the subtitle";
    // Deleting the plain object first leaves the text-like object as the only holder of the
    // marker.
    delete plain;
    auto* text = new cTextLike(cName("s2"), &player);
    text->SetMarker(cName("subtitle"));
    EXPECT_EQ(player.FindByMarkerOfType(cName("subtitle"), TypeNameText()), text);
}

TEST_F(SceneTest, GameTypesCreateOnlyOnceRegistered)
{
    LogCapture log;
    cGameScene& scene = Scene();
    cGameScene::CreatorTable saved = scene.GetCreators();
    cObjectDesc root;
    root.children.push_back(Record("inventory", "cell"));

    cGameObject before(cName("before"), nullptr);
    before.LoadFromDesc(root);
    EXPECT_TRUE(before.GetChildren().empty());
    // Both the "Not found creator" line and the line with this prefix are logged once for the
    // missing type.
    EXPECT_EQ(log.Count("Not found creator : inventory \n"), 1);
    EXPECT_EQ(log.Count("cGameObject(226):"), 1);

    scene.GetCreators()[TypeNameInventory()] = &CreateInventoryCell;
    cGameObject after(cName("after"), nullptr);
    after.LoadFromDesc(root);
    ASSERT_EQ(after.GetChildren().size(), 1u);
    EXPECT_EQ(after.GetChildren()[0]->GetName(), cName("cell"));

    // A creator that makes nothing counts as missing.
    scene.GetCreators()[TypeNameInventory()] = &CreateNothing;
    cGameObject none(cName("none"), nullptr);
    none.LoadFromDesc(root);
    EXPECT_TRUE(none.GetChildren().empty());
    // The log count is cumulative, so the null creator adds the second "Not found creator" line.
    EXPECT_EQ(log.Count("Not found creator : inventory \n"), 2);
    scene.GetCreators() = saved;
}

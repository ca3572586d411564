/*
 * Tests of a text object's material. Each test builds a label through its string properties (box
 * model, font id, text), then checks the text mesh's layout flags, quad count or extents, or draws
 * frames through the rig and reads pixels or the texture-factor render state. The fixture mounts a
 * block font and a 64 x 16 box model, and binds font id 0 to that font before each test.
 */
#include <gtest/gtest.h>

#include "SceneDrawRig.h"
#include "cDirectGraphicsText.h"
#include "cTextManager.h"
#include "cTextMaterial.h"
#include "cTextObject.h"

namespace {

// The block font "tm_font" (4-pixel squares) as font id 0 and a 64 x 16
// text box model.
SceneDescFixture TextScene()
{
    SceneDescFixture f;
    f.sceneName = "text_scene";
    f.AddBlockFont("tm_font", 4);
    f.AddSolidTexture("tm_white", 0xFFFFFFFF);
    SceneDescFixture::AddQuadModel(f.GScene("tm_boxes"), "box", 0, 0, 64, 16, "tm_white");
    return f;
}

struct TextTest : SceneTest
{
    SceneDrawRig rig{64, 32};
    void SetUp() override
    {
        rig.MountFolder(TextScene(), "texts");
        // Font id 0, which every label sets through its font_id property, is bound to the block
        // font once the folder is mounted.
        cDirectGraphicsText::Instance()->GetRender().SetFont(0, cName("tm_font"));
    }
    cTextObject* Text(const char* text, bool box = true)
    {
        auto* t = new cTextObject(cName("label"), cGameScene::Instance()->GetCamera());
        if (box)
            Set(t, "model", "tm_boxes.box");
        Set(t, "font_id", "0");
        Set(t, "text", text);
        // The tree is updated once after the first properties are set; the tests read later
        // property changes back from the mesh without another update.
        t->UpdateTree(true, true);
        return t;
    }
    static void Set(cGameObject* o, const char* property, const std::string& value)
    {
        SetPropertyString(o->GetProperties().Get(cName(property)), value);
    }
    // Counts the quad buffer's vertices. Here each drawn glyph adds 4, so "AB" gives 8.
    static uint32_t Vertices(cTextObject* t) { return t->GetMaterial()->GetMesh().GetQuads().GetCount(); }
    static size_t Lit(const std::vector<uint32_t>& frame)
    {
        size_t n = 0;
        for (uint32_t p : frame)
            n += (p & 0xFFFFFF) != 0;
        return n;
    }
};

TEST_F(TextTest, AlignmentLettersChooseTheLayoutFlags)
{
    struct Case
    {
        const char* letters;
        uint32_t flags;
    };
    // Each string is matched as a whole. An empty string clears the flags, and the trailing "q" in
    // "ctq" leaves the flags of "ct".
    const Case cases[] = {{"ct", cTextMesh::kCentre | cTextMesh::kTop},
                          {"r", cTextMesh::kRight},
                          {"xc", cTextMesh::kMiddle},
                          {"ab", cTextMesh::kJustify},
                          {"", 0},
                          {"ctq", cTextMesh::kCentre | cTextMesh::kTop}};
    cTextObject* t = Text("AB");
    for (const Case& c : cases) {
        Set(t, "alignment", c.letters);
        EXPECT_EQ(t->GetMaterial()->GetMesh().GetFlags(), c.flags) << c.letters;
    }
    // Filter names are told apart by case: "Linear" adds kPointFilter next to the alignment, while
    // "linear" leaves only kCentre. The alignment set before is kept.
    Set(t, "filter", "Linear");
    Set(t, "alignment", "c");
    EXPECT_EQ(t->GetMaterial()->GetMesh().GetFlags(), uint32_t(cTextMesh::kCentre | cTextMesh::kPointFilter));
    Set(t, "filter", "linear");
    EXPECT_EQ(t->GetMaterial()->GetMesh().GetFlags(), uint32_t(cTextMesh::kCentre));
}

TEST_F(TextTest, DrawColourIsTheMinimumOfTextAndWorldColour)
{
    struct Case
    {
        const char* textColor;
        float worldAlpha;
        uint32_t factor; // packed by truncation
    };
    // The factor takes each channel's minimum and truncates it to a byte. With alpha min(0.3, 0.5)
    // = 0.3, 76.5 gives 0x4C. With min(1, 0.5) = 0.5, or blue 0.5, 127.5 gives 0x7F.
    const Case cases[] = {{"1 1 1 1", 0.5f, 0x7FFFFFFF}, {"1 1 1 0.3", 0.5f, 0x4CFFFFFF}, {"0 1 0.5 1", 1.0f, 0xFF00FF7F}};
    cTextObject* t = Text("AB");
    for (const Case& c : cases) {
        Set(t, "text_color", c.textColor);
        t->SetColor({1, 1, 1, c.worldAlpha});
        rig.Frame();
        EXPECT_EQ(rig.RenderState(plat::GFXRS_TEXTUREFACTOR), c.factor) << c.textColor;
    }
    std::string text;
    // Read back, the property holds the last colour set, each channel printed with six decimals.
    t->GetProperties().Get(cName("text_color"))->GetText(text);
    EXPECT_EQ(text, "0.000000 1.000000 0.500000 1.000000");
}

TEST_F(TextTest, EmptyTextDrawsNothing)
{
    cTextObject* t = Text("AB");
    EXPECT_EQ(Vertices(t), 8u);
    EXPECT_GT(Lit(rig.Frame()), 0u);
    Set(t, "text", "");
    EXPECT_EQ(Vertices(t), 0u);
    EXPECT_EQ(Lit(rig.Frame()), 0u);
    // A missing text key shows the empty default text.
    Set(t, "text", "AB");
    // Set after the text, the unknown key takes over from the text property.
    Set(t, "text_id", "no\\such\\key");
    EXPECT_EQ(Vertices(t), 0u);
}

TEST_F(TextTest, TextKeyShowsTheLocalisedText)
{
    cTextManager::Instance()->Load({{cName("tm"), cName("labels"), cName("hello"), u"A\u00C9B"}});
    cTextObject* t = Text("");
    // The key is the three names loaded above joined by backslashes. It replaces the empty text
    // the label was made with.
    Set(t, "text_id", "tm\\labels\\hello");
    EXPECT_EQ(t->GetMaterial()->GetText(), u"A\u00C9B");
    EXPECT_EQ(Vertices(t), 8u); // the block font has no glyph for the accent
}

TEST_F(TextTest, TextIsLaidOutAgainAfterADeviceReset)
{
    cTextObject* t = Text("AB");
    cVertexBuffer& quads = t->GetMaterial()->GetMesh().GetQuads();
    const std::vector<uint32_t> before = rig.Frame();
    // With kContentsLost set on the quad buffer, the next frame must lay the text out again: the
    // flag is cleared and the pixels match the earlier frame.
    quads.SetFlags(cVertexBuffer::kContentsLost, true);
    const std::vector<uint32_t> after = rig.Frame();
    EXPECT_FALSE(quads.GetFlags() & cVertexBuffer::kContentsLost);
    EXPECT_EQ(after, before);
}

TEST_F(TextTest, EmptyBoxLaysOutIntoNothingWide)
{
    // No box: the layout width is 0, so every word stands on its own line.
    cTextObject* t = Text("A B", false);
    // The space adds no quad, so the two letters give 8 vertices.
    EXPECT_EQ(Vertices(t), 8u);
    const cBox& extents = t->GetMaterial()->GetMesh().GetExtents();
    // One line of the 4-pixel font ends at y = -4, so a lower minimum means a second line.
    EXPECT_LT(extents.min.y, -4.0f); // two lines
    rig.Frame();
}

TEST_F(TextTest, BoxChangesRewrapOnlyWhenTheTextIsSetAgain)
{
    cTextObject* t = Text("AB CD");
    const float oneLine = t->GetMaterial()->GetMesh().GetExtents().min.y;
    // Narrowed to 8 wide, the box has room for only one two-letter word per line. The mesh keeps
    // its one-line layout until the text is set again.
    t->GetTransform().GetBounds().SetLocalBox(cBox({0, 0, 0}, {8, 16, 0}));
    EXPECT_EQ(t->GetMaterial()->GetMesh().GetExtents().min.y, oneLine);
    Set(t, "text", "AB CD");
    EXPECT_LT(t->GetMaterial()->GetMesh().GetExtents().min.y, oneLine);
}

} // namespace

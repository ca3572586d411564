#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GfxDevice.h"
#include "GfxHeadlessPresenter.h"
#include "GoldenImage.h"
#include "LogCapture.h"
#include "PlatHeadlessWindow.h"
#include "ScopedCurrentFolder.h"
#include "TempFolder.h"
#include "cCursor.h"
#include "cDirectGraphics.h"
#include "cDrawable.h"
#include "cGameScene.h"
#include "cWin32Data.h"
#include "cWin32Input.h"
#include "game/cGame.h"

namespace CursorFrameTests {

namespace {

// A flat rectangle of one colour from (0, 0) to (width, -height) in the
// object's space (down the screen), drawn with the object's world matrix:
// a stand-in for a picture. Its object gets the box, so the view keeps it.
class cRectDrawable : public cDrawable
{
public:
    cRectDrawable(float width, float height, uint32_t colour) : mWidth(width), mHeight(height), mColour(colour) {}
    void Draw() override
    {
        struct Vertex
        {
            float x, y, z;
            uint32_t colour;
        };
        const Vertex quad[4] = {{0, 0, 0, mColour}, {mWidth, 0, 0, mColour}, {0, -mHeight, 0, mColour},
                                {mWidth, -mHeight, 0, mColour}};
        plat::GfxDevice* device = cDirectGraphics::GetDevice();
        device->SetTexture(0, nullptr);
        device->SetRenderState(plat::GFXRS_CULLMODE, plat::GFXCULL_NONE);
        device->SetRenderState(plat::GFXRS_LIGHTING, 0);
        device->SetTextureStageState(0, plat::GFXTSS_COLOROP, plat::GFXTOP_SELECTARG1);
        device->SetTextureStageState(0, plat::GFXTSS_COLORARG1, plat::GFXTA_DIFFUSE);
        device->SetTextureStageState(0, plat::GFXTSS_ALPHAOP, plat::GFXTOP_SELECTARG1);
        device->SetTextureStageState(0, plat::GFXTSS_ALPHAARG1, plat::GFXTA_DIFFUSE);
        device->SetFVF(plat::GFXFVF_XYZ | plat::GFXFVF_DIFFUSE);
        device->DrawPrimitiveUP(plat::GFXPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
    }

private:
    float mWidth, mHeight;
    uint32_t mColour;
};

const char* kConfig = R"(<config>
  <cursors scene="cursors"><cursor name="cursor" animation="idle"/></cursors>
  <title name="Cursor frame"/>
</config>)";

// The cursor object sits far off in the description: loading clears that.
const char* kCursorScene = R"(<r><resource name="cursors" type="resource_scene">
  <object name="cursor" local="1 0 0 0 1 0 0 0 1 600 100 0"/>
</resource></r>)";

void Show(cGameObject* object, float width, float height, uint32_t colour)
{
    object->SetDrawable(new cRectDrawable(width, height, colour));
    object->GetTransform().GetBounds().SetLocalBox(cBox(cVector3(0, -height, 0), cVector3(width, 0, 0)));
}

} // namespace

TEST(CursorFrame, SoftwareCursorDrawsAtTheMouseAboveEverything)
{
    LogCapture log;
    TempFolder folder;
    folder.Write("game_pack/config.xml", kConfig);
    folder.Write("game_pack/cursors.resource", kCursorScene);
    ScopedCurrentFolder cwd(folder.Path());

    // The services in the entry's order, on a headless window.
    auto headless = std::make_unique<plat::HeadlessWindow>();
    plat::HeadlessWindow* window = headless.get();
    window->SetScreen({0, 0, 1920, 1080}, {0, 0, 1920, 1040}); // room for a 1024 x 768 window
    cWin32Data* data = cWin32Data::Instance();
    data->SetWindowBackend(std::move(headless));
    ASSERT_TRUE(data->Create(cStartupInfo{}, "CursorFrameWindow", false));
    cCursor::Instance()->SetSystemMode(false);
    cDirectGraphics* graphics = cDirectGraphics::Instance();
    ASSERT_TRUE(graphics->Init({1024, 768, 32, false, false}, 0, 0, 1024, 768, 0, 0));
    graphics->SetDepthTest(false);
    cWin32Input::Instance()->Init();
    cGameScene* scene = cGameScene::Instance();
    cCursor::Instance()->Show(true);
    cGame game;
    cCursor::Instance()->SetCursor(cName("cursor"));

    // A backdrop, and a panel with a high "sort" right where the mouse is:
    // the cursor still draws over both.
    auto* backdrop = new cGameObject(cName("backdrop"), scene->GetCamera());
    Show(backdrop, 1024, 768, 0xFF203040u);
    cMatrix4 top;
    top.SetTranslation(cVector3(0, 767.5f, 0));
    backdrop->SetLocal(top);
    auto* panel = new cGameObject(cName("panel"), scene->GetCamera());
    Show(panel, 40, 40, 0xFFC03020u);
    panel->SetSort(900);
    cMatrix4 near;
    near.SetTranslation(cVector3(280, 767.5f - 180, 0));
    panel->SetLocal(near);
    cGameObject* arrow = const_cast<cGameObject*>(cCursor::Instance()->GetCurrent()->object);
    ASSERT_NE(arrow, nullptr);
    Show(arrow, 12, 16, 0xFFF0F0F0u);

    window->SetCursorPosition(300, 200);
    game.Update(1.0f / 60.0f);
    game.Render();

    auto* presenter = dynamic_cast<plat::GfxHeadlessPresenter*>(graphics->GetPresenter());
    ASSERT_NE(presenter, nullptr);
    ASSERT_EQ(presenter->Width(), 1024u);
    std::vector<uint32_t> frame = presenter->LastFrame();
    // The 64 x 64 pixels around the mouse: the cursor's corner at (300, 200).
    std::vector<uint32_t> around;
    for (uint32_t y = 168; y < 232; ++y)
        for (uint32_t x = 268; x < 332; ++x)
            around.push_back(frame[y * 1024 + x]);
    EXPECT_TRUE(GoldenImage::Matches("game_sources/tests/golden", "software_cursor", around.data(), 64, 64, 0));
    EXPECT_EQ(presenter->Pixel(300 + 6, 200 + 8), 0xFFF0F0F0u);

    // In system mode the object goes and the frame shows what is under it.
    cCursor::Instance()->SetSystemMode(true);
    game.Update(1.0f / 60.0f);
    game.Render();
    EXPECT_EQ(presenter->Pixel(300 + 6, 200 + 8), 0xFFC03020u);
}

} // namespace CursorFrameTests

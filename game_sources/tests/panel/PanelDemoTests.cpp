/*
 * Renders the demo's panel content from its game and language packs and compares a half-size frame
 * with a stored golden image, then checks that the found-items window sends its item into the
 * strip and reports "on_items_acquired". Texts and the main font are loaded before any widget is
 * built, and the inventory-cell creator is registered so the panel's scene can build cells of that
 * type.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game_scene/tests/WidgetRig.h"
#include "support/FakeGame.h"
#include "GoldenImage.h"
#include "cDirectGraphicsText.h"
#include "cTextManager.h"
#include "cTextsResource.h"
#include "panel/cDialogManager.h"
#include "panel/cFoundItemsWindow.h"
#include "panel/cGamePanel.h"
#include "panel/cInventoryCell.h"
#include "search/cPanelSearch.h"
#include "state/cPlayerState.h"

namespace PanelDemoTests {

namespace {

// Uses ENGINE_TEST_SOURCE_DIR when it is set, else the current directory.
std::string DemoFolder()
{
    const char* source = std::getenv("ENGINE_TEST_SOURCE_DIR");
    return std::string(source ? source : ".") + "/demo";
}

} // namespace

// The demo's panel content: the strip with three items (the coin counting
// "3/5"), the found-items window holding the lamp, and the speaker window
// with the first phrase of "demo"/"intro". Tolerance 2 per channel for the
// text's blending.
TEST(PanelDemo, PanelInventoryFoundItemsAndSpeakerWindow)
{
    WidgetRig rig(1024, 768);
    rig.Mount(DemoFolder() + "/game_pack");
    rig.Mount(DemoFolder() + "/lang_pack");
    cResourcePtr<cTextsResource> texts;
    SetTextsResourceByName(texts, "texts");
    ASSERT_TRUE(texts);
    cTextManager::Instance()->Load(texts->GetRecords());
    cDirectGraphicsText::Instance()->GetRender().SetFont(1, cName("font_main"));
    cGameScene::Instance()->GetCreators()[cInventoryCell::TypeNameStatic()] = &cInventoryCell::Create;

    cPlayerState state;
    state.Activate();
    state.inventory = {{"key", 1}, {"coin", 3}};
    state.itemCounts["coin"] = 5;
    state.dialogQueue = {{"demo", "intro"}};
    FakeGamePlay play;
    std::vector<std::string>& events = play.events;
    FakePanelGame game;
    game.search = &PanelSearchPort();
    {
        cGamePanel panel(cName("games_panel"), cGameScene::Instance()->GetCamera(), {play, game});
        panel.Show();
        // The demo panel has seven cells in total, free and used.
        ASSERT_EQ(panel.GetInventoryBar().GetFreeCells().size() + panel.GetInventoryBar().GetUsedCells().size(), 7u);
        auto* found = new cFoundItemsWindow(cName("item_found"), cGameScene::Instance()->GetCamera());
        found->AddItem("lamp");
        found->Show();
        cDialogManager dialogues(play);
        // Eight 0.1 s steps, 0.8 s, let the panel, the found window and the speaker window finish
        // appearing and the first phrase show.
        for (int i = 0; i < 8; ++i) {
            rig.Idle(0.1f);
            dialogues.Step(0.1f);
        }
        EXPECT_TRUE(panel.GetInventoryBar().Contains("coin", 3));
        EXPECT_EQ(dialogues.GetOpenWindows().size(), 1u);
        EXPECT_TRUE(dialogues.IsBlocking()) << "the demo's speaker window is locked";

        std::vector<uint32_t> frame = rig.Frame();
        ASSERT_EQ(frame.size(), size_t(1024) * 768);
        // The 1024x768 frame is halved to 512x384 before it is compared with "demo_panel".
        EXPECT_TRUE(GoldenImage::Matches("game_sources/tests/golden", "demo_panel", GoldenImage::HalfSize(frame, 1024, 768).data(),
                                         512, 384, 2));

        // OK sends the lamp into the strip.
        found->FlyToInventory();
        // 0.6 s lets the lamp's flight end and the strip take it.
        for (int i = 0; i < 6; ++i)
            rig.Idle(0.1f);
        EXPECT_TRUE(panel.GetInventoryBar().Contains("lamp", 1));
        EXPECT_EQ(events, std::vector<std::string>{"on_items_acquired"});
        dialogues.Stop();
        rig.Idle();
    }
    // Empty text records are loaded so later tests do not see the demo's texts.
    cTextManager::Instance()->Load({});
}

} // namespace PanelDemoTests

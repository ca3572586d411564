/*
 * Renders the demo's panel through a widget rig mounted on the demo's game and language packs,
 * then checks the inventory strip, the found-items window and the dialogue state. It compares a
 * half-size frame with a golden image, then sends the lamp into the strip. The text manager and
 * the panel link are process-wide, so the test sets them up and resets them at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "../../game_scene/tests/WidgetRig.h"
#include "GoldenImage.h"
#include "cDialogManager.h"
#include "cDirectGraphicsText.h"
#include "cFoundItemsWindow.h"
#include "cGamePanel.h"
#include "cInventoryCell.h"
#include "cPanelGameLink.h"
#include "cPlayerState.h"
#include "cTextManager.h"
#include "cTextsResource.h"

namespace {

std::string DemoFolder()
{
    // With ENGINE_TEST_SOURCE_DIR unset the demo is looked for under the current folder, as
    // "./demo".
    const char* source = std::getenv("ENGINE_TEST_SOURCE_DIR");
    return std::string(source ? source : ".") + "/demo";
}

// The frame at half size (2 x 2 box average) so the golden stays small.
std::vector<uint32_t> Half(const std::vector<uint32_t>& frame, uint32_t width, uint32_t height)
{
    // Integer division drops an odd last row or column; 1024 x 768 becomes 512 x 384.
    std::vector<uint32_t> half(size_t(width / 2) * (height / 2));
    for (uint32_t y = 0; y < height / 2; ++y)
        for (uint32_t x = 0; x < width / 2; ++x) {
            uint32_t pixel = 0;
            // Each of the four 8-bit channels is averaged on its own, so one channel's sum never
            // carries into the next.
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (uint32_t dy = 0; dy < 2; ++dy)
                    for (uint32_t dx = 0; dx < 2; ++dx)
                        sum += (frame[size_t(2 * y + dy) * width + 2 * x + dx] >> shift) & 0xFF;
                // Adding 2 rounds to the nearest value: a sum of 5 gives 1 and a sum of 6 gives 2,
                // and the largest sum, 1020, still gives 255.
                pixel |= ((sum + 2) / 4) << shift;
            }
            half[size_t(y) * (width / 2) + x] = pixel;
        }
    return half;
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
    // Lets the scene build inventory cells from their type name.
    cGameScene::Instance()->GetCreators()[cInventoryCell::TypeNameStatic()] = &cInventoryCell::Create;

    cPlayerState state;
    state.Activate();
    state.inventory = {{"key", 1}, {"coin", 3}};
    // The total the coin's count is measured against, alongside the 3 held.
    state.itemCounts["coin"] = 5;
    state.dialogQueue = {{"demo", "intro"}};
    std::vector<std::string> events;
    // The handler captures the local `events` by reference, which is why the link is reset before
    // the test returns.
    PanelGameLink().fireEvent = [&](const std::string& e) { events.push_back(e); };
    {
        cGamePanel panel(cName("games_panel"), cGameScene::Instance()->GetCamera());
        panel.Show();
        // Free and used cells together make the strip's seven cells.
        ASSERT_EQ(panel.GetInventoryBar().GetFreeCells().size() + panel.GetInventoryBar().GetUsedCells().size(), 7u);
        auto* found = new cFoundItemsWindow(cName("item_found"), cGameScene::Instance()->GetCamera());
        found->AddItem("lamp");
        found->Show();
        cDialogManager dialogues;
        // Rig and dialogue manager advance in step, eight times 0.1 s.
        for (int i = 0; i < 8; ++i) {
            rig.Idle(0.1f);
            dialogues.Step(0.1f);
        }
        EXPECT_TRUE(panel.GetInventoryBar().Contains("coin", 3));
        EXPECT_EQ(dialogues.GetOpenWindows().size(), 1u);
        EXPECT_TRUE(dialogues.IsBlocking()) << "the demo's speaker window is locked";

        std::vector<uint32_t> frame = rig.Frame();
        ASSERT_EQ(frame.size(), size_t(1024) * 768);
        EXPECT_TRUE(GoldenImage::Matches("game_sources/tests/golden", "demo_panel", Half(frame, 1024, 768).data(),
                                         512, 384, 2));

        // OK sends the lamp into the strip.
        found->FlyToInventory();
        // Six more 0.1 s steps give the lamp time to fly into the strip.
        for (int i = 0; i < 6; ++i)
            rig.Idle(0.1f);
        EXPECT_TRUE(panel.GetInventoryBar().Contains("lamp", 1));
        EXPECT_EQ(events, std::vector<std::string>{"on_items_acquired"});
        dialogues.Stop();
        rig.Idle();
    }
    // Without this reset, a later event would call a handler whose captured vector no longer
    // exists.
    PanelGameLink() = cPanelGameLink{};
    cTextManager::Instance()->Load({});
}

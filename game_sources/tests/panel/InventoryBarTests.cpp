/*
 * Tests of cInventoryBar through the panel test rig: cells register with fixed places, item counts
 * fade cells in and out and mirror the saved inventory, scrolling pages through more items than
 * are visible, and clicking holds or drops an item. Rebuild brings the strip back in line with the
 * saved inventory, and counts are clamped at cPlayerState::kMaxCount. Rig runs of 0.6 s are used
 * throughout to let fades and slides finish before the next check.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/PanelTestRig.h"
#include "StringUtils.h"
#include "cTextMaterial.h"
#include "cTextObject.h"

namespace InventoryBarTests {

using namespace panel_test;

namespace {

float X(cGameObject* o)
{
    return o->GetTransform().GetLocal().GetTranslation().x;
}

// Gives "?" when the cell has no counter object, so a missing counter fails the comparison.
std::string CounterText(cInventoryCell* cell)
{
    auto* text = static_cast<cTextObject*>(cell->GetCounter());
    return text ? Utf16ToUtf8(text->GetMaterial()->GetText()) : "?";
}

// The visible count is static and shared by all bars, so this guard sets it for one test and puts
// back 7 when it goes out of scope.
struct VisibleCells
{
    explicit VisibleCells(int32_t count) { cInventoryBar::SetVisibleCount(count); }
    ~VisibleCells() { cInventoryBar::SetVisibleCount(7); }
};

} // namespace

TEST(InventoryBar, CellsRegisterAndRecordTheirPlaces)
{
    PanelRig rig(4);
    EXPECT_EQ(rig.Bar().GetFreeCells().size(), 4u);
    ASSERT_EQ(rig.Bar().GetHomePositions().size(), 4u);
    // Cells sit 40 units apart.
    EXPECT_FLOAT_EQ(rig.Bar().GetHomePositions()[1].x - rig.Bar().GetHomePositions()[0].x, 40.0f);
    EXPECT_EQ(rig.Cell(0)->TypeName(), cName("inventory"));
    EXPECT_FALSE(rig.Cell(0)->GetCounter()->IsVisible());
}

TEST(InventoryBar, CountsFadeInAndTheLastOnesFreeTheCell)
{
    PanelRig rig(4);
    // The needed count of 5 is what the counter shows after the slash.
    rig.state.itemCounts["key"] = 5;
    rig.Bar().AddOrUpdate("key", 3);
    rig.Bar().AddOrUpdate("coin", 1);
    ASSERT_EQ(rig.Bar().GetUsedCells().size(), 2u);
    cInventoryCell* key = rig.Bar().GetUsedCells()[0];
    cInventoryCell* coin = rig.Bar().GetUsedCells()[1];
    EXPECT_EQ(key->GetItem(), "key");
    // The first used cell sits at 20 and the next 40 units further on.
    EXPECT_FLOAT_EQ(X(key), 20.0f);
    EXPECT_FLOAT_EQ(X(coin), 60.0f);
    EXPECT_TRUE(key->GetCounter()->IsVisible());
    EXPECT_EQ(CounterText(key), "3/5");
    EXPECT_FALSE(coin->GetCounter()->IsVisible()) << "no needed count: no counter";
    EXPECT_EQ(rig.Saved("key"), 3);
    // A new cell starts transparent and is about half visible after 0.25 s, so its fade-in takes
    // about 0.5 s.
    EXPECT_FLOAT_EQ(key->GetAlpha(), 0.0f);
    rig.Run(0.25f);
    EXPECT_NEAR(key->GetAlpha(), 0.5f, 0.05f);
    rig.Run(0.3f);
    EXPECT_FLOAT_EQ(key->GetAlpha(), 1.0f);

    rig.Bar().AddOrUpdate("key", -3);
    EXPECT_FALSE(key->GetCounter()->IsVisible());
    // The helper gives -1 here, matching an item that is no longer in the saved inventory.
    EXPECT_EQ(rig.Saved("key"), -1) << "the last ones leave the saved inventory";
    EXPECT_EQ(rig.Bar().GetUsedCells().size(), 2u) << "the cell stays while it fades out";
    rig.Run(0.25f);
    EXPECT_NEAR(key->GetAlpha(), 0.5f, 0.05f);
    rig.Run(0.3f);
    // Once the fade-out ends the cell returns to the free list and the coin is the only used cell.
    ASSERT_EQ(rig.Bar().GetUsedCells().size(), 1u);
    EXPECT_EQ(rig.Bar().GetUsedCells()[0], coin);
    EXPECT_EQ(rig.Bar().GetFreeCells().size(), 3u);
    // The coin glides to the first place at 300 units per second.
    const float before = X(coin);
    EXPECT_GT(before, 20.0f);
    rig.Run(0.05f);
    EXPECT_NEAR(X(coin), before - 15.0f, 5.5f);
    rig.Run(0.2f);
    EXPECT_FLOAT_EQ(X(coin), 20.0f);
    EXPECT_EQ(rig.Saved("coin"), 1);
}

TEST(InventoryBar, MoreItemsThanThePageShowTheScrollButtons)
{
    // Three visible cells on a five-cell strip, so a fourth item overflows the page.
    VisibleCells visible(3);
    PanelRig rig(5);
    cGameObject* left = rig.panel->GetLeftButton();
    cGameObject* right = rig.panel->GetRightButton();
    ASSERT_TRUE(left && right);
    for (const char* item : {"key", "coin", "gem"})
        rig.Bar().AddOrUpdate(item, 1);
    EXPECT_FALSE(right->IsEnabled()) << "a full page needs no scrolling";
    rig.Bar().AddOrUpdate("rope", 1);
    EXPECT_TRUE(right->IsEnabled());
    EXPECT_FALSE(left->IsEnabled());

    cAnimationList& animations = rig.panel->GetAnimations();
    rig.Bar().ScrollRight();
    EXPECT_EQ(rig.Bar().GetScrollOffset(), 1);
    // Scrolling right plays move1 forwards on the scroller; scrolling left plays the same
    // animation in reverse.
    EXPECT_TRUE(animations.IsPlaying(cName("move1")));
    EXPECT_FALSE(rig.panel->FindChild(cName("scroller"))->GetMotion()->HasState(cAnimation::kStateReverse));
    EXPECT_TRUE(left->IsEnabled());
    EXPECT_FALSE(right->IsEnabled());
    rig.Bar().ScrollRight();
    EXPECT_EQ(rig.Bar().GetScrollOffset(), 1) << "no page beyond the last item";

    // 0.6 s lets the scroll animation finish before the next scroll.
    rig.Run(0.6f);
    rig.Bar().ScrollLeft();
    EXPECT_EQ(rig.Bar().GetScrollOffset(), 0);
    EXPECT_TRUE(animations.IsPlaying(cName("move1")));
    EXPECT_TRUE(rig.panel->FindChild(cName("scroller"))->GetMotion()->HasState(cAnimation::kStateReverse)) << "the same animation backwards";
    rig.Bar().ScrollLeft();
    EXPECT_EQ(rig.Bar().GetScrollOffset(), 0);

    // Items used up while scrolled: the strip scrolls back to show a full page.
    rig.Run(0.6f);
    rig.Bar().ScrollRight();
    rig.Run(0.6f);
    // Only three items remain after this, which fit one page, so the offset returns to 0.
    rig.Bar().AddOrUpdate("rope", -1);
    rig.Run(0.6f);
    EXPECT_EQ(rig.Bar().GetUsedCells().size(), 3u);
    EXPECT_EQ(rig.Bar().GetScrollOffset(), 0);
    EXPECT_FALSE(left->IsEnabled());
}

TEST(InventoryBar, AnItemWithNoFreeCellStaysInTheSavedGame)
{
    // Two cells, so the third item finds none.
    PanelRig rig(2);
    rig.Bar().AddOrUpdate("key", 1);
    rig.Bar().AddOrUpdate("coin", 1);
    rig.Bar().AddOrUpdate("gem", 1);
    rig.Bar().AddOrUpdate("gem", 1);
    EXPECT_FALSE(rig.Bar().Contains("gem", 1));
    EXPECT_EQ(rig.Saved("gem"), 2);
    // Each add without a free cell is logged, while the saved count still grows.
    EXPECT_EQ(rig.SceneDrawRig::log.Count("No free inventory cell for 'gem'"), 2);

    rig.Bar().AddOrUpdate("key", -1);
    rig.Run(0.6f);
    // After the key's cell has faded out, Rebuild places the gem in the freed cell with its full
    // saved count.
    rig.Bar().Rebuild();
    EXPECT_TRUE(rig.Bar().Contains("gem", 2));
    const std::vector<std::pair<std::string, int32_t>> expected{{"gem", 2}, {"coin", 1}};
    EXPECT_EQ(rig.state.inventory, expected) << "entries without a cell go first";
}

TEST(InventoryBar, RebuildFollowsTheSavedInventory)
{
    PanelRig rig(4);
    rig.Bar().AddOrUpdate("key", 2);
    rig.Bar().AddOrUpdate("coin", 1);
    // Changed while there was no panel to show it.
    rig.state.inventory = {{"coin", 4}, {"map", 1}};
    rig.Bar().Rebuild();
    EXPECT_TRUE(rig.Bar().Contains("coin", 4));
    EXPECT_FALSE(rig.Bar().Contains("key", 1));
    EXPECT_TRUE(rig.Bar().Contains("map", 1));
    ASSERT_EQ(rig.Bar().GetUsedCells().size(), 2u);
    EXPECT_EQ(rig.Bar().GetUsedCells()[1]->GetItem(), "map") << "a new cell at the end of the strip";
    const std::vector<std::pair<std::string, int32_t>> expected{{"map", 1}, {"coin", 4}};
    EXPECT_EQ(rig.state.inventory, expected);
}

TEST(InventoryBar, CountsStopAtTheLargestInsteadOfWrapping)
{
    // The largest count the saved inventory holds; additions beyond it are clamped rather than
    // wrapping past the int32 range.
    const int32_t top = cPlayerState::kMaxCount;
    const int32_t huge = std::numeric_limits<int32_t>::max();
    PanelRig rig(1);
    rig.state.inventory = {{"key", top}};
    rig.Bar().Rebuild();
    rig.Bar().AddOrUpdate("key", 1); // one more found
    EXPECT_TRUE(rig.Bar().Contains("key", top));
    EXPECT_EQ(rig.Saved("key"), top);
    rig.Bar().AddOrUpdate("key", huge);
    EXPECT_TRUE(rig.Bar().Contains("key", top));
    // The strip is full: the count is kept in the saved inventory alone.
    rig.Bar().AddOrUpdate("coin", huge);
    rig.Bar().AddOrUpdate("coin", huge);
    EXPECT_EQ(rig.Saved("coin"), top);
}

TEST(InventoryBar, ClickHoldsAnItemAndARightClickDropsIt)
{
    PanelRig rig(4);
    rig.Bar().AddOrUpdate("key", 1);
    rig.Run(0.6f);
    cInventoryCell* key = rig.Bar().GetUsedCells()[0];
    // (36, 36) falls on the first cell in this rig's layout, as the hovered check confirms.
    rig.Mouse(36, 36, false);
    EXPECT_EQ(rig.Bar().GetHovered(), key);
    rig.Run(0.2f);
    // After 0.2 s of hover the cell has grown past 1.1.
    EXPECT_GT(key->GetScale(), 1.1f) << "a hovered cell grows";
    rig.Mouse(36, 36, true);
    EXPECT_EQ(rig.Bar().GetHeld(), key);
    EXPECT_EQ(rig.Bar().GetHeldItem(), "key");
    EXPECT_TRUE(rig.Bar().IsHeldMarkShown());
    EXPECT_TRUE(key->FindChild(cName("selection"))->IsVisible());
    EXPECT_TRUE(rig.panel->GetHeldPicture().GetModel());
    rig.Mouse(36, 36, false);
    // The button is released before moving away, so the move only clears the hover.
    rig.Mouse(150, 150, false);
    EXPECT_EQ(rig.Bar().GetHovered(), nullptr);
    EXPECT_EQ(rig.Bar().GetHeld(), key) << "leaving the cell keeps the item";

    // Button 1 is the right button; a press and release drop the held item and hide its selection
    // and held picture.
    rig.Step([](plat::HeadlessWindow& w) { w.SetButton(1, true); });
    rig.Step([](plat::HeadlessWindow& w) { w.SetButton(1, false); });
    EXPECT_EQ(rig.Bar().GetHeld(), nullptr);
    EXPECT_EQ(rig.Bar().GetHeldItem(), "");
    EXPECT_FALSE(key->FindChild(cName("selection"))->IsVisible());
    EXPECT_FALSE(rig.panel->GetHeldPicture().GetModel());

    // Used up while held: dropped; an empty cell takes no click.
    rig.Mouse(36, 36, true);
    rig.Mouse(36, 36, false);
    ASSERT_EQ(rig.Bar().GetHeld(), key);
    // Using up the held item's last one drops it at once.
    rig.Bar().AddOrUpdate("key", -1);
    EXPECT_EQ(rig.Bar().GetHeld(), nullptr);
    // The cell is now empty, so a click on it holds nothing.
    rig.Mouse(36, 36, true);
    EXPECT_EQ(rig.Bar().GetHeld(), nullptr);
}

// FinishUse compares the count held before the use with the count now: it returns true for a wrong
// use only when nothing was used and the script did not mark the use handled; it keeps the item
// held only when the use was handled and some are left.
TEST(InventoryBar, AUseThatDidNothingIsWrongAndDropsTheItem)
{
    PanelRig rig(4);
    rig.Bar().AddOrUpdate("key", 2);
    cInventoryCell* key = rig.Bar().GetUsedCells()[0];
    const struct
    {
        const char* what;
        int32_t used; // taken by the script's inventory callback
        bool handled; // the callback called game_mouse_lock
        bool wrong;
        bool stillHeld;
    } cases[] = {
        {"nothing happened", 0, false, true, false},
        {"handled, none used", 0, true, false, true},
        {"one used, not marked handled", 1, false, false, false},
    };
    for (const auto& c : cases) {
        rig.Bar().SetHeld(key);
        // The count is read before the use so FinishUse can tell whether any were taken.
        const int32_t before = rig.Bar().HeldCount();
        if (c.used)
            rig.Bar().AddOrUpdate("key", -c.used);
        EXPECT_EQ(rig.Bar().FinishUse(before, c.handled), c.wrong) << c.what;
        EXPECT_EQ(rig.Bar().GetHeld() == key, c.stillHeld) << c.what;
    }
    // The last one used up: dropped even though the use was handled.
    rig.Bar().SetHeld(key);
    rig.Bar().AddOrUpdate("key", -1);
    // Handled and the last one used: not wrong, but dropped because nothing is left.
    EXPECT_FALSE(rig.Bar().FinishUse(1, true));
    EXPECT_EQ(rig.Bar().GetHeld(), nullptr);
    EXPECT_EQ(rig.Bar().HeldCount(), 1) << "no held cell counts as one";
}

} // namespace InventoryBarTests

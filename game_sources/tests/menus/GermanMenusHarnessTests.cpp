// The menus with German settings, whose words run longer than the English:
// the options and the extras' music page as a German player sees them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/ScreenRects.h"
#include "StringUtils.h"
#include "cSlider.h"
#include "cTextMaterial.h"
#include "state/cPlayerState.h"

namespace GermanMenusHarnessTests {

namespace {

// No text of the window reaches into a slider's row within 8 pixels of its
// track (the end marks are the track's ends), and every slider's knob shows
// its pale centre over the track.
void TextsClearOfSlidersAndKnobsOnTop(GameHarness& game, cGameObject* window)
{
    ASSERT_NE(window, nullptr);
    std::vector<cGameObject*> texts, sliders;
    std::vector<cGameObject*> open{window};
    while (!open.empty()) {
        cGameObject* object = open.back();
        open.pop_back();
        if (!object->IsVisible())
            continue;
        if (dynamic_cast<cSlider*>(object))
            sliders.push_back(object);
        else if (auto* text = dynamic_cast<cTextMaterial*>(object->GetDrawable()); text && !text->GetText().empty())
            texts.push_back(object);
        for (cGameObject* child : object->GetChildren())
            open.push_back(child);
    }
    ASSERT_FALSE(sliders.empty());
    const std::vector<uint32_t> frame = game.Frame();
    for (cGameObject* slider : sliders) {
        const ScreenRect track = PlacedBox(*slider);
        for (cGameObject* object : texts) {
            const ScreenRect lines = DrawnLines(*object, *dynamic_cast<cTextMaterial*>(object->GetDrawable()));
            if (!lines.OverlapsRows(track))
                continue;
            EXPECT_TRUE(lines.x1 + 8 <= track.x0 || lines.x0 >= track.x1 + 8)
                << "\"" << Utf16ToUtf8(dynamic_cast<cTextMaterial*>(object->GetDrawable())->GetText()) << "\" at "
                << lines << " meets the slider " << slider->GetName().GetString() << " at " << track;
        }
        cGameObject* knob = nullptr;
        for (cGameObject* child : slider->GetChildren())
            if (child->GetProperties().Has(cName("object")))
                knob = child;
        ASSERT_NE(knob, nullptr);
        int32_t x = 0, y = 0;
        ASSERT_TRUE(game.ScreenPoint(knob, x, y));
        const uint32_t p = frame[size_t(y) * game.FrameWidth() + size_t(x)];
        const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
        // The knob's centre is pale gold (0xf1e3b0, blended with its gold
        // ring where the scaled picture is filtered); the track is dark.
        EXPECT_TRUE(std::abs(r - 0xf1) <= 32 && std::abs(g - 0xe3) <= 32 && std::abs(b - 0xb0) <= 32)
            << "the knob of " << slider->GetParent()->GetName().GetString() << "/" << slider->GetName().GetString()
            << " shows (" << r << ", " << g << ", " << b << ") at its centre";
    }
}

} // namespace

TEST(GermanMenusHarness, OptionsAndMusicPageKeepTheirWordsOffTheSlidersAndTheirKnobsOnTop)
{
    GameHarness game({.userConfig = "<config><lang value=\"de\"/></config>"});
    ASSERT_TRUE(game.StartAsNewPlayer("Ida"));
    ASSERT_TRUE(game.Click("camera/main_menu/option"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu/window_options"); }, 3.0f));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.3f));
    TextsClearOfSlidersAndKnobsOnTop(game, game.Find("camera/main_menu/window_options"));
    ASSERT_TRUE(game.Click("camera/main_menu/window_options/cancel"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }, 3.0f));

    // A player who finished the story and the extra game; one track plays,
    // the other two knobs rest at their tracks' starts.
    auto& global = cPlayerState::Current()->variables[cName("global")];
    global["game_complete"] = global["extra_game_complete"] = "true";
    cPlayerState::Current()->extrasOpened = true;
    ASSERT_TRUE(game.Click("camera/main_menu/ce"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }));
    ASSERT_TRUE(game.Click("camera/menu_extra/tab_game_music"));
    ASSERT_TRUE(game.Click("camera/menu_extra/game_music/play_1"));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(1.0f));
    TextsClearOfSlidersAndKnobsOnTop(game, game.Find("camera/menu_extra/game_music"));
    EXPECT_TRUE(game.EndsWithoutErrors());
}

} // namespace GermanMenusHarnessTests

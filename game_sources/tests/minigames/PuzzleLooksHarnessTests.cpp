// What the puzzles look like to the player, as frames of the real game:
// every puzzle's note in one style, the dial's knob under the pointer, and
// the room's own pieces lying under an open puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "StringUtils.h"
#include "cTextMaterial.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "minigames/cMinigame.h"
#include "search/cBonusItemsPanel.h"
#include "state/cPlayerState.h"

namespace PuzzleLooksHarnessTests {

namespace {

struct Rgb
{
    int r, g, b;
};

Rgb PixelAt(const GameHarness& game, int32_t x, int32_t y)
{
    const std::vector<uint32_t> frame = game.Frame();
    const uint32_t p = frame[size_t(y) * game.FrameWidth() + size_t(x)];
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

::testing::AssertionResult Near(const Rgb& a, const Rgb& b, int tolerance)
{
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") is not within "
                                         << tolerance << " of (" << b.r << ", " << b.g << ", " << b.b << ")";
}

cMinigame* ShownPuzzle(GameHarness& game, const std::string& type)
{
    if (!game.StepUntil([&] {
            cMinigame* m = cMinigame::Current();
            return m && m->GetName().GetString() == type && m->GetState() == cWindow::kShown;
        }))
        return nullptr;
    return cMinigame::Current();
}

// The note's lines from the top down.
std::vector<std::string> NoteLines(cGameObject& help)
{
    std::vector<cGameObject*> lines;
    for (cGameObject* child : help.GetChildren())
        if (dynamic_cast<cTextMaterial*>(child->GetDrawable()))
            lines.push_back(child);
    std::sort(lines.begin(), lines.end(),
              [](const cGameObject* a, const cGameObject* b) { return a->GetWorld().m[3][1] > b->GetWorld().m[3][1]; });
    std::vector<std::string> texts;
    for (cGameObject* line : lines)
        texts.push_back(Utf16ToUtf8(dynamic_cast<cTextMaterial*>(line->GetDrawable())->GetText()));
    return texts;
}

const char* const kPuzzles[] = {"mgame_l09",      "mgame_l05_door", "mgame_l11",         "mgame_l12_eyes",
                                "mgame_l13",      "mgame_l16_journal", "mgame_l18",      "mgame_l21_lock",
                                "mgame_l22",      "mgame_l22_pic",  "mgame_l26_laba",    "mgame_l27_death"};

} // namespace

// Every puzzle has its "i" at the same place with the same look, and its
// note on the same sheet, whose last line says how to close it.
TEST(PuzzleLooksHarness, EveryPuzzlesNoteOpensFromTheSameButtonOnTheSameSheetAndSaysHowToCloseIt)
{
    GameHarness game({.words = {"-location", "hall"}, .frameTime = 1.0f / 15.0f});
    ASSERT_TRUE(game.StartInLocation());
    struct Look
    {
        int32_t infoX, infoY, noteX, noteY;
        Rgb info, edge, sheet;
    };
    std::optional<Look> first;
    for (const char* name : kPuzzles) {
        const std::string type = name;
        SCOPED_TRACE(type);
        game.MouseAt(5, 5);
        ASSERT_TRUE(game.Game()->RunMinigame(game.Game()->GetCurrentLocation(), type));
        cMinigame* puzzle = ShownPuzzle(game, type);
        ASSERT_NE(puzzle, nullptr);
        ASSERT_TRUE(game.Wait(0.3f));
        cGameObject* info = puzzle->FindChildByName("b_info");
        cGameObject* help = puzzle->FindChildByName("help");
        ASSERT_NE(info, nullptr);
        ASSERT_NE(help, nullptr);
        Look look{};
        ASSERT_TRUE(game.ScreenPoint(info, look.infoX, look.infoY));
        look.info = PixelAt(game, look.infoX, look.infoY - 6);

        ASSERT_TRUE(game.Click(info));
        ASSERT_TRUE(puzzle->IsHelpShown());
        game.MouseAt(5, 5);
        ASSERT_TRUE(game.Wait(0.6f));
        ASSERT_TRUE(game.ScreenPoint(help, look.noteX, look.noteY));
        // The sheet's left edge, and its parchment below the last line.
        look.edge = PixelAt(game, look.noteX - 240, look.noteY);
        look.sheet = PixelAt(game, look.noteX, look.noteY + 110);
        const std::vector<std::string> lines = NoteLines(*help);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "Click to close this note.");

        // Each as the first one.
        if (!first)
            first = look;
        EXPECT_EQ(look.infoX, first->infoX);
        EXPECT_EQ(look.infoY, first->infoY);
        EXPECT_TRUE(Near(look.info, first->info, 8)) << "the \"i\"";
        EXPECT_EQ(look.noteX, first->noteX);
        EXPECT_EQ(look.noteY, first->noteY);
        EXPECT_TRUE(Near(look.edge, first->edge, 8)) << "the sheet's edge";
        EXPECT_TRUE(Near(look.sheet, first->sheet, 8)) << "the sheet";

        game.ClickAt(512, 400);
        ASSERT_TRUE(game.StepUntil([&] { return !puzzle->IsHelpShown(); }, 2.0f));
        puzzle->Hide();
        ASSERT_TRUE(game.StepUntil([] { return cMinigame::Current() == nullptr; }, 3.0f));
    }
}

// The dial's "Show me" knob under the pointer shows its own lit picture,
// one whole knob: its face runs from near its top through its middle to
// near its bottom.
TEST(PuzzleLooksHarness, TheDialsKnobUnderThePointerIsOneWholeLitKnob)
{
    GameHarness game({.words = {"-minigame", "mgame_l16_journal"}, .frameTime = 1.0f / 15.0f});
    ASSERT_TRUE(game.Start());
    ASSERT_NE(ShownPuzzle(game, "mgame_l16_journal"), nullptr);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(game.ScreenPoint("camera/mgame_l16_journal/restart", x, y));
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.3f));
    // Right of the pointer's tip, where its arrow does not reach.
    const int32_t column = x + 14;
    const Rgb face = PixelAt(game, column, y);

    game.MouseAt(x, y);
    ASSERT_TRUE(game.Wait(0.3f));
    const Rgb lit = PixelAt(game, column, y);
    EXPECT_FALSE(Near(lit, face, 8)) << "the knob under the pointer shows its lit picture";
    for (int32_t dy : {-30, 30}) {
        SCOPED_TRACE(dy);
        EXPECT_TRUE(Near(PixelAt(game, column, y + dy), lit, 8));
    }
}

// A puzzle opened while the bonus line is up covers it, and the hall's
// note lies under the puzzle's shade like the rest of the room.
TEST(PuzzleLooksHarness, AnOpenPuzzleCoversTheBonusLineAndShadesTheHallsNote)
{
    GameHarness game({.words = {"-location", "hall"}});
    ASSERT_TRUE(game.StartInLocation());
    // The note as the story's start shows it.
    for (const char* part : {"task_note", "task_line_1", "task_line_2"})
        game.Find(std::string("camera/hall/") + part)->SetVisible(true);
    cPlayerState::Current()->bonusTotal = 3;
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.3f));
    const int32_t noteX = 200, noteY = 30, wallX = 150, wallY = 300, lineX = 512, lineY = 146;
    const Rgb note = PixelAt(game, noteX, noteY), wall = PixelAt(game, wallX, wallY);

    ASSERT_TRUE(game.Click("camera/hall/bonus_coin_1"));
    ASSERT_TRUE(game.StepUntil([] { return cBonusItemsPanel::IsOpenNow(); }));
    ASSERT_TRUE(game.Game()->RunMinigame(game.Game()->GetCurrentLocation(), "mgame_l09"));
    ASSERT_NE(ShownPuzzle(game, "mgame_l09"), nullptr);
    game.MouseAt(5, 5);
    ASSERT_TRUE(game.Wait(0.2f));
    ASSERT_TRUE(cBonusItemsPanel::IsOpenNow());
    const Rgb underLine = PixelAt(game, lineX, lineY);
    const auto shaded = [](const Rgb& c) { return Rgb{c.r * 45 / 100, c.g * 45 / 100, c.b * 45 / 100}; };
    EXPECT_TRUE(Near(PixelAt(game, wallX, wallY), shaded(wall), 3)) << "the room under the puzzle's shade";
    EXPECT_TRUE(Near(PixelAt(game, noteX, noteY), shaded(note), 3)) << "the hall's note";

    ASSERT_TRUE(game.StepUntil([] { return !cBonusItemsPanel::IsOpenNow(); }, 6.0f));
    ASSERT_TRUE(game.Wait(0.2f));
    EXPECT_TRUE(Near(underLine, PixelAt(game, lineX, lineY), 2)) << "the puzzle looked the same under the bonus line";
}

} // namespace PuzzleLooksHarnessTests

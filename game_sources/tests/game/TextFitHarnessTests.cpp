// Every text of the game's windows in English and in German, as laid out:
// inside its box, a word never broken, a one-word text on one line, a
// centred label clear of its box's sides; the lines of a note's sentence a
// line apart and its closing line a blank line below; a hovered button's
// text (and the full lamp's label over its glow) readable; the name box's
// caret on the text line, blinking on after typing.
//
// Readability is measured on the frames: the text drawn and the same
// frame with the text taken away; over the pixels the text changes most
// (half the largest change and more), the contrast ratio of their mean
// relative luminances, (lighter + 0.05) / (darker + 0.05), must be 3 at
// least (the usual floor for large text).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/PlaySolvers.h"
#include "support/ScreenRects.h"
#include "StringUtils.h"
#include "books/cDiary.h"
#include "books/cGlobalMap.h"
#include "cButtonText.h"
#include "cFontResource.h"
#include "cScriptState.h"
#include "cMemoryStream.h"
#include "cTextMaterial.h"
#include "game/cGame.h"
#include "menus/cExtrasMenu.h"
#include "minigames/dial_memory/cMinigameL16Journal.h"
#include "state/cPlayerState.h"
#include "windows/MenuUtil.h"
#include "windows/MessageBoxes.h"
#include "windows/SaveNotices.h"
#include "windows/cHelpMessage.h"
#include "windows/cWindow.h"

namespace TextFitHarnessTests {

namespace {

constexpr float kMinContrast = 3.0f;
// A centred one-line label keeps this much room at each side of its box.
constexpr float kSideRoom = 3.0f;

GameHarnessOptions InLanguage(const std::string& lang, std::vector<std::string> words = {})
{
    return {.words = std::move(words), .userConfig = "<config><lang value=\"" + lang + "\"/></config>"};
}

cTextMaterial* TextOf(const cGameObject* object)
{
    return object ? dynamic_cast<cTextMaterial*>(object->GetDrawable()) : nullptr;
}

std::string Shown(const cGameObject* object)
{
    cTextMaterial* text = TextOf(object);
    return text ? Utf16ToUtf8(text->GetText()) : std::string();
}

// The visible objects of a subtree that show a text.
std::vector<cGameObject*> VisibleTexts(cGameObject* root)
{
    std::vector<cGameObject*> texts, open{root};
    while (!open.empty()) {
        cGameObject* object = open.back();
        open.pop_back();
        if (!object || !object->IsVisible())
            continue;
        if (cTextMaterial* text = TextOf(object); text && !text->GetText().empty())
            texts.push_back(object);
        for (cGameObject* child : object->GetChildren())
            open.push_back(child);
    }
    return texts;
}

// The drawn lines of a text object in the world, its box's scale included.
ScreenRect LinesInWorld(const cGameObject& object, cTextMaterial& text)
{
    const cBox& box = object.GetTransform().GetBounds().GetLocalBox();
    const cTextMesh& mesh = text.GetMesh();
    const cMatrix4 place =
        mesh.PlacementMatrix({0, 0, box.max.x - box.min.x + 4, box.max.y - box.min.y + 4}, cMatrix4());
    const cBox& lines = mesh.GetExtents();
    const float x = box.min.x + place.m[3][0], y = box.min.y + place.m[3][1];
    const cVector3 a = object.GetWorld().TransformPoint({x + lines.min.x, y + lines.min.y, box.min.z});
    const cVector3 b = object.GetWorld().TransformPoint({x + lines.max.x, y + lines.max.y, box.min.z});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int LineCount(cTextMaterial& text)
{
    const cFontResource* font = text.GetMesh().GetFont();
    if (!font || font->GetLineSpacing() == 0)
        return 0;
    return int(std::lround(-text.GetMesh().GetExtents().min.y / float(font->GetLineSpacing())));
}

std::vector<std::u16string> Words(const std::u16string& text)
{
    std::vector<std::u16string> words(1);
    for (char16_t c : text) {
        if (c == u' ' || c == u'\n') {
            if (!words.back().empty())
                words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    if (words.back().empty())
        words.pop_back();
    return words;
}

// One text as laid out: no word broken, a single word on one line, the
// lines inside the box (a centred label with room at its sides).
::testing::AssertionResult Fits(cGameObject* object)
{
    cTextMaterial* text = TextOf(object);
    const cFontResource* font = text ? text->GetMesh().GetFont() : nullptr;
    if (!font)
        return ::testing::AssertionFailure() << object->GetName().GetString() << " has no font";
    const std::string said = "\"" + Shown(object) + "\" (" + object->GetName().GetString() + ")";
    const cBox& local = object->GetTransform().GetBounds().GetLocalBox();
    const int width = int(local.max.x - local.min.x);
    const std::vector<std::u16string> words = Words(text->GetText());
    for (const std::u16string& word : words)
        if (font->WordWidth(word) > width)
            return ::testing::AssertionFailure() << said << ": \"" << Utf16ToUtf8(word) << "\", "
                                                 << font->WordWidth(word) << " wide, is broken in a box " << width
                                                 << " wide";
    const int lines = LineCount(*text);
    if (words.size() == 1 && text->GetText().find(u'\n') == std::u16string::npos && lines != 1)
        return ::testing::AssertionFailure() << said << ": one word on " << lines << " lines";
    const ScreenRect box = PlacedBox(*object), drawn = LinesInWorld(*object, *text);
    const bool label = lines == 1 && (text->GetMesh().GetFlags() & 3u) == cTextMesh::kCentre;
    const float room = label ? kSideRoom : 0.0f;
    if (drawn.x0 < box.x0 + room - 0.5f || drawn.x1 > box.x1 - room + 0.5f)
        return ::testing::AssertionFailure() << said << ": lines at " << drawn << " leave the box " << box
                                             << (label ? " or its sides' room" : "");
    // The layout rectangle is 4 taller than the box.
    const float scale = (box.y1 - box.y0) / std::max(1.0f, local.max.y - local.min.y);
    if (drawn.y0 < box.y0 - 0.5f || drawn.y1 > box.y1 + 4 * scale + 0.5f)
        return ::testing::AssertionFailure() << said << ": " << lines << " lines at " << drawn
                                             << " leave the box " << box;
    return ::testing::AssertionSuccess();
}

void EveryTextFits(cGameObject* root, const std::string& where)
{
    ASSERT_NE(root, nullptr) << where;
    const std::vector<cGameObject*> texts = VisibleTexts(root);
    EXPECT_FALSE(texts.empty()) << where;
    for (cGameObject* object : texts)
        EXPECT_TRUE(Fits(object)) << where;
}

float Luminance(uint32_t pixel)
{
    auto channel = [](uint32_t v) {
        const float c = float(v & 0xFF) / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(pixel >> 16) + 0.7152f * channel(pixel >> 8) + 0.0722f * channel(pixel);
}

// The contrast of a text against what lies behind it, as drawn (see the
// top of the file). The frame shows the game's 1024 x 768 screen one
// pixel to a unit, rows counted down from the top.
float Contrast(GameHarness& game, cGameObject* object, const ScreenRect* part = nullptr)
{
    cTextMaterial* text = TextOf(object);
    if (!text)
        return 0.0f;
    const ScreenRect lines = part ? *part : LinesInWorld(*object, *text);
    const std::vector<uint32_t> drawn = game.Frame();
    const cColor colour = text->GetColor();
    text->SetColor({colour.r, colour.g, colour.b, 0.0f});
    game.Step();
    const std::vector<uint32_t> behind = game.Frame();
    text->SetColor(colour);
    game.Step();
    const int w = int(game.FrameWidth()), h = int(game.FrameHeight());
    const int x0 = std::max(0, int(lines.x0)), x1 = std::min(w, int(std::ceil(lines.x1)));
    const int r0 = std::max(0, h - int(std::ceil(lines.y1))), r1 = std::min(h, h - int(lines.y0));
    float largest = 0.0f;
    for (int r = r0; r < r1; ++r)
        for (int x = x0; x < x1; ++x) {
            const size_t i = size_t(r) * size_t(w) + size_t(x);
            largest = std::max(largest, std::fabs(Luminance(drawn[i]) - Luminance(behind[i])));
        }
    double sumText = 0, sumBehind = 0;
    int count = 0;
    for (int r = r0; r < r1; ++r)
        for (int x = x0; x < x1; ++x) {
            const size_t i = size_t(r) * size_t(w) + size_t(x);
            const float a = Luminance(drawn[i]), b = Luminance(behind[i]);
            if (largest > 0.0f && std::fabs(a - b) >= 0.5f * largest) {
                sumText += a;
                sumBehind += b;
                ++count;
            }
        }
    if (count == 0)
        return 1.0f;
    const double a = sumText / count, b = sumBehind / count;
    return float((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
}

bool PointAt(GameHarness& game, cGameObject* object)
{
    int32_t x = 0, y = 0;
    if (!game.ScreenPoint(object, x, y))
        return false;
    game.MouseAt(x, y);
    return game.Step();
}

// The pointer over each text button of the subtree in turn: its text
// stays readable against its plate.
void HoveredButtonsReadable(GameHarness& game, cGameObject* root, const std::string& where)
{
    ASSERT_NE(root, nullptr) << where;
    std::vector<cGameObject*> buttons;
    for (cGameObject* object : VisibleTexts(root))
        if (dynamic_cast<cButtonText*>(object) && object->IsEnabled())
            buttons.push_back(object);
    EXPECT_FALSE(buttons.empty()) << where;
    for (cGameObject* button : buttons) {
        ASSERT_TRUE(PointAt(game, button));
        game.Wait(0.4f);
        const float contrast = Contrast(game, button);
        EXPECT_GE(contrast, kMinContrast) << where << ": \"" << Shown(button) << "\" ("
                                          << button->GetName().GetString() << ") hovered";
    }
    game.MouseAt(2, 2);
    game.Wait(0.4f);
}

void RunStory(const std::string& body)
{
    cScriptState script(cName("text_fit_story"), cMemoryStream("function go()\n" + body + "\nend\n"));
    script.Call("go");
}

// The name box: its caret on the text line, inside the box clear of its
// edges, and blinking on within a blink's time, before and after typing.
void CaretOnTheLine(GameHarness& game, cGameObject* field, const std::string& when)
{
    ASSERT_NE(field, nullptr);
    cTextMaterial* text = TextOf(field);
    ASSERT_NE(text, nullptr);
    auto caretShown = [&] {
        const std::u16string& t = text->GetText();
        return !t.empty() && t.back() == u'_';
    };
    ASSERT_TRUE(game.StepUntil(caretShown, 1.2f)) << "no caret " << when << ": \"" << Shown(field) << "\"";
    EXPECT_EQ(LineCount(*text), 1) << when << ": \"" << Shown(field) << "\"";
    const ScreenRect box = PlacedBox(*field), line = LinesInWorld(*field, *text);
    const cFontResource* font = text->GetMesh().GetFont();
    ASSERT_NE(font, nullptr);
    // The caret's cell is the line's; its stroke lies in the cell's lowest
    // rows, so the cell keeps off the box's bottom edge.
    EXPECT_GE(line.y0, box.y0 + 3.0f) << when << ": the line at " << line << " in the box " << box;
    EXPECT_LE(line.y1, box.y1) << when << ": the line at " << line << " in the box " << box;
    EXPECT_GE(line.x0, box.x0) << when;
    EXPECT_LE(line.x1, box.x1) << when;
    const cFontResource::Glyph* caret = font->FindGlyph(u'_');
    ASSERT_NE(caret, nullptr);
    const ScreenRect cell{line.x1 - float(caret->x1 - caret->x0 + caret->xOffset + caret->advance), line.y0, line.x1,
                          line.y1};
    EXPECT_GE(Contrast(game, field, &cell), kMinContrast) << when << ": the caret against the box";
    // It blinks: shown about half of two seconds.
    int shown = 0, frames = 0;
    for (; frames < 120; ++frames) {
        game.Step();
        shown += caretShown() ? 1 : 0;
    }
    EXPECT_GE(shown, frames / 3) << when << ": the caret shown " << shown << " of " << frames << " frames";
    EXPECT_LE(shown, frames * 2 / 3) << when << ": the caret shown " << shown << " of " << frames << " frames";
}

// The main menu, the name box, the options, the players and the extras'
// pages.
void Menus(const std::string& lang)
{
    GameHarness game(InLanguage(lang));
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.StepUntil([&] {
        if (game.IsShownAt("camera/window_create"))
            return true;
        game.ClickAt(512, 384);
        return false;
    }, 30.0f));
    game.MouseAt(2, 2);
    game.Wait(0.5f);
    cGameObject* field = game.Find("camera/window_create/box/field");
    CaretOnTheLine(game, field, "before typing");
    game.Type("Ida");
    CaretOnTheLine(game, field, "after typing");
    EveryTextFits(game.Find("camera/window_create"), lang + " name box");
    HoveredButtonsReadable(game, game.Find("camera/window_create"), lang + " name box");
    ASSERT_TRUE(game.Click("camera/window_create/box/ok_button"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu"); }));
    game.Wait(0.5f);
    EveryTextFits(game.Find("camera/main_menu"), lang + " main menu");

    ASSERT_TRUE(game.Click("camera/main_menu/option"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu/window_options"); }, 3.0f));
    game.Wait(0.3f);
    EveryTextFits(game.Find("camera/main_menu/window_options"), lang + " options");
    HoveredButtonsReadable(game, game.Find("camera/main_menu/window_options"), lang + " options");
    ASSERT_TRUE(game.Click("camera/main_menu/window_options/cancel"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt("camera/main_menu/window_options"); }, 3.0f));

    ASSERT_TRUE(game.Click("camera/main_menu/profile"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu/window_profile"); }, 3.0f));
    game.Wait(0.3f);
    EveryTextFits(game.Find("camera/main_menu/window_profile"), lang + " players");
    HoveredButtonsReadable(game, game.Find("camera/main_menu/window_profile"), lang + " players");
    ASSERT_TRUE(game.Click(game.Find("camera/main_menu/window_profile")->FindByMarkerName("ok")));
    ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpenAt("camera/main_menu/window_profile"); }, 3.0f));

    cPlayerState* state = cPlayerState::Current();
    ASSERT_NE(state, nullptr);
    auto& global = state->variables[cName("global")];
    global["game_complete"] = global["extra_game_complete"] = "true";
    state->extrasOpened = true;
    ASSERT_TRUE(game.Click("camera/main_menu/ce"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }));
    game.Wait(0.5f);
    for (const char* tab :
         {"tab_extra_game", "tab_screensavers", "tab_wallpapers", "tab_concept_art", "tab_game_music", "tab_bonus"}) {
        ASSERT_TRUE(game.Click(std::string("camera/menu_extra/") + tab)) << tab;
        game.MouseAt(2, 2);
        game.Wait(0.6f);
        EveryTextFits(game.Find("camera/menu_extra"), lang + " extras, " + tab);
    }
    HoveredButtonsReadable(game, game.Find("camera/menu_extra"), lang + " extras");

    // A new round of the won extra game under way: the page says so.
    ASSERT_TRUE(game.Click("camera/menu_extra/back_to_menu"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/main_menu") && !game.Find("camera/menu_extra"); }));
    global["extra_game"] = "true";
    ASSERT_TRUE(game.Click("camera/main_menu/ce"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/menu_extra"); }));
    game.MouseAt(2, 2);
    game.Wait(0.6f);
    ASSERT_NE(game.Find("camera/menu_extra/extra_game/extra_round"), nullptr);
    EXPECT_TRUE(game.Find("camera/menu_extra/extra_game/extra_round")->IsVisible());
    EveryTextFits(game.Find("camera/menu_extra"), lang + " extras, a new round under way");
}

cDiary* OpenDiaryWithEverything(GameHarness& game)
{
    RunStory("diary_add_page('page_arrival')\n"
             "diary_add_page('page_chest')\n"
             "diary_add_page('page_study')\n"
             "diary_add_page('page_pantry')\n"
             "diary_add_page('page_attic')\n"
             "diary_add_page('page_minigame')\n"
             "diary_add_map('study')\n"
             "diary_add_map('pantry')\n"
             "diary_add_map('demo_attic')\n"
             "game_diary(true, 'shake')");
    game.Wait(1.0f);
    game.Game()->OpenDiary();
    if (!game.StepUntil([&] { return game.Game()->IsDiaryShown(); }, 3.0f))
        return nullptr;
    game.Wait(0.5f);
    return cDiary::Current();
}

// The notes (every spread), the map with every place lit and under the
// pointer, the diary's and the map's buttons hovered.
void Diary(const std::string& lang)
{
    GameHarness game(InLanguage(lang, {"-location", "hall"}));
    ASSERT_TRUE(game.StartInLocation());
    cDiary* diary = OpenDiaryWithEverything(game);
    ASSERT_NE(diary, nullptr);
    const size_t spreads = diary->GetSpreads().size();
    ASSERT_GE(spreads, 3u);
    for (size_t n = 0; n < spreads; ++n) {
        EveryTextFits(diary, lang + " diary, spread " + std::to_string(n + 1));
        if (n + 1 < spreads) {
            ASSERT_TRUE(game.Click(diary->FindChild(cName("nav_r"))));
            game.Wait(0.6f);
        }
    }
    HoveredButtonsReadable(game, diary, lang + " diary");

    ASSERT_TRUE(game.Click(diary->FindByMarkerName("map")));
    ASSERT_TRUE(game.StepUntil([&] { return diary->GetGlobalMap() && diary->GetGlobalMap()->GetHelpWindow(); }, 3.0f));
    cGlobalMap* map = diary->GetGlobalMap();
    game.Wait(0.5f);
    EveryTextFits(map->GetHelpWindow(), lang + " map's help");
    ASSERT_TRUE(game.Click(map->GetHelpWindow()->FindByMarkerName("ok")));
    ASSERT_TRUE(game.StepUntil([&] { return map->GetHelpWindow() == nullptr; }, 3.0f));
    game.MouseAt(2, 2);
    game.Wait(1.0f);
    ASSERT_EQ(map->GetEnabledButtons().size(), 4u);
    EveryTextFits(map, lang + " map");
    for (cGameObject* place : map->GetEnabledButtons()) {
        const std::string name = place->GetName().GetString();
        place->GetAnimations().Play(cName("show_light"));
        game.Wait(0.7f);
        EveryTextFits(place, lang + " map, " + name + " lit");
        ASSERT_TRUE(PointAt(game, place));
        game.Wait(0.4f);
        EveryTextFits(place, lang + " map, " + name + " lit, under the pointer");
        game.MouseAt(2, 2);
        game.Wait(0.4f);
    }
    HoveredButtonsReadable(game, map, lang + " map");
}

// The strategy guide: its chapter list and every page, every button under
// the pointer.
void Guide(const std::string& lang)
{
    GameHarness game(InLanguage(lang, {"-location", "hall"}));
    ASSERT_TRUE(game.StartInLocation());
    ASSERT_TRUE(game.Click("camera/games_panel/guide_root/guide"));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/screen_guide"); }, 3.0f));
    game.Wait(0.5f);
    cGameObject* guide = game.Find("camera/screen_guide");
    EveryTextFits(guide, lang + " guide, chapter list");
    HoveredButtonsReadable(game, guide, lang + " guide, chapter list");
    ASSERT_TRUE(game.Click("camera/screen_guide/root/chapter_list/list_1"));
    game.Wait(0.5f);
    HoveredButtonsReadable(game, guide, lang + " guide, first page");
    for (int page = 1; page < 40; ++page) {
        EveryTextFits(guide, lang + " guide, page " + std::to_string(page));
        cGameObject* next = game.Find("camera/screen_guide/root/chapter/next");
        if (!next || !next->IsVisible() || !next->IsEnabled())
            break;
        const int32_t before = cPlayerState::Current()->guidePage;
        ASSERT_TRUE(game.Click(next));
        game.Wait(0.3f);
        if (cPlayerState::Current()->guidePage == before)
            break;
    }
}

// The panel with a full lamp: its texts, and the lamp's label readable
// over its glow all through the glow's pulse.
void Panel(const std::string& lang)
{
    GameHarness game(InLanguage(lang, {"-script", "full_lamp"}));
    ASSERT_TRUE(game.StartInLocation());
    game.MouseAt(2, 2);
    game.Wait(3.0f);
    cGameObject* panel = game.Find("camera/games_panel");
    EveryTextFits(panel, lang + " panel");
    cGameObject* label = game.Find("camera/games_panel/hint/hint_label");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->IsVisible());
    float worst = 100.0f;
    for (int sample = 0; sample < 8; ++sample) {
        worst = std::min(worst, Contrast(game, label));
        game.Wait(0.3f);
    }
    EXPECT_GE(worst, kMinContrast) << lang << ": the full lamp's label \"" << Shown(label) << "\"";
}

// Each puzzle's note, laid out as its window loads it: every line fits;
// the lines of its instructions one line apart, its closing line (the
// last) a blank line below them.
void Notes(const std::string& lang)
{
    GameHarness game(InLanguage(lang));
    ASSERT_TRUE(game.Start());
    for (const char* puzzle : {"mgame_l05_door", "mgame_l09", "mgame_l11", "mgame_l12_eyes", "mgame_l13",
                               "mgame_l16_journal", "mgame_l18", "mgame_l21_lock", "mgame_l22", "mgame_l22_pic",
                               "mgame_l26_laba", "mgame_l27_death"}) {
        SCOPED_TRACE(std::string(puzzle) + " in " + lang);
        auto window = std::make_unique<cWindow>(cName(puzzle), nullptr);
        ASSERT_TRUE(window->LoadOwnScene());
        window->UpdateTree(true, true);
        cGameObject* note = window->FindChildByName("help");
        ASSERT_NE(note, nullptr);
        std::vector<cGameObject*> lines;
        for (int n = 1; cGameObject* line = note->FindChildByName("help_" + std::to_string(n)); ++n)
            lines.push_back(line);
        ASSERT_GE(lines.size(), 2u);
        const cFontResource* font = TextOf(lines[0])->GetMesh().GetFont();
        ASSERT_NE(font, nullptr);
        const float advance = float(font->GetLineSpacing());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(Fits(lines[i]));
            if (i == 0)
                continue;
            const float step = LinesInWorld(*lines[i - 1], *TextOf(lines[i - 1])).y0 -
                               LinesInWorld(*lines[i], *TextOf(lines[i])).y0;
            const float want = i + 1 == lines.size() ? advance + float(font->GetCellHeight()) : advance;
            EXPECT_NEAR(step, want, 1.0f) << "\"" << Shown(lines[i - 1]) << "\" to \"" << Shown(lines[i]) << "\"";
        }
    }
}

// The line below the dial through a whole solve: waiting for the knob,
// each round's showing, each lamp of the player's turns, and the win.
void DialLines(const std::string& lang)
{
    GameHarnessOptions options = InLanguage(lang, {"-minigame", "mgame_l16_journal"});
    options.frameTime = 1.0f / 15.0f;
    GameHarness game(options);
    ASSERT_TRUE(game.Start());
    cMinigameL16Journal* dial = play::Shown<cMinigameL16Journal>(game);
    ASSERT_NE(dial, nullptr);
    cGameObject* line = dial->FindChildByName("progress");
    ASSERT_NE(line, nullptr);
    const cDialMemoryPuzzle& puzzle = dial->GetPuzzle();
    std::set<std::string> seen;
    auto lineFits = [&] {
        game.Step();
        seen.insert(Shown(line));
        EXPECT_TRUE(Fits(line)) << lang << " dial, mode " << puzzle.GetMode();
    };
    lineFits();
    ASSERT_TRUE(game.Click(dial->FindChildByName("restart")));
    for (int moves = 0; !dial->IsSolved(); ++moves) {
        ASSERT_LT(moves, 20);
        lineFits();
        ASSERT_TRUE(game.StepUntil(
            [&] { return dial->IsSolved() || puzzle.GetMode() == cDialMemoryPuzzle::kModePlayer; }, 15.0f));
        if (dial->IsSolved())
            break;
        lineFits();
        ASSERT_TRUE(play::TurnDialAndClick(
            game, *dial, cDialMemoryPuzzle::Wrap(puzzle.Targets()[puzzle.Position()] + puzzle.GetOffset())));
    }
    lineFits();
    // The wait, three showings, 1 + 2 + 3 lamps and the win.
    EXPECT_EQ(seen.size(), 11u);
}

// The home the save notices are shown with (an engine path, as the game
// keeps paths).
const std::string kHome = "\\home\\maximilian.mustermann";

// A folder of `length` characters: `start`, then names, then the game's own
// two.
std::string FolderOf(const std::string& start, size_t length)
{
    const std::string last = "\\velkorine\\Ostrid_Morvance";
    std::string middle;
    while (start.size() + middle.size() + last.size() < length)
        middle += "\\archive";
    middle.resize(length - std::min(length, start.size() + last.size()));
    if (!middle.empty() && middle.back() == '\\')
        middle.back() = 'a';
    return start + middle + last;
}

// Folders short and long, in the home and elsewhere, one of a long name
// without separators (engine paths).
std::vector<std::string> Folders()
{
    const std::string elsewhere = "\\srv\\games";
    return {
        elsewhere + "\\velkorine\\Ostrid_Morvance",
        kHome + "\\saves",
        kHome + "\\.local\\share\\velkorine\\Ostrid_Morvance",
        FolderOf(elsewhere, 64),
        FolderOf(kHome, 64),
        FolderOf(elsewhere, 66),
        FolderOf(kHome, 66),
        FolderOf(elsewhere, 100),
        FolderOf(kHome, 100),
        FolderOf(elsewhere, 200),
        FolderOf(kHome, 200),
        "\\" + std::string(150, 'n'),
        kHome + "\\" + std::string(150, 'n'),
    };
}

// The boxes that tell of a save that could not be written, for every cause
// and folder, and of saving working again.
void SaveNotices(const std::string& lang)
{
    GameHarness game(InLanguage(lang));
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Wait(0.5f));
    for (const std::string& folder : Folders())
        for (eWriteFailure cause :
             {eWriteFailure::kDiskFull, eWriteFailure::kReadOnly, eWriteFailure::kNoPermission, eWriteFailure::kOther}) {
            const std::string where = lang + " save notice, cause " + std::to_string(int(cause)) + ", " + folder;
            const std::u16string message = SaveFailedText("save_failed_message", cause, folder, kHome);
            // The last name says most.
            if (folder.ends_with("Ostrid_Morvance")) {
                EXPECT_NE(Utf16ToUtf8(message).find("Ostrid_Morvance"), std::string::npos) << where;
            }
            ShowOkBox(MenuUtil::Text("save_failed_title"), message, MessageBoxPlainAnswer());
            ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 3.0f)) << where;
            EveryTextFits(game.Find("camera/window_ok"), where);
            CloseCurrentMessageBox();
            ShowYesNoBox(MenuUtil::Text("save_failed_title"),
                         SaveFailedText("save_failed_leave_message", cause, folder, kHome), MessageBoxPlainAnswer(),
                         MessageBoxPlainAnswer());
            ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_yn"); }, 3.0f)) << where;
            EveryTextFits(game.Find("camera/window_yn"), where + ", leaving");
            CloseCurrentMessageBox();
        }
    ShowOkBox(MenuUtil::Text("save_resumed_title"), MenuUtil::Text("save_resumed_message"), MessageBoxPlainAnswer());
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 3.0f));
    EveryTextFits(game.Find("camera/window_ok"), lang + " saved again");
}

// The extras' boxes that say where an install wrote, or which file it could
// not write, for every folder as the system writes it.
void ExtrasNotices(const std::string& lang)
{
    GameHarness game(InLanguage(lang));
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Wait(0.5f));
    struct Notice
    {
        const char* title;
        const char* message;
        std::string file;
    };
    const Notice notices[] = {
        {"wallpaper_path_title", "wallpaper_path_message", ""},
        {"screensaver_path_title", "screensaver_path_message", ""},
        {"extras_write_failed_title", "extras_write_failed_message", "Ostrid_Morvance_scrnSvr_data.dat"},
    };
    for (std::string folder : Folders()) {
        std::replace(folder.begin(), folder.end(), '\\', '/');
        for (const Notice& notice : notices) {
            const std::string path = folder + "/" + notice.file;
            const std::string where = lang + " " + notice.message + ", " + path;
            const std::u16string message = cExtrasMenu::PathMessage(notice.message, path, kHome);
            // The last name says most.
            if (folder.ends_with("Ostrid_Morvance")) {
                const std::string last = notice.file.empty() ? "/Ostrid_Morvance/" : "/" + notice.file;
                EXPECT_TRUE(Utf16ToUtf8(message).ends_with(last)) << where << ": " << Utf16ToUtf8(message);
            }
            ShowOkBox(MenuUtil::Text(notice.title), message, MessageBoxPlainAnswer());
            ASSERT_TRUE(game.StepUntil([&] { return game.IsShownAt("camera/window_ok"); }, 3.0f)) << where;
            EveryTextFits(game.Find("camera/window_ok"), where);
            CloseCurrentMessageBox();
        }
    }
}

} // namespace

TEST(TextFitHarness, SaveNoticesInEnglish)
{
    SaveNotices("en");
}
TEST(TextFitHarness, SaveNoticesInGerman)
{
    SaveNotices("de");
}
TEST(TextFitHarness, ExtrasNoticesInEnglish)
{
    ExtrasNotices("en");
}
TEST(TextFitHarness, ExtrasNoticesInGerman)
{
    ExtrasNotices("de");
}
TEST(TextFitHarness, MenusInEnglish)
{
    Menus("en");
}
TEST(TextFitHarness, MenusInGerman)
{
    Menus("de");
}
TEST(TextFitHarness, DiaryAndMapInEnglish)
{
    Diary("en");
}
TEST(TextFitHarness, DiaryAndMapInGerman)
{
    Diary("de");
}
TEST(TextFitHarness, GuideInEnglish)
{
    Guide("en");
}
TEST(TextFitHarness, GuideInGerman)
{
    Guide("de");
}
TEST(TextFitHarness, PanelWithAFullLampInEnglish)
{
    Panel("en");
}
TEST(TextFitHarness, PanelWithAFullLampInGerman)
{
    Panel("de");
}
TEST(TextFitHarness, PuzzleNotesInEnglish)
{
    Notes("en");
}
TEST(TextFitHarness, PuzzleNotesInGerman)
{
    Notes("de");
}
TEST(TextFitHarness, DialLinesInEnglish)
{
    DialLines("en");
}
TEST(TextFitHarness, DialLinesInGerman)
{
    DialLines("de");
}

} // namespace TextFitHarnessTests

#include <gtest/gtest.h>

#include "GoldenImage.h"
#include "PlatKeyCodes.h"
#include "WidgetRig.h"
#include "cDirectGraphicsText.h"
#include "cEditBox.h"
#include "cTextMaterial.h"

namespace {

namespace key = plat::key;

// An edit box "edit" over a 96 x 8 box at (8, 8), with the block font
// "eb_font" (4-unit squares for 0x21-0x7E, no other glyphs) as font id 0.
SceneDescFixture EditScene()
{
    SceneDescFixture f;
    f.sceneName = "edit_scene";
    f.AddBlockFont("eb_font", 4);
    f.AddSolidTexture("eb_white", 0xFFFFFFFF);
    SceneDescFixture::AddQuadModel(f.GScene("eb_boxes"), "box", 0, 0, 96, 8, "eb_white");
    SceneFixtureNode& e = SceneDescFixture::Object(f.root, "editbox", "edit");
    SceneDescFixture::Set(e, "model", "eb_boxes", "box");
    SceneDescFixture::Set(e, "font_id", "0");
    SceneDescFixture::Place(e, 8, 8);
    return f;
}

struct EditBoxTest : ::testing::Test
{
    WidgetRig rig{128, 24};
    cEditBox* edit = nullptr;
    void SetUp() override
    {
        rig.MountFolder(EditScene(), "edit");
        cDirectGraphicsText::Instance()->GetRender().SetFont(0, cName("eb_font"));
        edit = static_cast<cEditBox*>(rig.Load("edit_scene")->FindChildByName("edit"));
        ASSERT_NE(edit, nullptr);
        rig.Watch(edit, {"on_change"});
    }
    void TearDown() override
    {
        // Nothing stays held for the next test.
        rig.Step([](plat::HeadlessWindow& w) {
            for (int k = 0; k < 256; ++k)
                w.SetKey(uint8_t(k), false);
        });
    }
    std::string Text() const
    {
        std::string s;
        for (char16_t c : edit->GetText())
            s += c < 0x80 ? char(c) : '?';
        return s;
    }
    int Changes()
    {
        int n = 0;
        for (const std::string& s : rig.log)
            n += s == "edit:on_change";
        rig.log.clear();
        return n;
    }
    // Press and release a key, each poll dt seconds.
    void Tap(uint8_t k, const std::u16string& text, float dt = 0.05f)
    {
        rig.Key(k, true, text, dt);
        rig.Key(k, false, {}, dt);
    }
    void Wait(float seconds, float dt = 0.1f)
    {
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            rig.Idle(dt);
    }
};

TEST_F(EditBoxTest, TypingRepeatSuppressionAndCaps)
{
    EXPECT_EQ(edit->TypeName(), cName("editbox"));
    Tap(key::A, u"a");
    Tap(key::B, u"b");
    EXPECT_EQ(Text(), "ab"); // two different letters in quick succession
    EXPECT_EQ(Changes(), 2);
    // The same letter pressed again at once, in either case, types again:
    // only a held key's repeat waits.
    Tap(key::B, u"b");
    Tap(key::B, u"B");
    EXPECT_EQ(Text(), "abbB");
    EXPECT_EQ(Changes(), 2);

    // A held key types again once the repeat delay has run out: polls of
    // 0.1 s take it at the first, fourth and seventh poll.
    Wait(0.3f);
    for (int i = 0; i < 7; ++i)
        rig.Key(key::C, true, u"c", 0.1f);
    rig.Key(key::C, false, {}, 0.1f);
    EXPECT_EQ(Text(), "abbBccc");
    Changes();

    edit->GetProperties().Get(cName("caps"))->SetBool(true);
    Wait(0.3f);
    Tap(key::Q, u"q");
    Tap(key::Space, u" ");
    Tap(key::Return, u"\n"); // Enter types nothing
    EXPECT_EQ(Text(), "abbBcccQ ");
    // No glyph for an accented letter: it is removed again, and the change
    // still counts.
    Changes();
    Tap(key::E, u"\u00E9");
    EXPECT_EQ(Text(), "abbBcccQ ");
    EXPECT_EQ(Changes(), 1);
    // "numeric" restricts nothing.
    edit->GetProperties().Get(cName("numeric"))->SetBool(true);
    Wait(0.3f);
    Tap(key::Z, u"z");
    EXPECT_EQ(Text(), "abbBcccQ Z");
}

// A name typed at a brisk pace: taps of one 60 Hz poll, and two taps of one
// key between two polls, each type their letter.
TEST_F(EditBoxTest, FastTapsOfOneKeyEachType)
{
    const float poll = 1.0f / 60;
    Tap(key::A, u"A", poll);
    Tap(key::N, u"n", poll);
    Tap(key::N, u"n", poll);
    Tap(key::A, u"a", poll);
    EXPECT_EQ(Text(), "Anna");
    EXPECT_EQ(Changes(), 4);

    rig.Step([](plat::HeadlessWindow& w) {
        for (int i = 0; i < 2; ++i) {
            w.SetKey(key::S, true, u"s");
            w.SetKey(key::S, false);
        }
    });
    EXPECT_EQ(Text(), "Annass");
}

TEST_F(EditBoxTest, LengthLimitStopsTheKeysOfAPoll)
{
    edit->GetProperties().Get(cName("data"))->SetText("abcdefghijklmnopq"); // 17
    const char16_t* letters = u"rstu";
    const uint8_t keys[] = {key::R, key::S, key::T, key::U};
    for (int i = 0; i < 4; ++i)
        Tap(keys[i], std::u16string(1, letters[i]));
    EXPECT_EQ(Text(), "abcdefghijklmnopqrs"); // 19 of the default 20
    EXPECT_EQ(Changes(), 2);

    edit->GetProperties().Get(cName("max_length"))->SetI32(5);
    edit->GetProperties().Get(cName("data"))->SetText("ab");
    Wait(0.3f);
    // Two keys pressed in one poll: both are taken, in the order pressed,
    // up to the limit.
    rig.Step([](plat::HeadlessWindow& w) {
        w.SetKey(key::F, true, u"f");
        w.SetKey(key::D, true, u"d");
    });
    EXPECT_EQ(Text(), "abfd");
    rig.Step([](plat::HeadlessWindow& w) {
        w.SetKey(key::D, false);
        w.SetKey(key::F, false);
    });
    Wait(0.3f);
    rig.Step([](plat::HeadlessWindow& w) {
        w.SetKey(key::G, true, u"g");
        w.SetKey(key::H, true, u"h");
    });
    EXPECT_EQ(Text(), "abfd"); // 4 code units: the limit of 5
}

TEST_F(EditBoxTest, BackspaceTiming)
{
    edit->GetProperties().Get(cName("data"))->SetText("abcdefgh");
    Wait(0.3f);
    // Held in polls of 0.15 s: one deletion at once, then one each time the
    // 0.2 s delay has run out.
    for (int i = 0; i < 5; ++i)
        rig.Key(key::Back, true, {}, 0.15f);
    EXPECT_EQ(Text(), "abcde");
    EXPECT_EQ(Changes(), 3);
    rig.Key(key::Back, false, {}, 0.15f);
    Wait(0.3f);

    // Released and pressed again within the delay: every press deletes at
    // once; held again, it waits for the delay.
    const float dt = 0.06f;
    rig.Key(key::Back, true, {}, dt);
    EXPECT_EQ(Text(), "abcd");
    rig.Key(key::Back, false, {}, dt);
    rig.Key(key::Back, true, {}, dt);
    EXPECT_EQ(Text(), "abc");
    for (int i = 0; i < 3; ++i)
        rig.Key(key::Back, true, {}, dt);
    EXPECT_EQ(Text(), "abc");
    rig.Key(key::Back, true, {}, dt);
    EXPECT_EQ(Text(), "ab");
    // Typed keys are not looked at while Backspace is down.
    rig.Key(key::K, true, u"k", dt);
    EXPECT_EQ(Text(), "ab");
    rig.Key(key::Back, false, {}, dt);
    rig.Key(key::K, false, {}, dt);

    // Eighteen quick Backspaces, a press and a release of a 60 Hz poll
    // each, delete eighteen characters.
    edit->GetProperties().Get(cName("data"))->SetText("abcdefghijklmnopqrs");
    Wait(0.3f);
    for (int i = 0; i < 18; ++i)
        Tap(key::Back, {}, 1.0f / 60);
    EXPECT_EQ(Text(), "a");

    edit->GetProperties().Get(cName("data"))->SetText("");
    Wait(0.3f);
    Changes();
    rig.Key(key::Back, true, {}, dt);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(Changes(), 1); // an empty text still reports the change
}

TEST_F(EditBoxTest, DataAndTextProperties)
{
    cPropertyTable& p = edit->GetProperties();
    p.Get(cName("data"))->SetText("quiet");
    EXPECT_EQ(Text(), "quiet");
    EXPECT_EQ(Changes(), 0);
    p.Get(cName("text"))->SetText("caf\xC3\xA9");
    EXPECT_EQ(edit->GetText(), u"caf\u00E9");
    EXPECT_EQ(Changes(), 1);
    std::string out;
    p.Get(cName("text"))->GetText(out);
    EXPECT_EQ(out, "caf\xC3\xA9");
    p.Get(cName("data"))->GetText(out);
    EXPECT_EQ(out, "caf\xC3\xA9");
    // "text" of the edit box replaced the material's.
    EXPECT_EQ(edit->GetMaterial()->GetText(), u"caf\u00E9");
}

TEST_F(EditBoxTest, CaretBlinksEveryHalfSecondInGoldenFrames)
{
    edit->GetProperties().Get(cName("data"))->SetText("Hi");
    // Polls of 0.2 s: the caret shows at the second (its blink timer starts
    // at 0 and toggles once below it), hides at the fifth.
    rig.Idle(0.2f);
    EXPECT_FALSE(edit->IsCaretShown());
    rig.Idle(0.2f);
    EXPECT_TRUE(edit->IsCaretShown());
    std::vector<uint32_t> shown = rig.Frame();
    EXPECT_TRUE(GoldenImage::Matches("game_scene/tests/golden", "editbox_caret_on", shown.data(), rig.width,
                                     rig.height, 2));
    rig.Idle(0.2f);
    rig.Idle(0.2f);
    EXPECT_TRUE(edit->IsCaretShown());
    rig.Idle(0.2f);
    EXPECT_FALSE(edit->IsCaretShown());
    std::vector<uint32_t> hidden = rig.Frame();
    EXPECT_TRUE(GoldenImage::Matches("game_scene/tests/golden", "editbox_caret_off", hidden.data(), rig.width,
                                     rig.height, 2));
    EXPECT_NE(shown, hidden);

    // An empty "cursor" makes the caret code 0, which the font cannot draw.
    edit->GetProperties().Get(cName("cursor"))->SetText("");
    for (int i = 0; i < 3; ++i)
        rig.Idle(0.2f);
    EXPECT_TRUE(edit->IsCaretShown());
    EXPECT_EQ(edit->GetMaterial()->GetText(), std::u16string(u"Hi") + u'\0');
}

TEST(EditBox, WithoutAFontDrawsNothing)
{
    WidgetRig rig(64, 16);
    auto* e = new cEditBox(cName("bare"), cGameScene::Instance()->GetCamera());
    e->GetProperties().Get(cName("data"))->SetText("abc");
    for (int i = 0; i < 3; ++i)
        rig.Idle(0.3f);
    for (uint32_t px : rig.Frame())
        ASSERT_EQ(px & 0xFFFFFF, 0u);
}

} // namespace

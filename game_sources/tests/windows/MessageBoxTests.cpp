#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_scene/tests/WidgetRig.h"
#include "GoldenImage.h"
#include "PlatKeyCodes.h"
#include "VideoStartup.h"
#include "cCursor.h"
#include "cEditBox.h"
#include "cGameApplication.h"
#include "cGameScene.h"
#include "cScriptServer.h"
#include "cTextMaterial.h"
#include "cTextObject.h"
#include "cWin32Data.h"
#include "cXmlResource.h"
#include "windows/MessageBoxes.h"
#include "windows/cOkBox.h"
#include "windows/cTextInputBox.h"
#include "windows/cYesNoBox.h"

namespace MessageBoxTests {

namespace {

namespace key = plat::key;

// Where the boxes' parts sit on the 256 x 192 screen (48 x 24 buttons).
constexpr int32_t kLeftX = 56, kRightX = 184, kButtonY = 44;

// One box scene "<name>": "title" and "message" text objects, buttons of
// 48 x 24 units at (32, 32) and (160, 32) marked as `buttons` says, and for
// the text-entry box an edit field marked "edit_field". Object names differ
// from the markers: the boxes find their parts by marker. `disappear` gives
// the box a 0.5 s "disappear" clip.
SceneDescFixture BoxScene(const std::string& name, const std::vector<std::string>& buttons, bool edit = false,
                          bool disappear = false)
{
    SceneDescFixture f;
    f.sceneName = name;
    const std::string texture = name + "_white", models = name + "_models";
    f.AddSolidTexture(texture, 0xFFFFFFFF);
    GSceneFixture& g = f.GScene(models);
    SceneDescFixture::AddQuadModel(g, "button", 0, 0, 48, 24, texture);
    SceneDescFixture::AddQuadModel(g, "line", 0, 0, 192, 16, texture);
    auto part = [&](const std::string& type, const std::string& marker, const std::string& model, float x, float y) {
        SceneFixtureNode& n = SceneDescFixture::Object(f.root, type, "part_" + marker);
        n.marker = marker;
        SceneDescFixture::Set(n, "model", models, model);
        SceneDescFixture::Place(n, x, y);
    };
    part("text", "title", "line", 32, 160);
    part("text", "message", "line", 32, 120);
    if (edit)
        part("editbox", "edit_field", "line", 32, 80);
    for (size_t i = 0; i < buttons.size(); ++i)
        part("button", buttons[i], "button", i == 0 ? 32.0f : 160.0f, 32);
    if (disappear) {
        SceneDescFixture::AddMotion(g, "fade", {0, 1}, {}, {}, {0, 0, 0, 0, 0, 0}, {}, {{"disappear", 1, 0, 0.5f}});
        SceneFixtureNode& panel = SceneDescFixture::Object(f.root, "object", "panel");
        SceneDescFixture::Set(panel, "motion", models, "fade");
    }
    return f;
}

std::string Narrow(const std::u16string& s)
{
    return std::string(s.begin(), s.end());
}

std::string TextOf(cGameObject* o)
{
    return o ? Narrow(static_cast<cTextObject*>(o)->GetMaterial()->GetText()) : "-";
}

struct MessageBoxTest : ::testing::Test
{
    WidgetRig rig;
    std::string calls;

    // Mounts the chosen box scenes and makes the boxes (attached by the
    // next scene update).
    void Make(bool ok, bool yesNo, bool textInput, bool okDisappears = false)
    {
        if (ok)
            rig.MountFolder(BoxScene("window_ok", {"ok"}, false, okDisappears), "ok");
        if (yesNo)
            rig.MountFolder(BoxScene("window_yn", {"yes", "no"}), "yn");
        if (textInput)
            rig.MountFolder(BoxScene("window_create", {"ok", "cancel"}, true), "create");
        CreateMessageBoxes();
        rig.Idle();
    }
    void TearDown() override
    {
        rig.Step([](plat::HeadlessWindow& w) {
            for (int k = 0; k < 256; ++k)
                w.SetKey(uint8_t(k), false);
        });
        rig.Clear();
    }

    // A callback that notes its name; "+arg" when it got an object, "+open"
    // when a box was still open when it ran.
    MessageBoxAnswer Note(const std::string& name)
    {
        return MakeFunctionCallback<void(cGameObject*)>([this, name](cGameObject* arg) {
            calls += (calls.empty() ? "" : " ") + name + (arg ? "+arg" : "") + (IsMessageBoxOpen() ? "+open" : "");
        });
    }
    std::string TakeCalls()
    {
        std::string out;
        out.swap(calls);
        return out;
    }
    void Tap(uint8_t k, const std::u16string& text = {})
    {
        rig.Key(k, true, text);
        rig.Key(k, false);
    }
    void Click(int32_t x, int32_t y = kButtonY)
    {
        rig.Mouse(x, y, true);
        rig.Mouse(x, y, false);
    }
    // Lets a closing box finish its disappearing phase.
    void Settle() { rig.Idle(1.0f); }
};

TEST_F(MessageBoxTest, BoxesAreMadeHiddenAndAttachedUnderTheCamera)
{
    rig.MountFolder(BoxScene("window_ok", {"ok"}), "ok");
    rig.MountFolder(BoxScene("window_create", {"ok", "cancel"}, true), "create");
    CreateMessageBoxes();
    cOkBox* ok = GetOkBox();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(GetYesNoBox(), nullptr); // no "window_yn" resource
    ASSERT_NE(GetTextInputBox(), nullptr);
    EXPECT_EQ(ok->GetParent(), nullptr); // queued until the scene's next update
    rig.Idle();
    EXPECT_EQ(ok->GetParent(), cGameScene::Instance()->GetCamera());
    EXPECT_EQ(GetTextInputBox()->GetParent(), cGameScene::Instance()->GetCamera());
    EXPECT_EQ(ok->GetState(), cWindow::kHidden);
    EXPECT_FALSE(ok->IsVisible());
    EXPECT_EQ(ok->GetSort(), 1000);
    EXPECT_EQ(ok->FindByMarkerName("ok")->GetSort(), 1000);
    EXPECT_EQ(ok->GetTitle(), ok->FindChildByName("part_title"));
    EXPECT_EQ(GetTextInputBox()->GetEditField(), GetTextInputBox()->FindChildByName("part_edit_field"));
    EXPECT_FALSE(IsMessageBoxOpen());
}

enum class Box
{
    Ok,
    YesNo,
    Text,
    BlankText, // the text-entry box with an initial text of blanks only
};

enum class Act
{
    ClickLeft, // "ok" or "yes"
    ClickRight, // "no" or "cancel"
    Escape,
    Enter,
};

TEST_F(MessageBoxTest, AnswersByClickAndKeyHideTheBoxFirst)
{
    Make(true, true, true);
    struct Row
    {
        const char* what;
        Box box;
        Act act;
        const char* calls; // what ran, in order
        bool stillOpen;
    } rows[] = {
        {"ok clicked", Box::Ok, Act::ClickLeft, "ok", false},
        {"ok box: Escape", Box::Ok, Act::Escape, "ok", false},
        {"ok box: Enter", Box::Ok, Act::Enter, "ok", false},
        {"yes clicked", Box::YesNo, Act::ClickLeft, "yes", false},
        {"no clicked", Box::YesNo, Act::ClickRight, "no", false},
        {"yes/no box: Escape answers no", Box::YesNo, Act::Escape, "no", false},
        {"yes/no box: Enter answers yes", Box::YesNo, Act::Enter, "yes", false},
        {"text box: ok clicked", Box::Text, Act::ClickLeft, "accept", false},
        {"text box: Enter accepts", Box::Text, Act::Enter, "accept", false},
        {"text box: cancel clicked", Box::Text, Act::ClickRight, "close", false},
        {"text box: Escape does nothing", Box::Text, Act::Escape, "", true},
        {"blank text: Enter is ignored", Box::BlankText, Act::Enter, "", true},
        {"blank text: the disabled ok takes no click", Box::BlankText, Act::ClickLeft, "", true},
        {"blank text: cancel still closes", Box::BlankText, Act::ClickRight, "close", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        switch (r.box) {
        case Box::Ok: ShowOkBox(u"Title", u"Message", Note("ok")); break;
        case Box::YesNo: ShowYesNoBox(u"Title", u"Message", Note("yes"), Note("no")); break;
        case Box::Text:
        case Box::BlankText:
            ShowTextInputBox(u"Title", u"Message", r.box == Box::Text ? u"Ann" : u"   ", Note("accept"),
                             Note("close"));
            break;
        }
        rig.Idle(); // the box without animations is shown after one update
        ASSERT_TRUE(IsMessageBoxOpen());
        switch (r.act) {
        case Act::ClickLeft: Click(kLeftX); break;
        case Act::ClickRight: Click(kRightX); break;
        case Act::Escape: Tap(key::Escape); break;
        case Act::Enter: Tap(key::Return); break;
        }
        // Every callback ran once, with a null argument, after its box closed.
        EXPECT_EQ(TakeCalls(), r.calls);
        EXPECT_EQ(IsMessageBoxOpen(), r.stillOpen);
        CloseCurrentMessageBox();
        Settle();
        EXPECT_EQ(TakeCalls(), ""); // closing by code answers nothing
    }
}

TEST_F(MessageBoxTest, OneBoxAtATimeAndAnAnswerMayAskTheNextQuestion)
{
    Make(true, true, true);
    ShowYesNoBox(u"First", u"Question", Note("yes1"), Note("no1"));
    cYesNoBox* yesNo = GetYesNoBox();
    EXPECT_EQ(GetCurrentMessageBox(), yesNo);
    // Dropped while the first box is open, appearing or shown.
    ShowOkBox(u"Ok", u"Dropped", Note("ok"));
    rig.Idle();
    ShowTextInputBox(u"Text", u"Dropped", u"x", Note("accept"), Note("close"));
    ShowYesNoBox(u"Second", u"Dropped", Note("yes2"), Note("no2"));
    EXPECT_EQ(GetOkBox()->GetState(), cWindow::kHidden);
    EXPECT_EQ(GetTextInputBox()->GetState(), cWindow::kHidden);
    EXPECT_EQ(TextOf(yesNo->GetTitle()), "First");
    EXPECT_EQ(TakeCalls(), ""); // none of the dropped callbacks ran

    // The answer hides the box before its callback, so the callback can
    // open the next box.
    yesNo->SetEventHandler(cYesNoBox::OnYesName(), MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) {
                               calls += "yes1";
                               ShowOkBox(u"Next", u"Question", Note("ok"));
                           }));
    Tap(key::Return);
    EXPECT_EQ(TakeCalls(), "yes1");
    EXPECT_TRUE(GetOkBox()->IsOpen());
    EXPECT_EQ(GetCurrentMessageBox(), GetOkBox());
    EXPECT_EQ(TextOf(GetOkBox()->GetTitle()), "Next");
    rig.Idle();
    Tap(key::Escape);
    EXPECT_EQ(TakeCalls(), "ok");
}

TEST_F(MessageBoxTest, EnteredTextIsTrimmedAndOkFollowsIt)
{
    Make(false, false, true);
    cTextInputBox* box = GetTextInputBox();
    auto* field = static_cast<cEditBox*>(box->GetEditField());
    ShowTextInputBox(u"Name", u"Who are you?", u"  Ann \t", Note("accept"), Note("close"));
    EXPECT_EQ(TextOf(box->GetTitle()), "Name");
    EXPECT_EQ(TextOf(box->GetMessage()), "Who are you?");
    EXPECT_EQ(Narrow(field->GetText()), "  Ann \t"); // shown as given
    EXPECT_EQ(Narrow(GetTextInputBoxText()), "Ann");
    EXPECT_TRUE(box->GetOk()->IsEnabled());
    rig.Idle();

    field->GetProperties().Get(cName("text"))->SetText("   ");
    EXPECT_EQ(Narrow(GetTextInputBoxText()), "");
    EXPECT_FALSE(box->GetOk()->IsEnabled());
    Tap(key::Return);
    EXPECT_TRUE(box->IsOpen());

    // Typing into the field keeps the entered text current.
    Tap(key::B, u"b");
    EXPECT_EQ(Narrow(field->GetText()), "   b");
    EXPECT_EQ(Narrow(GetTextInputBoxText()), "b");
    EXPECT_TRUE(box->GetOk()->IsEnabled());
    box->SetEventHandler(cTextInputBox::OnAcceptName(), MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) {
                             calls = "accept " + Narrow(GetTextInputBoxText());
                         }));
    Tap(key::Return);
    EXPECT_EQ(TakeCalls(), "accept b");
    EXPECT_FALSE(box->IsOpen());
}

TEST_F(MessageBoxTest, AClosingBoxAnswersOnlyOnce)
{
    Make(true, false, false, true);
    ShowOkBox(u"Title", u"Message", Note("ok"));
    rig.Idle();
    Tap(key::Return);
    EXPECT_EQ(TakeCalls(), "ok");
    ASSERT_EQ(GetOkBox()->GetState(), cWindow::kDisappearing);
    // Still visible while it disappears, but the answer is given.
    Tap(key::Return);
    Tap(key::Escape);
    Click(kLeftX);
    EXPECT_EQ(TakeCalls(), "");
    Settle();
    EXPECT_EQ(GetOkBox()->GetState(), cWindow::kHidden);
}

TEST_F(MessageBoxTest, WithoutAYesNoBoxTheAnswerIsYesAtOnce)
{
    Make(true, false, false);
    LogCapture& log = static_cast<SceneDrawRig&>(rig).log;
    ShowYesNoBox(u"Leave", u"Really?", Note("yes"), Note("no"));
    EXPECT_EQ(TakeCalls(), "yes");
    EXPECT_EQ(log.Count("No yes/no box for 'Leave'"), 1);
    EXPECT_FALSE(IsMessageBoxOpen());

    // Even while another box is open; that box keeps its callback.
    ShowOkBox(u"Title", u"Message", Note("ok"));
    ShowYesNoBox(u"Leave", u"Really?", Note("yes"), Note("no"));
    EXPECT_EQ(TakeCalls(), "yes+open");
    rig.Idle();
    Tap(key::Return);
    EXPECT_EQ(TakeCalls(), "ok");

    // The application's answers take no argument.
    int answered = 0;
    cSharedPtr<cCallback<void()>> yes = MakeFunctionCallback<void()>([&answered] { ++answered; });
    ShowYesNoBox(u"Leave", u"Really?", yes, cSharedPtr<cCallback<void()>>());
    EXPECT_EQ(answered, 1);

    // A missing OK or text-entry box shows nothing and runs nothing.
    Settle();
    rig.Clear();
    CreateMessageBoxes();
    ShowOkBox(u"Title", u"Message", Note("ok"));
    ShowTextInputBox(u"Title", u"Message", u"x", Note("accept"), Note("close"));
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_FALSE(IsMessageBoxOpen());
    EXPECT_EQ(GetTextInputBoxText(), u"");
}

TEST_F(MessageBoxTest, ArgumentLessAnswersAndTheFrameClock)
{
    Make(true, true, true);
    std::string answers;
    auto answer = [&answers](const char* name) {
        return MakeFunctionCallback<void()>([&answers, name] { answers += answers.empty() ? name : std::string(" ") + name; });
    };
    const MessageBoxPlainAnswer none;
    cWin32Data* data = cWin32Data::Instance();
    auto clockRestarted = [data](auto show) {
        const double before = data->GetTime();
        show();
        return data->GetLastTimeStamp() >= before;
    };

    EXPECT_TRUE(clockRestarted([&] { ShowYesNoBox(u"Leave", u"Really?", answer("yes"), answer("no")); }));
    rig.Idle();
    Click(kRightX);
    EXPECT_TRUE(clockRestarted([&] { ShowOkBox(u"Done", u"Saved", answer("ok")); }));
    EXPECT_TRUE(clockRestarted([&] { ShowOkBox(u"Dropped", u"", none); })); // dropped, clock restarted all the same
    rig.Idle();
    Tap(key::Return);
    Settle();
    EXPECT_TRUE(clockRestarted([&] { ShowTextInputBox(u"Name", u"", u"Ann", answer("accept"), none); }));
    rig.Idle();
    Tap(key::Return);
    EXPECT_EQ(answers, "no ok accept");
}

TEST_F(MessageBoxTest, BoxScenesWithoutTextPartsStillAsk)
{
    // Buttons only: no "title", "message" or "edit_field".
    SceneDescFixture f = BoxScene("window_create", {"ok", "cancel"});
    f.root.children.erase(f.root.children.begin(), f.root.children.begin() + 2);
    rig.MountFolder(f, "create");
    CreateMessageBoxes();
    rig.Idle();
    cTextInputBox* box = GetTextInputBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTitle(), nullptr);
    EXPECT_EQ(box->GetEditField(), nullptr);
    ShowTextInputBox(u"Name", u"Who?", u"Ann", Note("accept"), Note("close"));
    EXPECT_EQ(GetTextInputBoxText(), u"");
    rig.Idle();
    Click(kRightX);
    EXPECT_EQ(TakeCalls(), "close");
}

TEST_F(MessageBoxTest, CloseCurrentMessageBox)
{
    Make(true, false, false);
    cOkBox* ok = GetOkBox();
    ShowOkBox(u"Title", u"Message", Note("ok"));
    CloseCurrentMessageBox();
    EXPECT_EQ(ok->GetState(), cWindow::kDisappearing);
    EXPECT_EQ(GetCurrentMessageBox(), nullptr);
    Settle();
    EXPECT_EQ(ok->GetState(), cWindow::kHidden);
    EXPECT_EQ(TakeCalls(), "");

    // After the box closed itself the pointer still names it; nothing is hidden.
    ShowOkBox(u"Title", u"Message", Note("ok"));
    rig.Idle();
    Tap(key::Escape);
    Settle();
    EXPECT_EQ(TakeCalls(), "ok");
    CloseCurrentMessageBox();
    EXPECT_EQ(GetCurrentMessageBox(), ok);
    EXPECT_EQ(ok->GetState(), cWindow::kHidden);
    EXPECT_FALSE(ok->IsVisible());
}

TEST_F(MessageBoxTest, TearingTheSceneDownRunsNoAnswer)
{
    Make(true, true, true);
    ShowYesNoBox(u"Leave", u"Really?", Note("yes"), Note("no"));
    rig.Idle();
    rig.Clear(); // the scene deletes its objects, the open box among them
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_EQ(GetOkBox(), nullptr);
    EXPECT_EQ(GetYesNoBox(), nullptr);
    EXPECT_EQ(GetTextInputBox(), nullptr);
    EXPECT_EQ(GetCurrentMessageBox(), nullptr);
    EXPECT_FALSE(IsMessageBoxOpen());
}

MessageBoxAnswer Note(std::string& answers, const char* name)
{
    return MakeFunctionCallback<void(cGameObject*)>([&answers, name](cGameObject*) { answers += name; });
}

// The demo's boxes as a player meets them: the yes/no box slides in over
// 0.25 s, waits while its ornament pulses, answers a click on "No" and
// fades out. A frame of the open box is kept at half size (2 x 2 average)
// with a tolerance of 2 per channel for the text's blending.
TEST(MessageBoxDemo, TheYesNoBoxAppearsAnswersAndFades)
{
    WidgetRig rig(1024, 768);
    const char* source = std::getenv("ENGINE_TEST_SOURCE_DIR");
    const std::string demo = std::string(source ? source : ".") + "/demo";
    cCursor::Instance(); // knows the cursor files
    cScriptServer::Instance(); // knows "lua"
    VideoStartup();            // knows "ogv"
    rig.Mount(demo + "/game_pack");
    rig.Mount(demo + "/lang_pack");
    cResourcePtr<cXmlResource> config;
    SetXmlResourceByName(config, "config");
    ASSERT_TRUE(config && config->GetDocument());
    cGameApplication::ApplyConfig(config->GetDocument()->GetRoot());
    config.Reset();
    ASSERT_NE(rig.Load("start"), nullptr); // the backdrop the veil dims
    CreateMessageBoxes();
    rig.Idle();
    cYesNoBox* box = GetYesNoBox();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(GetOkBox(), nullptr);
    ASSERT_NE(GetTextInputBox(), nullptr);
    ASSERT_NE(GetTextInputBox()->GetEditField(), nullptr);
    ASSERT_NE(GetTextInputBox()->GetOk(), nullptr);

    std::string answers;
    ShowYesNoBox(u"Leave the game", u"Do you really want to leave?",
                 Note(answers, "yes"), Note(answers, "no"));
    rig.Mouse(20, 700, false, 0.1f);
    EXPECT_EQ(box->GetState(), cWindow::kAppearing);
    rig.Idle(0.2f);
    EXPECT_EQ(box->GetState(), cWindow::kShown);
    for (int i = 0; i < 6; ++i)
        rig.Idle(0.5f);
    EXPECT_EQ(box->GetState(), cWindow::kShown); // the looped "working" keeps it up

    std::vector<uint32_t> frame = rig.Frame();
    const std::vector<uint32_t> half = GoldenImage::HalfSize(frame, 1024, 768);
    EXPECT_TRUE(GoldenImage::Matches("game_sources/tests/golden", "demo_yes_no_box", half.data(), 512, 384, 2));

    rig.Mouse(602, 304, true);
    rig.Mouse(602, 304, false);
    EXPECT_EQ(answers, "no");
    EXPECT_EQ(box->GetState(), cWindow::kDisappearing);
    rig.Idle(0.25f);
    EXPECT_EQ(box->GetState(), cWindow::kHidden);

    // The text-entry box: "ok" stays disabled until something is typed.
    cTextInputBox* entry = GetTextInputBox();
    ShowTextInputBox(u"Your name", u"Who is playing?", u"", Note(answers, "accept"), Note(answers, "close"));
    rig.Idle(0.3f);
    ASSERT_EQ(entry->GetState(), cWindow::kShown);
    EXPECT_FALSE(entry->GetOk()->IsEnabled());
    rig.Key(key::A, true, u"A");
    rig.Key(key::A, false);
    rig.Key(key::N, true, u"n");
    rig.Key(key::N, false);
    EXPECT_EQ(GetTextInputBoxText(), u"An");
    EXPECT_TRUE(entry->GetOk()->IsEnabled());
    rig.Mouse(422, 274, true);
    rig.Mouse(422, 274, false);
    EXPECT_EQ(answers, "noaccept");
    rig.Idle(0.25f);
    EXPECT_EQ(entry->GetState(), cWindow::kHidden);

    EXPECT_EQ(static_cast<SceneDrawRig&>(rig).log.Count("Error"), 0) << static_cast<SceneDrawRig&>(rig).log.Text();
    rig.Clear();
}

} // namespace

} // namespace MessageBoxTests

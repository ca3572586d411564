/*
 * Tests the options window over the rig's sound groups, the graphics mode, the cursor mode and the
 * low-quality flag. SetUp sets both volumes to values between whole percents and shows the window,
 * so tests can check what opening shows and changes. Tests move sliders with the mouse or by
 * setting "cur", tick boxes, and press ok or cancel. TearDown puts back the cursor and quality
 * settings, since ticking those boxes changes them at once for the whole process.
 */
#include "menus/MenuFixture.h"
#include "cCursor.h"
#include "cDirectGraphics.h"
#include "cSlider.h"
#include "menus/cOptionsWindow.h"

namespace MenuOptionsTests {

namespace {

struct OptionsTest : ::testing::Test
{
    FakeMenuServices services;
    WidgetRig rig;
    cOptionsWindow* window = nullptr;
    // Both are captured when the fixture is built, before SetUp runs, and TearDown restores them.
    bool lowQuality = cGameObject::IsLowQuality();
    bool systemCursor = cCursor::Instance()->IsSystemMode();

    void SetUp() override
    {
        MountMenuScenes(rig);
        // These values fall between whole percents, so the truncation can be seen: 0.756 shows as
        // 75 and 0.419 as 41.
        rig.snd->GetSoundGroup().SetVolume(0.756f);
        rig.snd->GetMusicGroup().SetVolume(0.419f);
        window = new cOptionsWindow(cName("window_options"), cGameScene::Instance()->GetCamera());
        window->Show();
        rig.Idle();
        rig.Idle();
    }
    void TearDown() override
    {
        cGameObject::SetLowQuality(lowQuality);
        cCursor::Instance()->SetSystemMode(systemCursor);
    }
    cGameObject* Control(const char* name) { return Child(window, name); }
    int32_t Cur(const char* slider) { return static_cast<cSlider*>(Control(slider))->GetValue(); }
    bool Check(const char* name) { return MenuUtil::GetBool(Control(name), cName("check")); }
    // The player ticks a box: it toggles, then reports the click.
    void Tick(const char* name)
    {
        // The check is flipped before on_click fires, so the window reads the new value when it
        // handles the click.
        MenuUtil::SetBool(Control(name), cName("check"), !Check(name));
        Control(name)->FireEvent(cName("on_click"));
    }
    float SoundVolume() const { return rig.snd->GetSoundGroup().GetVolume(); }
    float MusicVolume() const { return rig.snd->GetMusicGroup().GetVolume(); }
};

TEST_F(OptionsTest, VolumesShowTruncatedAndOpeningChangesNothing)
{
    EXPECT_EQ(Cur("sound"), 75);
    EXPECT_EQ(Cur("music"), 41);
    // Showing the window writes nothing back: the volumes keep their fractions instead of becoming
    // 0.75 and 0.41.
    EXPECT_FLOAT_EQ(SoundVolume(), 0.756f) << "showing the window does not move the volume";
    EXPECT_FLOAT_EQ(MusicVolume(), 0.419f);
    EXPECT_EQ(Check("fullscreen"), rig.graphics->GetCurrentMode().fullScreen);
    EXPECT_EQ(Check("cursor"), cCursor::Instance()->IsSystemMode());
    EXPECT_EQ(Check("low_quality"), cGameObject::IsLowQuality());
    EXPECT_FALSE(window->IsSoundChanged());
}

TEST_F(OptionsTest, DraggingTheSoundSliderPlaysTheTestSoundAfterRelease)
{
    // Empties the log so that only sounds from the drag are counted.
    rig.TakeLog();
    // The sound knob stands at 75: x 95 to 115 of the slider at (20, 40).
    rig.Mouse(105, 50, false);
    rig.Mouse(105, 50, true);
    rig.Mouse(70, 50, true);
    rig.Mouse(60, 50, true);
    EXPECT_LT(Cur("sound"), 75);
    // During the drag the sound volume follows the slider as value / 100.
    EXPECT_FLOAT_EQ(SoundVolume(), float(Cur("sound")) / 100.0f);
    EXPECT_EQ(rig.TakeLog(), "") << "nothing while the button is held";
    rig.Mouse(60, 50, false);
    // The test sound plays on release, once; two more frames add nothing.
    EXPECT_EQ(rig.TakeLog(), "snd:button");
    rig.Idle();
    rig.Idle();
    EXPECT_EQ(rig.TakeLog(), "") << "once";

    // The music slider (knob at 41: x 61 to 81 at y 80 to 100) plays nothing.
    rig.Mouse(71, 90, false);
    rig.Mouse(71, 90, true);
    rig.Mouse(100, 90, true);
    rig.Mouse(100, 90, false);
    rig.Idle();
    // The music volume follows its slider the same way, but without any test sound.
    EXPECT_GT(Cur("music"), 41);
    EXPECT_FLOAT_EQ(MusicVolume(), float(Cur("music")) / 100.0f);
    EXPECT_EQ(rig.TakeLog(), "");
}

TEST_F(OptionsTest, CancelRestoresVolumesCursorAndLowQuality)
{
    const bool cursor = cCursor::Instance()->IsSystemMode();
    const bool quality = cGameObject::IsLowQuality();
    // Setting "cur" directly applies at once: 10 gives a volume of 0.1 and 90 gives 0.9.
    MenuUtil::SetInt(Control("sound"), cName("cur"), 10);
    MenuUtil::SetInt(Control("music"), cName("cur"), 90);
    Tick("cursor");
    Tick("low_quality");
    EXPECT_FLOAT_EQ(SoundVolume(), 0.1f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.9f);
    // The cursor and quality ticks also apply immediately, before any button is pressed.
    EXPECT_NE(cCursor::Instance()->IsSystemMode(), cursor) << "applied at once";
    EXPECT_NE(cGameObject::IsLowQuality(), quality);
    // Cancel brings back the values the window had when it was shown and starts closing it.
    Click(window, "cancel");
    EXPECT_FLOAT_EQ(SoundVolume(), 0.756f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.419f);
    EXPECT_EQ(cCursor::Instance()->IsSystemMode(), cursor);
    EXPECT_EQ(cGameObject::IsLowQuality(), quality);
    EXPECT_EQ(window->GetState(), cWindow::kDisappearing);
}

TEST_F(OptionsTest, OkAppliesAModeOnlyWhenFullScreenOrWidescreenChanged)
{
    const cDisplayMode before = rig.graphics->GetCurrentMode();
    MenuUtil::SetInt(Control("sound"), cName("cur"), 40);
    Click(window, "ok");
    // A change of volume alone leaves the display mode untouched.
    EXPECT_EQ(rig.graphics->GetCurrentMode(), before);
    EXPECT_FLOAT_EQ(SoundVolume(), 0.4f) << "volumes stay as set";
    EXPECT_EQ(window->GetState(), cWindow::kDisappearing);

    rig.Idle();
    rig.Idle();
    // The window is reopened after it has fully closed, so it starts again from the current mode.
    window->Show();
    rig.Idle();
    Tick("widescreen");
    ASSERT_NE(Check("widescreen"), before.wide);
    Click(window, "ok");
    // The expected mode is the base mode with wide flipped and fullscreen kept as it was; the
    // width is compared against the base mode's width.
    cDisplayMode wanted = rig.graphics->GetBaseMode();
    wanted.wide = !before.wide;
    wanted.fullScreen = before.fullScreen;
    EXPECT_EQ(rig.graphics->GetCurrentMode().wide, wanted.wide);
    EXPECT_EQ(rig.graphics->GetCurrentMode().fullScreen, before.fullScreen);
    EXPECT_EQ(rig.graphics->GetCurrentMode().width, wanted.width);
}

} // namespace

} // namespace MenuOptionsTests

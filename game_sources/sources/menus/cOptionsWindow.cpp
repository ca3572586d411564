/*
 * Builds the options dialog from its own scene and ties each marker control to a setting that
 * lives elsewhere. The constructor finds the controls, hides the ones the platform cannot offer
 * and binds the sliders and buttons. Show copies the current volumes, cursor mode and quality into
 * the mSaved fields and writes them into the controls, with mFilling set so that their change
 * events are ignored. The slider and check handlers then change the live values at once: OnCancel
 * writes the copies back, and OnOk applies the display mode only when full screen or widescreen
 * differs. Update plays a test sound once the sound slider has been let go.
 */
#include "menus/cOptionsWindow.h"

#include "GraphicsLink.h"
#include "cCursor.h"
#include "cDirectGraphics.h"
#include "cSnd.h"
#include "cWin32Input.h"
#include "win32.h"
#include "windows/MenuUtil.h"

namespace {
// Interned once on the first call and reused; this is the property under which each check box
// keeps its state.
const cName& CheckName()
{
    static const cName name("check");
    return name;
}
const cName& CurName()
{
    static const cName name("cur");
    return name;
}
// Null when no sound system is current; every caller checks for that and leaves the volume alone.
cSndGroup* SoundGroup()
{
    cSnd* snd = cSnd::Current();
    return snd ? &snd->GetSoundGroup() : nullptr;
}
cSndGroup* MusicGroup()
{
    cSnd* snd = cSnd::Current();
    return snd ? &snd->GetMusicGroup() : nullptr;
}
} // namespace

cOptionsWindow::cOptionsWindow(const cName& name, cGameObject* parent) : cModalWindow(name, parent)
{
    LoadOwnScene();
    mSound = FindByMarkerName("sound");
    mMusic = FindByMarkerName("music");
    mFullScreen = FindByMarkerName("fullscreen");
    mCursor = FindByMarkerName("cursor");
    mLowQuality = FindByMarkerName("low_quality");
    mWideScreen = FindByMarkerName("widescreen");

    // Hiding keeps the pointer, so Show still fills a hidden control and OnCancel still restores
    // its setting.
    if (!CanUseSystemCursor() && mCursor)
        mCursor->SetVisible(false);
    if (!CanUseLowQuality() && mLowQuality)
        mLowQuality->SetVisible(false);
    if (!CanSwitchWidescreen() && mWideScreen)
        mWideScreen->SetVisible(false);
    // Both sliders run from 0 to 100, the percent scale that Show and the change handlers convert
    // to and from the 0..1 volume.
    for (cGameObject* slider : {mSound, mMusic}) {
        MenuUtil::SetInt(slider, cName("min"), 0);
        MenuUtil::SetInt(slider, cName("max"), 100);
    }

    static const cName onChange("on_change");
    if (mSound)
        mSound->SetEventHandler(onChange, MakeCallback(this, &cOptionsWindow::OnSoundChanged));
    if (mMusic)
        mMusic->SetEventHandler(onChange, MakeCallback(this, &cOptionsWindow::OnMusicChanged));
    MenuUtil::BindClick(this, cName("ok"), MakeCallback(this, &cOptionsWindow::OnOk));
    MenuUtil::BindClick(this, cName("cancel"), MakeCallback(this, &cOptionsWindow::OnCancel));
    MenuUtil::BindClick(this, cName("cursor"), MakeCallback(this, &cOptionsWindow::OnCursorClicked));
    MenuUtil::BindClick(this, cName("low_quality"), MakeCallback(this, &cOptionsWindow::OnLowQualityClicked));
}

void cOptionsWindow::Show()
{
    cWindow::Show();
    cSndGroup* sound = SoundGroup();
    cSndGroup* music = MusicGroup();
    // With no sound group the saved volume is 0, and OnCancel does not restore it, because it
    // checks for the group in the same way.
    mSavedSound = sound ? sound->GetVolume() : 0.0f;
    mSavedMusic = music ? music->GetVolume() : 0.0f;
    mFilling = true;
    // Truncated, not rounded: 0.756 shows as 75.
    MenuUtil::SetInt(mSound, CurName(), int32_t(mSavedSound * 100.0f));
    MenuUtil::SetInt(mMusic, CurName(), int32_t(mSavedMusic * 100.0f));
    cDirectGraphics* graphics = GetGraphicsObject();
    if (mFullScreen && graphics)
        MenuUtil::SetBool(mFullScreen, CheckName(), graphics->GetCurrentMode().fullScreen);
    if (mCursor) {
        // The cursor copy is taken only when the control exists, and OnCancel restores it under
        // the same condition.
        mSavedCursor = cCursor::Instance()->IsSystemMode();
        MenuUtil::SetBool(mCursor, CheckName(), mSavedCursor);
    }
    if (mLowQuality) {
        mSavedLowQuality = cGameObject::IsLowQuality();
        MenuUtil::SetBool(mLowQuality, CheckName(), mSavedLowQuality);
    }
    if (mWideScreen && graphics)
        MenuUtil::SetBool(mWideScreen, CheckName(), graphics->GetCurrentMode().wide);
    mFilling = false;
    // Drops a test sound still pending from an earlier showing.
    mSoundChanged = false;
}

void cOptionsWindow::Hide()
{
    cWindow::Hide();
}

void cOptionsWindow::OnSoundChanged(cGameObject*)
{
    if (mFilling)
        return;
    // A slider value of 75 gives a volume of 0.75. Only this handler sets mSoundChanged, so only
    // the sound slider leads to a test sound.
    const float cur = MenuUtil::GetFloat(mSound, CurName());
    mSoundChanged = true;
    if (cSndGroup* sound = SoundGroup())
        sound->SetVolume(cur / 100.0f);
}

void cOptionsWindow::OnMusicChanged(cGameObject*)
{
    if (mFilling)
        return;
    const float cur = MenuUtil::GetFloat(mMusic, CurName());
    if (cSndGroup* music = MusicGroup())
        music->SetVolume(cur / 100.0f);
}

// While the primary button is held, the function returns with mSoundChanged still true, so the
// sound plays on the first frame after release. If the button sound is already playing, the flag
// stays set and the check repeats on the next frame.
void cOptionsWindow::Update(float dt)
{
    cWindow::Update(dt);
    if (!mSoundChanged)
        return;
    cWin32Input* input = cWin32Input::Existing();
    if (input && input->IsDown(cWin32Input::kMousePrimary))
        return;
    // The test sound plays once the slider is let go, at the new volume.
    cSndGroup* sound = SoundGroup();
    if (!sound) {
        mSoundChanged = false;
        return;
    }
    cSndResourcePtr button;
    SetSoundByName(button, cName("button"));
    if (!sound->IsPlaying(button)) {
        mSoundChanged = false;
        sound->Play(button, false);
    }
}

void cOptionsWindow::OnCursorClicked(cGameObject* check)
{
    // Reads the check box's state after the click and applies it as the cursor mode at once; no
    // confirmation is needed.
    cCursor::Instance()->SetSystemMode(MenuUtil::GetBool(check, CheckName()));
}

void cOptionsWindow::OnLowQualityClicked(cGameObject* check)
{
    cGameObject::SetLowQuality(MenuUtil::GetBool(check, CheckName()));
}

// Volumes, cursor and quality are already live, so OnOk only settles the display. A missing
// control counts as unchanged because it takes the current mode's value.
void cOptionsWindow::OnOk(cGameObject*)
{
    cDirectGraphics* graphics = GetGraphicsObject();
    if (graphics) {
        const cDisplayMode& current = graphics->GetCurrentMode();
        const bool wide = mWideScreen ? MenuUtil::GetBool(mWideScreen, CheckName()) : current.wide;
        const bool full = mFullScreen ? MenuUtil::GetBool(mFullScreen, CheckName()) : current.fullScreen;
        if (wide != current.wide || full != current.fullScreen) {
            // The new mode starts from the base mode rather than the current one, and only the two
            // flags are replaced. When neither flag differs, ApplyMode is skipped, so pressing OK
            // without edits never resets the display.
            cDisplayMode mode = graphics->GetBaseMode();
            mode.fullScreen = full;
            mode.wide = wide;
            graphics->ApplyMode(mode);
        }
    }
    Hide();
}

// Full screen and widescreen need nothing here, because only OnOk ever applies them.
void cOptionsWindow::OnCancel(cGameObject*)
{
    if (cSndGroup* sound = SoundGroup())
        sound->SetVolume(mSavedSound);
    if (cSndGroup* music = MusicGroup())
        music->SetVolume(mSavedMusic);
    if (mCursor)
        cCursor::Instance()->SetSystemMode(mSavedCursor);
    if (mLowQuality)
        cGameObject::SetLowQuality(mSavedLowQuality);
    Hide();
}

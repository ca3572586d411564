#pragma once
#include "windows/cModalWindow.h"

// "window_options": sound and music volumes, full screen, widescreen, the
// system cursor and low quality. Every control edits a live value owned
// elsewhere (the settings write them at exit). Volumes, cursor and quality
// change at once and are put back by "cancel"; full screen and widescreen
// change only on "ok", and only when one of them differs.
class cOptionsWindow : public cModalWindow
{
public:
    cOptionsWindow(const cName& name, cGameObject* parent);

    void Update(float dt) override;
    void Show() override;
    void Hide() override;

    void OnSoundChanged(cGameObject* slider);
    void OnMusicChanged(cGameObject* slider);
    void OnOk(cGameObject* button);
    void OnCancel(cGameObject* button);
    void OnCursorClicked(cGameObject* check);
    void OnLowQualityClicked(cGameObject* check);

    bool IsSoundChanged() const { return mSoundChanged; }

private:
    float mSavedSound = 0.0f;
    float mSavedMusic = 0.0f;
    bool mSoundChanged = false;
    bool mSavedCursor = false;
    bool mSavedLowQuality = false;
    // Set while Show writes the controls: their change events are not the
    // player's and must not move the volumes.
    bool mFilling = false;
    cGameObject* mSound = nullptr;
    cGameObject* mMusic = nullptr;
    cGameObject* mFullScreen = nullptr;
    cGameObject* mCursor = nullptr;
    cGameObject* mLowQuality = nullptr;
    cGameObject* mWideScreen = nullptr;
};

#include "cLoadingScreen.h"

#include "cGame.h"
#include "cGameLocation.h"
#include "cSnd.h"

cLoadingScreen::cLoadingScreen(const cName& name, cGameObject* parent) : cModalWindow(name, parent)
{
    LoadOwnScene();
    SetSort(2000, true);
}

void cLoadingScreen::Show()
{
    cModalWindow::Show();
    mTimeLeft = kMinimumTime;
    mHideRequested = false;
}

void cLoadingScreen::Hide()
{
    mHideRequested = true;
}

void cLoadingScreen::Update(float dt)
{
    cModalWindow::Update(dt);
    mTimeLeft -= dt;
    if (mTimeLeft < 0.0f && mHideRequested && IsOpen()) {
        GetAnimations().StopAll();
        SetState(kDisappearing);
    }
}

bool cLoadingScreen::DisappearStep(float dt)
{
    if (mTimeLeft > 0.0f)
        return false;
    cGame* game = cGame::Instance();
    cGameLocation* location = game ? game->GetCurrentLocation() : nullptr;
    if (location && !location->IsVisible()) {
        if (cSnd* snd = cSnd::Current())
            snd->GetMusicGroup().StopAll();
        game->OnLocationReady(location);
        location->SetVisible(true);
        location->Show();
    }
    return cModalWindow::DisappearStep(dt);
}

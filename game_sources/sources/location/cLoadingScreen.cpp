/*
 * Covers the first location until kMinimumTime has run out and a hide has been asked for. Show
 * restarts the countdown and clears the request, Hide only sets the request, and Update then
 * starts disappearing. The first disappearing step reveals the current location.
 */
#include "location/cLoadingScreen.h"

#include "cSnd.h"
#include "location/cGameLocation.h"
#include "location/cLocationHost.h"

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
    cLocationHost* host = LocationHost();
    cGameLocation* location = host ? host->GetCurrentLocation() : nullptr;
    // The visibility check runs the hand-over only once, on the first disappearing step, and the
    // music stops before the location starts.
    if (location && !location->IsVisible()) {
        if (cSnd* snd = cSnd::Current())
            snd->GetMusicGroup().StopAll();
        host->OnLocationReady(location);
        location->SetVisible(true);
        location->Show();
    }
    return cModalWindow::DisappearStep(dt);
}

/*
 * Runs the game application: the constructor sets up the loading screen, the profile manager and
 * the script functions, then makes the object the instance. Update moves input, scene, cursor,
 * sound, the location flow and looped sounds forward by the frame time, while IdleUpdate only
 * moves input, sound and scene with no time passing. Render draws the scene and the cursor,
 * presents the frame and, on the first drawn frame only, may write it to a file. Start puts the
 * start scene under the camera and Shutdown deletes it; locations are kept in mLocations by
 * handle.
 */
#include "cGame.h"

#include <cstdlib>

#include "ErrorReport.h"
#include "GfxHeadlessPresenter.h"
#include "GameGlobals.h"
#include "MessageBoxes.h"
#include "cCursor.h"
#include "cDirectGraphics.h"
#include "cGameLocation.h"
#include "cLoadingScreen.h"
#include "cGameScene.h"
#include "cPlayerState.h"
#include "cProfileManager.h"
#include "cSceneLoaderBase.h"
#include "cSceneResource.h"
#include "cSnd.h"
#include "cWin32Data.h"
#include "cWin32Input.h"

namespace {
// Where these reports say they come from.
constexpr cReportSite kSiteFrameShot{"game_sources\\sources\\cGame", 74};
constexpr cReportSite kSiteStartScene{"game_sources\\sources\\cGame", 85};
} // namespace

namespace {
// Set by the constructor and cleared only by the destructor of that same object, so destroying an
// older cGame leaves a newer one in place.
cGame* gGame = nullptr;
} // namespace

cGame* cGame::Instance()
{
    return gGame;
}

cGame::cGame()
{
    mLoadingScreen = CreateLoadingScreen();
    cProfileManager* profiles = cProfileManager::Instance();
    // Each player state a profile needs is made through this lambda.
    profiles->Init("velkorine", GetProductId(), [] { return new cPlayerState; }, nullptr, 1);
    RegisterScriptFunctions();
    // Set only after the profiles and script functions are set up, so Instance() returns null
    // while those calls run.
    gGame = this;
    profiles->SetCheatMode(false);
}

cGame::~cGame()
{
    if (gGame == this)
        gGame = nullptr;
}

cGame::LocationHandle cGame::AddLocation(cGameLocation* location)
{
    const LocationHandle handle = ReserveLocationHandle();
    PublishLocation(handle, location);
    return handle;
}

void cGame::RemoveLocation(LocationHandle handle)
{
    // Only the map entry goes; the location object is not deleted here, and a handle that is not
    // there changes nothing.
    mLocations.erase(handle);
}

cGameLocation* cGame::FindLocation(LocationHandle handle) const
{
    auto it = mLocations.find(handle);
    // An unknown or removed handle gives null.
    return it == mLocations.end() ? nullptr : it->second;
}

bool cGame::IsInputFree() const
{
    // Input is free only when none of these holds: a comics page, an open movie, a running
    // brick-breaker, a blocking dialogue.
    return !IsComicsPageShown() && !(mMoviePlayer && mMoviePlayer->IsOpen()) && !IsBrickBreakerRunning() &&
           !IsDialogueBlocking();
}

bool cGame::IsComicsPageShown() const
{
    return false;
}

// First bodies until the diary exists (the panel's seams call them).
bool cGame::IsDiaryShown() const
{
    return false;
}

void cGame::OpenDiary() {}

void cGame::PlayMovie(const std::string&) {}

void cGame::StopLocationSounds()
{
    cSnd* snd = cSnd::Current();
    for (const std::string& name : mLoopedSounds) {
        cSndResourcePtr resource;
        // Each remembered name is looked up as a sound again, so a name with no sound resource is
        // skipped.
        SetSoundByName(resource, cName(name));
        if (snd && resource)
            snd->GetSoundGroup().Stop(resource);
    }
    // Cleared even when there is no sound object, so the list never carries old names over.
    mLoopedSounds.clear();
}

bool cGame::Update(float frameTime)
{
    // Input is updated before the scene reads it, and the cursor after the scene has moved.
    cWin32Input::Instance()->Update(frameTime);
    cGameScene* scene = cGameScene::Instance();
    scene->ProcessInput();
    scene->Update(frameTime);
    cCursor::Instance()->Update(frameTime);
    // The sound object may not exist; the frame goes on without it.
    if (cSnd* sound = cSnd::Existing())
        sound->Update(frameTime);
    // Location flow and looped sounds follow the scene update, so they see this frame's scene
    // state.
    UpdateLocationFlow();
    UpdateLoopedSounds();
    return true;
}

void cGame::IdleUpdate(float)
{
    // Zero time: nothing that runs by time moves on, and the cursor and location flow are not
    // touched at all.
    cWin32Input::Instance()->Update(0.0f);
    if (cSnd* sound = cSnd::Existing())
        sound->Update(0.0f);
    cGameScene::Instance()->Update(0.0f);
}

void cGame::Render()
{
    cDirectGraphics* graphics = cDirectGraphics::Existing();
    // Without graphics nothing is drawn and no frame shot is tried.
    if (!graphics)
        return;
    graphics->BeginFrame();
    cGameScene::Instance()->BuildRenderList();
    cCursor::Instance()->Render();
    graphics->Present();
    // After Present, so the saved image is the frame just shown.
    SaveFrameShot(*graphics);
}

void cGame::SaveFrameShot(cDirectGraphics& graphics)
{
    // ENGINE_FRAME_SHOT=<file.png>: a headless run writes its first frame
    // there and ends (checks of what the game shows).
    if (mFrameShotDone)
        return;
    // Set before any check, so the variable is read on the first drawn frame only; later frames
    // skip even when nothing was written.
    mFrameShotDone = true;
    const char* path = std::getenv("ENGINE_FRAME_SHOT");
    auto* presenter = dynamic_cast<plat::GfxHeadlessPresenter*>(graphics.GetPresenter());
    // An unset or empty variable, or a presenter that is not headless, writes nothing and the game
    // runs on.
    if (!path || !*path || !presenter)
        return;
    // A failed write is reported, but the run still ends.
    if (!presenter->SavePng(path))
        ENGINE_REPORT(REPORT_ERROR, kSiteFrameShot, "Frame could not be written to %s\n", path);
    cWin32Data::Instance()->Quit();
}

bool cGame::Start(const std::vector<std::string>& words)
{
    cGameApplication::Start(words);
    // When the command line has already started something, the start scene is not shown.
    if (StartFromCommandLine(words))
        return true;
    static const cName start("start");
    cResourcePtr<cSceneResource> description;
    SetSceneResource(description, start);
    // A missing resource or one with no root is reported, yet Start still returns true and the
    // game runs without a start scene.
    if (!description || !description->GetRoot()) {
        ENGINE_REPORT(REPORT_ERROR, kSiteStartScene, "Start scene 'start' missing\n");
        return true;
    }
    cGameScene* scene = cGameScene::Instance();
    // Hung under the camera when there is one, else under the scene root.
    cGameObject* parent = scene->GetCamera() ? scene->GetCamera() : &scene->GetRoot();
    mStartScene = new cGameObject(start, parent);
    mStartScene->LoadFromDesc(*description->GetRoot());
    return true;
}

void cGame::Shutdown()
{
    // Deleting null does nothing, and clearing the pointer makes a second call harmless.
    delete mStartScene;
    mStartScene = nullptr;
}

bool cGame::SaveProfileAtExit()
{
    cProfileManager* profiles = cProfileManager::Existing();
    cProfile* profile = profiles ? profiles->GetCurrent() : nullptr;
    // Whether to save rests on ShouldSaveProfileAtExit, which gets null when there is no manager
    // or no current profile.
    if (!ShouldSaveProfileAtExit(profile ? &profile->GetPlayerName() : nullptr))
        return false;
    return profile->Save();
}

void cGame::CreateMessageBoxes()
{
    ::CreateMessageBoxes();
}

void cGame::ShowYesNoBox(const std::u16string& title, const std::u16string& message, const Answer& onYes,
                         const Answer& onNo)
{
    ::ShowYesNoBox(title, message, onYes, onNo);
}

// Game events, the location change, the return to the main menu, the start
// of a game, minigames, and the game's location steps.
#include <algorithm>

#include "books/cDiary.h"
#include "cGameScene.h"
#include "cSceneLoaderBase.h"
#include "cScriptResource.h"
#include "cSnd.h"
#include "cWin32Data.h"
#include "game/OptionNames.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "location/cLoadingScreen.h"
#include "location/cLocationLoader.h"
#include "menus/cDifficultyWindow.h"
#include "minigames/cMinigame.h"
#include "panel/PanelSteps.h"
#include "search/cPanelSearch.h"
#include "state/GameReportSites.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "windows/WindowTeardown.h"
#include "windows/cWindowHolder.h"

namespace {

// The camera when the scene has one, otherwise the scene's root. It is the parent for the loading
// screen, for locations loaded here, for minigames without a location and for windows opened from
// the command line.
cGameObject* CameraObject()
{
    cGameScene* scene = cGameScene::Instance();
    return scene->GetCamera() ? scene->GetCamera() : &scene->GetRoot();
}

// Shows the difficulty window; its close continues the start.
void AskDifficulty(cGame& game)
{
    // The window continues the start when the player closes it; a window
    // deleted with the game (teardown) must not start anything.
    auto continueStart = MakeFunctionCallback<void(int32_t)>([](int32_t) {
        // The game is looked up when the window closes rather than captured, so a close that comes
        // after the game is gone does nothing.
        if (IsWindowTeardown())
            return;
        if (cGame* current = cGame::Instance())
            current->ContinueStart();
    });
    cWindowHolder& holder = game.GetDifficultyHolder();
    // The holder may build the window later through its loader, so the close handler is attached
    // whenever the window gets created rather than here.
    holder.SetOnCreated(MakeFunctionCallback<void(cWindow*)>([continueStart](cWindow* window) {
        // Only a cDifficultyWindow gets the handler; any other window the holder builds is left
        // without one.
        if (auto* difficulty = dynamic_cast<cDifficultyWindow*>(window))
            difficulty->SetOnClosed(continueStart);
    }));
    holder.Show();
    // No window to ask with (it could not be built): the game starts as if
    // the player had closed it.
    if (!holder.GetWindow() && !holder.IsLoaderPending())
        game.ContinueStart();
}

// A new game for the command line's developer options: the active profile
// is cleared, or "Player" is made (or picked when it exists) and selected.
void UseTestProfile()
{
    // With a current player, the same profile is reused and its game wiped; only without one is a
    // profile made.
    if (cPlayerState* player = cPlayerState::Current()) {
        player->Clear();
        return;
    }
    cProfileManager* profiles = cProfileManager::Instance();
    profiles->Create(u"Player");
    profiles->Select(u"Player");
}

// The first element equal to `option` with an element after it.
const std::string* OptionArgument(const std::vector<std::string>& words, const char* option)
{
    // Only the first match counts: in {"-form", "-location"} the option "-form" gives "-location",
    // and in {"x", "-form"} it gives null because nothing follows it.
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i] == option)
            return i + 1 < words.size() ? &words[i + 1] : nullptr;
    return nullptr;
}

} // namespace

// Runs a one-shot script handler stored in the player's gameEvents under the event's name. The
// handler is "script.function" or a bare name used as both: "cellar.on_open" calls on_open in
// cellar, while "intro" calls intro in intro. Nothing happens without a current player or an
// entry, or when the handler is empty.
void cGame::FireEvent(const std::string& event)
{
    cPlayerState* player = cPlayerState::Current();
    if (!player)
        return;
    auto it = player->gameEvents.find(event);
    if (it == player->gameEvents.end())
        return;
    // Copied before the entry is cleared, so a second firing finds it empty and does nothing,
    // while a handler the script stores during the call is kept.
    const std::string handler = it->second;
    it->second.clear();
    if (handler.empty())
        return;
    const size_t dot = handler.find('.');
    const std::string script = dot == std::string::npos ? handler : handler.substr(0, dot);
    const std::string function = dot == std::string::npos ? handler : handler.substr(dot + 1);
    const cName name(script);
    // A loaded location with the script's name takes the call, and the search stops there;
    // otherwise the script is loaded as a resource and called if it has a state.
    for (const auto& [handle, location] : mLocations)
        if (location && location->GetName() == name) {
            location->CallScript(function);
            return;
        }
    cResourcePtr<cScriptResource> resource;
    SetScript(resource, name);
    if (resource && resource->GetState())
        resource->GetState()->Call(function);
}

// The location loader's callback. The location is marked loaded in every case, but while the
// loading screen is open the new location is hidden and the panel, its show step and
// on_location_loaded are not done here.
void cGame::OnLocationReady(cGameObject* location)
{
    mLocationLoaded = true;
    if (IsLoadingScreenOpen()) {
        if (location)
            location->SetVisible(false);
        return;
    }
    // The holder builds the panel the first time and shows it afterwards.
    if (mPanelHolder)
        mPanelHolder->Show();
    PanelSteps::PlayShow(mPanel);
    FireEvent("on_location_loaded");
}

// Panel fades are finished and fliers delivered before on_main_menu fires and the sounds stop. The
// minigame is closed after mStarted is cleared, and the location's states are stored before it is
// hidden and dropped as current.
void cGame::ToMainMenu()
{
    PanelSteps::FinishFadesWithin(mPanel, nullptr);
    PanelSteps::DeliverFliers(mPanel);
    FireEvent("on_main_menu");
    StopLocationSounds();
    if (cSnd* snd = cSnd::Current())
        snd->GetMusicGroup().StopAll();
    mStarted = false;
    CloseMinigameForMenu();
    if (cGameLocation* location = mCurrentLocation) {
        cPanelSearch::LeaveBrickBreaker();
        cPanelSearch::FinishPendingIspyPage();
        location->StoreStates();
        location->Hide();
        mCurrentLocation = nullptr;
    }
    PanelSteps::HideForMenu(mPanel);
    PanelSteps::StopDialogue(mDialogManager);
    if (mMainMenuHolder)
        mMainMenuHolder->Show();
    // Read by the checks of a headless start, which have nothing else to see.
    ENGINE_REPORT(REPORT_PLAIN, kSiteMainMenu, "Main menu\n");
}

// Begins or resumes the current player's game; without a player it does nothing.
void cGame::StartGame()
{
    cPlayerState* player = cPlayerState::Current();
    if (!player)
        return;
    static const cName global("global");
    auto& globals = player->variables[global];
    // Read before Clear so a restart keeps both completion flags. If "game_complete" held "1",
    // Clear wipes it and the copy writes "1" back into the fresh globals.
    const std::string complete = globals["game_complete"];
    const std::string extraComplete = globals["extra_game_complete"];
    const bool restart = player->restart;
    if (restart) {
        player->Clear();
        auto& cleared = player->variables[global];
        cleared["game_complete"] = complete;
        cleared["extra_game_complete"] = extraComplete;
    }
    // A negative difficulty means none is chosen yet, so the window asks and ContinueStart runs
    // when it closes; otherwise the start continues at once.
    if (player->difficulty < 0)
        AskDifficulty(*this);
    else
        ContinueStart();
    // A new game (no location yet) or a restart also empties the inventory and runs main's
    // on_start_game. This runs right after the difficulty step begins, whether or not the window
    // has closed.
    if (player->currentLocation.empty() || restart) {
        PanelSteps::ResetInventory(mPanel);
        cResourcePtr<cScriptResource> main;
        SetScriptByName(main, "main");
        if (main && main->GetState())
            main->GetState()->Call("on_start_game");
    }
}

// The second half of the start: it hides an open main menu, forgets any shown minigame, marks the
// game started and opens the loading screen if there is one.
void cGame::ContinueStart()
{
    if (cWindow* menu = mMainMenuHolder ? mMainMenuHolder->GetWindow() : nullptr; menu && menu->IsOpen())
        menu->Hide();
    mShownMinigame = nullptr;
    mStarted = true;
    if (mLoadingScreen)
        mLoadingScreen->Show();
}

// Returns false only when no minigame of that type could be made. It returns true when one was
// shown or one is already live.
bool cGame::RunMinigame(cGameLocation* location, const std::string& type)
{
    // One minigame at a time, also while the last one fades out.
    if (mLiveMinigame)
        return true;
    const cName name(type);
    // A minigame for a location hangs under that location; one without a location goes under the
    // camera object.
    cGameObject* parent = location ? static_cast<cGameObject*>(location) : CameraObject();
    // Made before anything else changes, so a type without a creator or a
    // scene leaves the record, the panel and the location as they were.
    cMinigame* minigame = CreateMinigame(name, parent);
    if (!minigame) {
        ENGINE_REPORT(REPORT_ERROR, kSiteMinigameMissing, "Minigame: %s cannot be created\n", type.c_str());
        // A record that still names this type as in progress is cleared, so the record no longer
        // claims it.
        if (location && location->GetRecord().minigameInProgress == type)
            location->GetRecord().minigameInProgress.clear();
        return false;
    }
    // With a location, its record marks the type as in progress; without one, the panel holder is
    // shown instead.
    if (location)
        location->GetRecord().minigameInProgress = type;
    else
        mPanelHolder->Show();
    ShowMinigame(minigame);
    if (cWin32Data* data = cWin32Data::Existing())
        data->ResetFrameClock();
    return true;
}

// Creators are looked up by type name and given the type and the parent. A missing creator gives
// null, and a creator may return null itself.
cMinigame* cGame::CreateMinigame(const cName& type, cGameObject* parent)
{
    auto it = mMinigameCreators.find(type);
    return it == mMinigameCreators.end() ? nullptr : it->second(type, parent);
}

void cGame::ShowMinigame(cMinigame* minigame)
{
    minigame->Show();
}

std::string cGame::ShownMinigameType() const
{
    // An empty string when no minigame is shown.
    return mShownMinigame ? std::string(mShownMinigame->GetName().c_str()) : std::string();
}

void cGame::CloseMinigameForMenu()
{
    if (mShownMinigame)
        mShownMinigame->HideKeepingProgress();
}

void cGame::DeleteShownMinigame()
{
    delete mLiveMinigame;
    mShownMinigame = nullptr;
}

// ---- Location seams ------------------------------------------------------------

cLoadingScreen* cGame::CreateLoadingScreen()
{
    return new cLoadingScreen(cName("loading_screen"), CameraObject());
}

bool cGame::IsLoadingScreenOpen() const
{
    return mLoadingScreen && mLoadingScreen->IsOpen();
}

void cGame::HideLoadingScreen()
{
    if (mLoadingScreen)
        mLoadingScreen->Hide();
}

// The loader is made with new and not kept here; OnLocationReady is its callback once the location
// is built.
void cGame::StartLocationLoad(const std::string& name)
{
    // The first panel is built beside the first location, while the loading
    // screen shows.
    cLocationLoader::Alongside alongside;
    // The holder's build-ahead job is handed over only while the holder exists and no panel is
    // built yet; otherwise the loader gets an empty Alongside.
    if (mPanelHolder && !mPanel)
        alongside = mPanelHolder->TakeBuildAheadJob();
    new cLocationLoader(cName(name), CameraObject(), MakeCallback(this, &cGame::OnLocationReady), true,
                        std::move(alongside));
}

std::vector<std::string> cGame::CollectLoopedSounds() const
{
    std::vector<std::string> sounds;
    // Walks from the current location down through each open sub-location and stops at the first
    // one not open. With a hall open over an open drawer, the hall's sounds come first, then the
    // drawer's; duplicates are kept.
    for (cGameLocation* location = mCurrentLocation; location && location->IsOpen();
         location = location->GetOpenSubLocation()) {
        const auto& looped = location->GetRecord().loopedSounds;
        sounds.insert(sounds.end(), looped.begin(), looped.end());
    }
    return sounds;
}

void cGame::HideLocationForMovie()
{
    // Only a visible location is hidden, and only then is a shown diary hidden with it.
    if (mCurrentLocation && mCurrentLocation->IsVisible()) {
        mCurrentLocation->SetVisible(false);
        if (cDiary* diary = ShownDiary())
            diary->HideForMovie();
    }
}

void cGame::ShowLocationAfterMovie()
{
    if (!mCurrentLocation)
        return;
    // The music plays again even when the location was never hidden.
    mCurrentLocation->PlayMusic();
    if (!mCurrentLocation->IsVisible()) {
        mCurrentLocation->SetVisible(true);
        mCurrentLocation->SetFlags(cGameObject::kVisibilityChanged, false);
    }
    if (cDiary* diary = ShownDiary())
        diary->ShowAfterMovie();
}

cDiary* cGame::ShownDiary() const
{
    // Null unless the diary is shown and its window is a cDiary.
    return IsDiaryShown() ? dynamic_cast<cDiary*>(mDiaryHolder->GetWindow()) : nullptr;
}

bool cGame::IsCurrentLocationShown() const
{
    // Shown means the window state is kShown, whereas IsCurrentLocationAttached only needs a
    // parent.
    return mCurrentLocation && mCurrentLocation->GetState() == cWindow::kShown;
}

bool cGame::IsCurrentLocationAttached() const
{
    return mCurrentLocation && mCurrentLocation->GetParent();
}

// Handles the first developer option found, checked in this order: -minigame, -form (with -play),
// -location, -script, -load, -movie. Returns true when an option was met, even if it was refused,
// and false when none was.
bool cGame::StartFromCommandLine(const std::vector<std::string>& words)
{
    // Each name is checked before the test profile clears the player's game
    // or anything is shown.
    if (const std::string* type = OptionArgument(words, "-minigame")) {
        std::vector<std::string> types;
        // The names of the registered creators go to MissingMinigame together with the requested
        // type.
        for (const auto& creator : mMinigameCreators)
            types.push_back(creator.first.GetString());
        if (RefuseOption(MissingMinigame(*type, types)))
            return true;
        UseTestProfile();
        RunMinigame(nullptr, *type);
        return true;
    }
    if (const std::string* form = OptionArgument(words, "-form")) {
        if (RefuseOption(MissingScene(*form)))
            return true;
        auto* window = new cWindow(cName(*form), CameraObject());
        window->LoadOwnScene();
        window->Show();
        // -play is only read together with -form.
        if (const std::string* animation = OptionArgument(words, "-play")) {
            const cName name(*animation);
            window->GetAnimations().Play(name);
            // A longest length that is not above zero, NaN included, is reported, after Play has
            // already been called.
            if (!(window->GetAnimations().GetLongestLength(name) > 0.0f))
                ENGINE_REPORT(REPORT_PLAIN, kSitePlayMissing, "-play: the window '%s' has no animation '%s' to play\n",
                              form->c_str(), animation->c_str());
        }
        return true;
    }
    if (const std::string* name = OptionArgument(words, "-location")) {
        if (RefuseOption(MissingRoom(*name)))
            return true;
        UseTestProfile();
        // Only the start flag and the player's location are set here; nothing is loaded.
        mStarted = true;
        if (cPlayerState* player = cPlayerState::Current()) {
            player->Clear();
            player->currentLocation = *name;
        }
        return true;
    }
    if (const std::string* function = OptionArgument(words, "-script")) {
        cResourcePtr<cScriptResource> debug;
        SetScriptByName(debug, "debug");
        if (RefuseOption(MissingDebugFunction(debug ? debug->GetState() : nullptr, *function)))
            return true;
        mStarted = true;
        UseTestProfile();
        cResourcePtr<cScriptResource> main;
        SetScriptByName(main, "main");
        if (main && main->GetState())
            main->GetState()->Call("on_start_game");
        debug->GetState()->Call(*function);
        return true;
    }
    // -load takes no argument, so it is matched on its own.
    if (std::find(words.begin(), words.end(), "-load") != words.end()) {
        if (RefuseOption(MissingGame()))
            return true;
        mStarted = true;
        return true;
    }
    if (const std::string* movie = OptionArgument(words, "-movie")) {
        if (RefuseOption(MissingMovie(*movie)))
            return true;
        PlayMovie(*movie);
        return true;
    }
    return false;
}

// An empty problem means the option is accepted. Otherwise the problem is reported, mOptionRefused
// is set, and true tells the caller to stop.
bool cGame::RefuseOption(const std::string& problem)
{
    if (problem.empty())
        return false;
    ENGINE_REPORT(REPORT_ERROR, kSiteOptionRefused, "%s. Nothing is played or saved.\n", problem.c_str());
    mOptionRefused = true;
    return true;
}

/*
 * Base for the puzzle windows. It loads the scene named by its type and keeps the most recently
 * built minigame in gCurrent. It also links itself to the game through MinigameGame(): the skip
 * event, panel name, shown minigame and hint charge. Show and Hide bracket each attempt. Complete
 * marks the puzzle solved and starts "win"; HandleInput calls Won once that animation, the
 * dialogue queue and the kWinWait timer are all finished, and Won fires on_minigame_won and hides.
 * The input helpers keep clicks on the help away from the puzzle, and ServeClicks queues clicks
 * until a subclass is ready for them. While appearing or disappearing, the whole subtree is drawn
 * as one faded picture.
 */
#include "minigames/cMinigame.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <map>

#include "GfxDevice.h"
#include "GraphicsLink.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsTexture.h"
#include "cGameScene.h"
#include "cSceneDevice.h"
#include "cSceneResource.h"
#include "cScreenQuad.h"
#include "cSnd.h"
#include "cWin32Input.h"
#include "location/cGameLocation.h"
#include "minigames/iMinigameGame.h"
#include "state/GameReportSites.h"
#include "state/cLocationState.h"
#include "state/iGamePlay.h"
#include "windows/LayerDraw.h"

namespace {

// AppearStep's alpha rises from 0 to 1 over this many seconds, and DisappearStep's alpha falls
// from 1 to 0.
constexpr float kFadeLength = 0.5f;
// After Complete, Won waits until this much step time has passed while the window is shown or
// disappearing.
constexpr float kWinWait = 1.0f;
constexpr int32_t kKeyF3 = 0x3D;
// More clicks than this ahead of a puzzle are more than a player means.
constexpr std::size_t kMaxKeptClicks = 8;

// The destructor clears this only if it still points at the minigame being destroyed, so
// destroying an older minigame leaves a newer one in place.
cMinigame* gCurrent = nullptr;

// Keys on the pointer rather than the text, so equal strings at different addresses get separate
// entries; each thread has its own map.
const cName& Name(const char* text)
{
    // Callers pass literals only; one interned name per literal.
    thread_local std::map<const char*, cName> names;
    auto it = names.find(text);
    if (it == names.end())
        it = names.emplace(text, cName(text)).first;
    return it->second;
}

bool Pressed(int32_t code)
{
    cWin32Input* input = cWin32Input::Existing();
    return input && input->WasPressed(code);
}

bool Released(int32_t code)
{
    cWin32Input* input = cWin32Input::Existing();
    return input && input->WasReleased(code);
}

} // namespace

cMinigame* cMinigame::Current()
{
    return gCurrent;
}

// True only when a scene resource of that name exists and has a root, so callers can test a type
// before building it.
bool cMinigame::HasScene(const cName& type)
{
    cResourcePtr<cSceneResource> scene;
    SetSceneResource(scene, type);
    return scene && scene->GetRoot();
}

// Becomes the current and live minigame and binds the panel's skip event before anything is shown.
// A missing scene leaves the window empty rather than failing.
cMinigame::cMinigame(const cName& type, cGameObject* parent) : cWindow(type, parent)
{
    gCurrent = this;
    {
        cResourcePtr<cSceneResource> scene;
        SetSceneResource(scene, type);
        if (scene && scene->GetRoot())
            LoadFromDesc(*scene->GetRoot());
    }
    SetSort(1);
    mHelpShown = false;
    if (cGameObject* info = FindChild(Name("b_info")))
        info->SetEventHandler(Name("on_click"), MakeCallback(this, &cMinigame::ShowHelp));
    iMinigameGame& game = MinigameGame();
    game.SetLiveMinigame(this);
    game.BindPanelEvent(Name("on_skip_mg"), MakeCallback(this, &cMinigame::Skip));
    game.SetMinigamePanelName(type.c_str());
    SetDeleteWhenClosed(true);
}

cMinigame::~cMinigame()
{
    // Called first so that a solved puzzle still waiting for its win fires on_minigame_won before
    // teardown; Won does nothing unless the window is shown.
    Won();
    iMinigameGame& game = MinigameGame();
    // The skip binding and panel name are cleared only while this is still current, so a newer
    // minigame's binding survives.
    if (gCurrent == this) {
        game.BindPanelEvent(Name("on_skip_mg"), HandlerPtr());
        game.SetMinigamePanelName("");
    }
    // A minigame deleted while shown (shutdown) leaves nothing pointing at it.
    if (game.ShownMinigame() == this)
        game.SetShownMinigame(nullptr);
    if (gCurrent == this) {
        gCurrent = nullptr;
        game.SetLiveMinigame(nullptr);
    }
    mDrawList.clear();
}

// ---- Show cycle -------------------------------------------------------------

void cMinigame::Show()
{
    // Every showing resets exit hover, the win timer, the solved flag and the queued clicks, so
    // reopening starts a fresh attempt. Note and back stay disabled until Hide.
    cWindow::Show();
    mOverExit = false;
    mExitPressed = false;
    iMinigameGame& game = MinigameGame();
    game.StopLocationSounds();
    mWinTimer = 0.0f;
    mSolved = false;
    game.SetShownMinigame(this);
    game.SetHintCharge(0.0f);
    mWonPending = false;
    mKeptClicks.clear();
    EnableNoteAndBack(false);
}

void cMinigame::Hide()
{
    cWindow::Hide();
    mKeptClicks.clear();
    iMinigameGame& game = MinigameGame();
    game.MarkLoopedSoundsChanged();
    game.SetMinigamePanelName("");
    game.SetShownMinigame(nullptr);
    game.SetHintCharge(0.0f);
    // A plain Hide clears the progress record; HideKeepingProgress sets mKeepProgress only for the
    // length of one Hide call.
    if (!mKeepProgress)
        ClearProgressRecord();
    EnableNoteAndBack(true);
}

void cMinigame::HideKeepingProgress()
{
    mKeepProgress = true;
    Hide();
    mKeepProgress = false;
}

void cMinigame::EnableNoteAndBack(bool enabled)
{
    iMinigameGame& game = MinigameGame();
    if (cGameObject* note = game.PanelObject(Name("note")))
        note->SetEnabled(enabled);
    if (cGameObject* back = game.LocationBackObject())
        back->SetEnabled(enabled);
}

void cMinigame::ClearProgressRecord()
{
    // Only a game location parent holds a record; a minigame run over the scene without a location
    // has nothing to clear.
    if (auto* location = dynamic_cast<cGameLocation*>(GetParent()))
        location->GetRecord().minigameInProgress.clear();
}

void cMinigame::SetState(int32_t state)
{
    cWindow::SetState(state);
    // Both fade directions restart the timer at full length. Entering kShown plays and then stops
    // each of "fill_complete" and "fill".
    if (state == kAppearing || state == kDisappearing) {
        mFadeTime = kFadeLength;
    } else if (state == kShown) {
        cAnimationList& animations = GetAnimations();
        for (const char* name : {"fill_complete", "fill"}) {
            animations.Play(Name(name));
            animations.Stop(Name(name));
        }
    }
}

bool cMinigame::AppearStep(float dt)
{
    // Alpha is computed before the decrement. With dt 0.1, the first frame draws alpha 0 and the
    // next 0.2. Appearing ends only when both the fade and the base window's step are done.
    mFadeColour = cColor(1.0f, 1.0f, 1.0f, (kFadeLength - mFadeTime) / kFadeLength);
    mFadeTime = std::max(mFadeTime - dt, 0.0f);
    const bool windowDone = cWindow::AppearStep(dt);
    return mFadeTime == 0.0f && windowDone;
}

bool cMinigame::ShownStep(float dt)
{
    // The win timer counts down only while shown or disappearing; Complete sets it to kWinWait.
    mWinTimer -= dt;
    return cWindow::ShownStep(dt);
}

bool cMinigame::DisappearStep(float dt)
{
    mWinTimer -= dt;
    // Alpha is fade time over length, so it falls from 1 to 0 as the timer runs out.
    mFadeColour = cColor(1.0f, 1.0f, 1.0f, mFadeTime / kFadeLength);
    mFadeTime = std::max(mFadeTime - dt, 0.0f);
    const bool windowDone = cWindow::DisappearStep(dt);
    return mFadeTime == 0.0f && windowDone;
}

// ---- Puzzle end -------------------------------------------------------------

bool cMinigame::IsWinAnimationDone()
{
    return !GetAnimations().IsPlaying(Name("win"));
}

// on_minigame_complete fires at once; on_minigame_won follows later, from Won.
void cMinigame::Complete()
{
    // A skip or the cheat key after the puzzle was solved reports nothing again.
    if (mSolved)
        return;
    mWinTimer = kWinWait;
    mWonPending = true;
    mSolved = true;
    mKeptClicks.clear();
    GetAnimations().Play(Name("win"));
    GamePlay().FireEvent("on_minigame_complete");
}

// Needs both a pending win and the shown state. mWonPending is cleared after Hide, so one solve
// reports one win.
void cMinigame::Won()
{
    if (!mWonPending || GetState() != kShown)
        return;
    ClearProgressRecord();
    GamePlay().FireEvent("on_minigame_won");
    Hide();
    mWonPending = false;
}

void cMinigame::ShowHelp(cGameObject*)
{
    if (mHelpShown)
        return;
    mHelpShown = true;
    GetAnimations().Play(Name("show_help"));
}

// A skip zeroes the hint charge and otherwise ends the same way as a solve.
void cMinigame::Skip(cGameObject*)
{
    MinigameGame().SetHintCharge(0.0f);
    Complete();
}

// ---- Input ------------------------------------------------------------------

bool cMinigame::HandleInput()
{
    iMinigameGame& game = MinigameGame();
    if (game.IsCheatMode() && Pressed(kKeyF3))
        Complete();

    // For example, Complete sets the timer to 1.0. Once "win" has stopped and the dialogue queue
    // is empty, Won runs on the first frame the timer is below zero.
    if (mSolved && IsWinAnimationDone() && game.IsDialogueQueueEmpty() && mWinTimer < 0.0f)
        Won();

    // Taken before the press is handled, so the press that closes the help is still held by it in
    // this frame.
    const bool heldByHelp = IsInputHeldByHelp();
    // A press while the help is up closes the help and marks the press as held until release, so
    // its release never reaches the puzzle.
    if (Pressed(cWin32Input::kMousePrimary)) {
        mHelpPressHeld = mHelpShown;
        if (mHelpShown) {
            GetAnimations().Play(Name("hide_help"));
            mHelpShown = false;
        }
    }
    if (Released(cWin32Input::kMousePrimary))
        mHelpPressHeld = false;

    // Exiting needs both the press and the release over the panel's exit object, and moving off it
    // cancels the press. Exiting clears the win handler and hides without any win being fired.
    cGameObject* exit = game.PanelObject(Name("exit"));
    const bool over = exit && exit->HitTestBox();
    if (over && mExitPressed && Released(cWin32Input::kMousePrimary)) {
        game.ClearGameEventHandler("on_minigame_won");
        Hide();
    }
    if (over != mOverExit) {
        mOverExit = over;
        game.SetCursor(over ? "cur_down" : "cursor");
        if (!over)
            mExitPressed = false;
    }
    // Checked after the hover update, so a press on the frame the pointer arrives still counts.
    if (mOverExit && Pressed(cWin32Input::kMousePrimary))
        mExitPressed = true;

    // A click the help holds stops here, before the parts under it.
    return GetState() != kShown || heldByHelp;
}

// ---- For the puzzles --------------------------------------------------------

bool cMinigame::IsInputHeldByHelp() const
{
    // A new press is the help's only while the help is up.
    return mHelpShown || (mHelpPressHeld && !Pressed(cWin32Input::kMousePrimary));
}

bool cMinigame::MousePressed() const
{
    return !IsInputHeldByHelp() && Pressed(cWin32Input::kMousePrimary);
}

bool cMinigame::MouseReleased() const
{
    return !IsInputHeldByHelp() && Released(cWin32Input::kMousePrimary);
}

// Each frame, a click on the chosen edge is stored as the current pointer ray. Kept clicks are
// then replayed in order while IsInPlay holds, the help is down and ready() is true. Before each
// act() the scene's mouse ray is set to that click's ray, and afterwards the live pointer ray is
// put back. The queue is dropped unless the puzzle is in play or still appearing unsolved, so
// clicks made during the fade-in are kept.
void cMinigame::ServeClicks(ClickEdge edge, const std::function<bool()>& ready, const std::function<void()>& act)
{
    const bool appearing = GetState() == kAppearing && !IsSolved();
    if (!IsInPlay() && !appearing) {
        mKeptClicks.clear();
        return;
    }
    cGameScene* scene = cGameScene::Instance();
    // The release of the click that opened the puzzle reaches it in the
    // frame it is made: a release counts only after a press it saw.
    if (Pressed(cWin32Input::kMousePrimary))
        mPressSeen = true;
    // MousePressed and MouseReleased already leave out clicks held by the help.
    const bool clicked = edge == ClickEdge::kPress ? MousePressed() : MouseReleased() && mPressSeen;
    if (Released(cWin32Input::kMousePrimary))
        mPressSeen = false;
    const cRay pointer = scene->GetMouseRay();
    // Clicks beyond kMaxKeptClicks are dropped rather than queued.
    if (clicked && mKeptClicks.size() < kMaxKeptClicks)
        mKeptClicks.push_back(pointer);
    while (!mKeptClicks.empty() && IsInPlay() && !mHelpShown && ready()) {
        scene->SetMouseRay(mKeptClicks.front());
        mKeptClicks.pop_front();
        act();
    }
    scene->SetMouseRay(pointer);
}

bool cMinigame::PressTaken() const
{
    return IsInPlay() && MousePressed();
}

bool cMinigame::ReleaseTaken() const
{
    return IsInPlay() && MouseReleased();
}

// Reports the missing part and returns null; callers must handle null. For example, what "button "
// and name "x" produce "Minigame '<name>' has no button 'x'".
cGameObject* cMinigame::FindPart(const std::string& name, const char* what) const
{
    cGameObject* part = FindChildByName(name);
    if (!part)
        ReportMissingPart(" has no %s'%s'\n", what, name.c_str());
    return part;
}

void cMinigame::ReportMissingPart(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // A first vsnprintf call with a null buffer measures the text, using a copy because formatting
    // consumes a va_list. Size plus one leaves room for the terminator that std::string already
    // holds. A negative length leaves the text empty.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    ENGINE_REPORT(REPORT_ERROR, kSitePuzzlePartMissing, "Minigame '%s'%s", GetName().GetString().c_str(), text.c_str());
}

void cMinigame::PlaySound(const cSndResourcePtr& sound, bool unlessPlaying)
{
    cSnd* snd = cSnd::Current();
    if (!sound || !snd)
        return;
    // With unlessPlaying, the sound does not restart if the sound group is already playing it.
    if (unlessPlaying && snd->GetSoundGroup().IsPlaying(sound))
        return;
    snd->GetSoundGroup().Play(sound, false);
}

// ---- Drawing ----------------------------------------------------------------

void cMinigame::CollectRender(RenderList& list, cRenderContext*& context)
{
    if (GetState() == kShown) {
        cGameObject::CollectRender(list, context);
        return;
    }
    // While it fades the minigame draws its subtree itself, through an
    // off-screen picture blended in the fade colour, so its parts fade as
    // one picture.
    list.emplace_back(context, this);
    mDrawList.clear();
    cRenderContext* inner = context;
    cGameObject::CollectRender(mDrawList, inner);
}

void cMinigame::Render()
{
    if (GetState() == kShown) {
        cGameObject::Render();
        return;
    }
    // Draws the whole collected subtree in one pass, tinted by the current mFadeColour.
    DrawAsOneLayer(mDrawList, mFadeColour);
}

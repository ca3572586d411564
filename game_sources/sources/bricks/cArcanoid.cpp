/*
 * A window that shows a cArcanoidGame. The game keeps the rules and calls back into this window as
 * its events and list interface; the window turns spawns, removals, animations and sounds into
 * scene objects keyed by (kind, key). Each Update reports finished animations to the game first,
 * then steps the rules, then copies the model positions onto the objects. The search record, the
 * found and added counts and the help-seen flag come from the current player state, the active
 * location and the search interface.
 */
#include "bricks/cArcanoid.h"

#include <set>

#include "cGameScene.h"
#include "cSnd.h"
#include "cTextMaterial.h"
#include "cTextObject.h"
#include "cWin32Input.h"
#include "location/cGameLocation.h"
#include "search/cIspyManager.h"
#include "state/cIspyRecord.h"
#include "state/cPlayerState.h"
#include "windows/cHelpMessage.h"

using namespace arcanoid;

namespace {

constexpr int32_t kPrimaryButton = 0x200;

// Kept in sound-id order: the constructor stores entry i under id kSoundBounce + i, so this list
// must match the ids from kSoundBounce (1) to kSoundBombExplode (14).
const char* const kSoundNames[] = {
    "udar", "kamni", "second", "pearls_new", "chains_out", "bonus", "sekundomer_on_off",
    "arcanoid_platform_inc", "arcanoid_platform_dec", "arcanoid_ball_disappear", "arcanoid_ball_appear",
    "arcanoid_portal_fade", "arcanoid_bomb_burn", "arcanoid_bomb_explode"};

const char* BonusScene(eBonusKind kind)
{
    switch (kind) {
    case eBonusKind::DoubleBall: return "doubleball";
    case eBonusKind::BackWall: return "backing";
    case eBonusKind::FireBall: return "devilball";
    case eBonusKind::IncPlatform: return "platform";
    }
    return "";
}

// Keys are unique only within a kind, so the map key pairs the kind with the key.
std::pair<int, uint64_t> Key(sObjectRef ref)
{
    return {static_cast<int>(ref.kind), ref.key};
}

cVector3 WorldPosition(const cGameObject* object)
{
    return object ? object->GetWorld().GetTranslation() : cVector3();
}

// A missing state, "global" section or variable counts as not seen; only the exact text "true"
// counts as seen.
bool HelpSeen()
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return false;
    auto section = state->variables.find(cName("global"));
    if (section == state->variables.end())
        return false;
    auto it = section->second.find("arcanoid_help_shown");
    return it != section->second.end() && it->second == "true";
}

// Names are cut after their last backslash and compared by display text, so two paths with the
// same shown text count once.
int32_t DistinctTexts(const std::vector<std::string>& names)
{
    std::set<std::u16string> texts;
    for (const std::string& name : names) {
        const size_t slash = name.rfind('\\');
        texts.insert(cIspyManager::DisplayText(slash == std::string::npos ? name : name.substr(slash + 1)));
    }
    return static_cast<int32_t>(texts.size());
}

} // namespace

cArcanoid::cArcanoid(const cName& name, cGameObject* parent, iBrickBreakerSearch& search,
                     const iArcanoidHost& host)
    : cWindow(name, parent), mSearch(search), mHost(host)
{
    LoadOwnScene();
    mSun = FindChildByName("sun");
    mBallPlace = FindChildByName("ball_place");
    mPaddle = FindChildByName("move");
    mBacking = FindChildByName("backing");

    cArcanoidGame::sSetup setup;
    // Without "ball_place" the setup keeps its default ball place and the depths start from a zero
    // z. Field objects sit 10 below the ball's z, and bonuses 1 below the field.
    const cVector3 place = WorldPosition(mBallPlace);
    if (mBallPlace)
        setup.ballPlace = {place.x, place.y};
    mBallZ = place.z;
    mFieldZ = place.z - 10.0f;
    setup.fieldDepth = mFieldZ;
    if (mPaddle) {
        const cVector3 p = WorldPosition(mPaddle);
        setup.paddlePosition = {p.x, p.y};
    }
    setup.hasBackWall = mBacking != nullptr;
    if (mBacking) {
        const cVector3 p = WorldPosition(mBacking);
        setup.wallPosition = {p.x, p.y};
    }
    if (cPlayerState* state = cPlayerState::Current())
        setup.difficulty = state->difficulty;
    iArcanoidEvents& events = *this;
    iArcanoidList& list = *this;
    // The game holds this window twice (as events and as list), plus mRandom; the destructor
    // resets mGame explicitly.
    mGame = std::make_unique<cArcanoidGame>(events, mRandom, list, setup);

    // Preloaded so that spawning rarely loads anything; MakeObject loads any other scene on
    // demand.
    for (const char* scene : {"ball", "doubleball", "backing", "devilball", "platform", "bat", "flower", "stone",
                              "timer", "bomb", "voronka"})
        SetSceneResourceByName(mScenes[scene], scene);
    int id = kSoundBounce;
    for (const char* sound : kSoundNames)
        SetSoundByName(mSounds[id++], cName(sound));
}

cArcanoid::~cArcanoid()
{
    *mAlive = false;
    if (mHelp)
        mHelp->SetEventHandler(cName("on_delete"), HandlerPtr());
    // The game's objects are this window's children and go with it.
    mObjects.clear();
    mGame.reset();
}

cBrickBreaker* cArcanoid::Create(cGameObject* parent, iBrickBreakerSearch& search, const iArcanoidHost& host)
{
    auto* window = new cArcanoid(cName("arcanoid"), parent, search, host);
    // Created hidden, then Show picks up the record and the help flag before the first frame.
    window->SetVisible(false);
    window->Show();
    return window;
}

// ---- the window's life ------------------------------------------------------

void cArcanoid::Show()
{
    mRecord = CurrentRecord();
    if (!mRecord) {
        // With no record for the active location, a spare record owned by this window stands in,
        // so the game always gets one.
        mSpareRecord = std::make_unique<cIspyRecord>();
        mRecord = mSpareRecord.get();
    }
    ShowOn(*mRecord, HelpSeen());
}

void cArcanoid::ShowOn(cIspyRecord& record, bool helpShown)
{
    mRecord = &record;
    mGame->Show(record, helpShown);
    cWindow::Show();
}

void cArcanoid::Resume()
{
    // Resume and Stop act only when the game state actually changes; visibility follows the state.
    if (mGame->GameState() != kGameStopped)
        return;
    mGame->Resume();
    if (!IsVisible())
        SetVisible(true);
}

void cArcanoid::Stop()
{
    if (mGame->GameState() == kGameStopped)
        return;
    mGame->Stop();
    if (IsVisible())
        SetVisible(false);
}

void cArcanoid::Hide()
{
    mGame->Hide();
    // The page's record may already be gone.
    mRecord = nullptr;
    // Dropping pending animations means nothing is reported to the game after it has been hidden.
    mPending.clear();
    cWindow::Hide();
    SetVisible(false);
    SetFlags(kDeletePending, true);
}

void cArcanoid::Close()
{
    Hide();
}

bool cArcanoid::IsStopped() const
{
    return mGame->GameState() == kGameStopped;
}

void cArcanoid::OnListItemFound()
{
    mGame->OnListItemFound();
}

void cArcanoid::ShowHelp()
{
    mGame->ShowHelp();
}

// ---- frames and input -------------------------------------------------------

void cArcanoid::Update(float dt)
{
    // While the game menu is open, neither the scene's animations nor the rules move.
    if (mHost.IsGameMenuOpen())
        return;
    cWindow::Update(dt);
    // Once the window's own update has marked it for deletion, the rules are not stepped again.
    if (HasFlags(kDeletePending))
        return;
    // The scene's animations ran in the window's update above; what ran out
    // is reported before the rules step.
    FinishAnimations();
    mGame->Update(dt);
    PlaceObjects();
}

bool cArcanoid::HandleInput()
{
    if (GetState() != kShown)
        return true;
    // Launching needs the ready state with no ball in play, plus a release of the primary button
    // away from the search panel.
    if (mGame->GameState() == kGameReady && mGame->Balls().empty()) {
        cWin32Input* input = cWin32Input::Existing();
        if (input && input->WasReleased(kPrimaryButton) && !mSearch.IsMouseOverPanel())
            mGame->Launch();
    }
    // The paddle follows the mouse ray's x on every input pass, including before launch.
    mGame->FollowMouse(cGameScene::Instance()->GetMouseRay().origin.x);
    return false;
}

// ---- scene objects ----------------------------------------------------------

cGameObject* cArcanoid::ObjectOf(sObjectRef ref) const
{
    auto it = mObjects.find(Key(ref));
    return it == mObjects.end() ? nullptr : it->second;
}

cGameObject* cArcanoid::Part(sObjectRef ref) const
{
    // The paddle, back wall and sun are fixed parts of the scene; every other kind is looked up in
    // mObjects.
    switch (ref.kind) {
    case eObjectKind::Paddle: return mPaddle;
    case eObjectKind::BackWall: return mBacking;
    case eObjectKind::Sun: return mSun;
    default: return ObjectOf(ref);
    }
}

cGameObject* cArcanoid::MakeObject(const char* name, const char* scene, sVec2 at, float z)
{
    auto* object = new cGameObject(cName(name), this);
    // A scene that was not preloaded is loaded once and cached; a missing resource leaves an empty
    // object at the given place.
    auto found = mScenes.find(scene);
    if (found == mScenes.end())
        SetSceneResourceByName(mScenes[scene], scene);
    const cResourcePtr<cSceneResource>& resource = mScenes[scene];
    if (resource && resource->GetRoot())
        object->LoadFromDesc(*resource->GetRoot());
    cMatrix4 local;
    local.SetTranslation(cVector3(at.x, at.y, z));
    object->SetLocal(local);
    object->UpdateTree(true, true);
    object->ResetMotionBase(true);
    return object;
}

void cArcanoid::ObjectSpawned(sObjectRef ref)
{
    cGameObject* object = nullptr;
    switch (ref.kind) {
    case eObjectKind::Brick:
        // The model is asked again here, so a key it no longer knows makes no object and nothing
        // is recorded.
        if (const cArcanoidBrickModel* brick = mGame->Field().Brick(ref.key))
            object = MakeObject(BrickObjectName(brick->Kind()), BrickResourceName(brick->Kind()), brick->Position(),
                                mFieldZ);
        break;
    case eObjectKind::Ball:
        if (const cArcanoidBallModel* ball = mGame->Ball(ref.key))
            object = MakeObject("ball", "ball", ball->position, mBallZ);
        break;
    case eObjectKind::Bonus:
        if (const cArcanoidBonusModel* bonus = mGame->Bonus(ref.key))
            object = MakeObject(BonusScene(bonus->kind), BonusScene(bonus->kind), bonus->position, mFieldZ - 1.0f);
        break;
    default: break;
    }
    if (object)
        mObjects[Key(ref)] = object;
}

void cArcanoid::ObjectRemoved(sObjectRef ref)
{
    auto it = mObjects.find(Key(ref));
    if (it == mObjects.end())
        return;
    // The object is hidden and flagged instead of deleted at once. Its pending animations are
    // dropped, so FinishAnimations never reports an object that is gone.
    it->second->SetVisible(false);
    it->second->SetFlags(kDeletePending, true);
    mObjects.erase(it);
    std::erase_if(mPending, [&](const sPending& p) { return p.object == ref; });
}

void cArcanoid::PlaceObjects()
{
    // Objects whose model is gone keep their last place.
    for (auto& [key, object] : mObjects) {
        const sObjectRef ref{static_cast<eObjectKind>(key.first), key.second};
        sVec2 at;
        float z = mFieldZ;
        if (ref.kind == eObjectKind::Brick) {
            const cArcanoidBrickModel* brick = mGame->Field().Brick(ref.key);
            if (!brick)
                continue;
            at = brick->Position();
            // A timer shows only the last digit of its value (12 shows "2"), and a negative value
            // shows nothing.
            if (brick->Kind() == eBrickKind::Timer)
                if (auto* text = dynamic_cast<cTextObject*>(object->FindChildByName("text")))
                    text->GetMaterial()->SetText(
                        brick->TimerText() < 0 ? std::u16string()
                                               : std::u16string(1, char16_t(u'0' + brick->TimerText() % 10)));
        } else if (ref.kind == eObjectKind::Ball) {
            const cArcanoidBallModel* ball = mGame->Ball(ref.key);
            if (!ball)
                continue;
            at = ball->position;
            z = mBallZ;
        } else if (ref.kind == eObjectKind::Bonus) {
            const cArcanoidBonusModel* bonus = mGame->Bonus(ref.key);
            if (!bonus)
                continue;
            at = bonus->position;
            z = mFieldZ - 1.0f;
        }
        cMatrix4 local;
        local.SetTranslation(cVector3(at.x, at.y, z));
        object->SetLocal(local);
    }
    // Only x and y come from the model; the paddle's z and the rest of its matrix stay as they
    // are.
    if (mPaddle) {
        const sVec2 p = mGame->Paddle().Position();
        cMatrix4 local = mPaddle->GetTransform().GetLocal();
        cVector3 t = local.GetTranslation();
        t.x = p.x;
        t.y = p.y;
        local.SetTranslationRow(t);
        mPaddle->SetLocal(local);
    }
}

// ---- animations -------------------------------------------------------------

void cArcanoid::PlayAnimation(sObjectRef ref, eAnim anim)
{
    cGameObject* object = Part(ref);
    const cName name(AnimName(anim));
    // Any earlier entry for the same object is replaced, so only the latest animation is waited
    // for. An object that is missing is still queued, and the next FinishAnimations reports it at
    // once.
    std::erase_if(mPending, [&](const sPending& p) { return p.object == ref; });
    if (ref.kind == eObjectKind::Sun)
        mSunMainDue = anim == eAnim::Sun;
    if (object)
        object->GetAnimations().Play(name);
    mPending.push_back({ref, name});
}

void cArcanoid::StopAnimations(sObjectRef ref)
{
    if (cGameObject* object = Part(ref))
        object->GetAnimations().StopAll();
    if (ref.kind == eObjectKind::Sun)
        mSunMainDue = false;
    std::erase_if(mPending, [&](const sPending& p) { return p.object == ref; });
}

void cArcanoid::FinishAnimations()
{
    // Reports go out after the sweep, so the game's handling never runs while mPending is being
    // walked.
    std::vector<sObjectRef> done;
    for (auto it = mPending.begin(); it != mPending.end();) {
        cGameObject* object = Part(it->object);
        // An entry is done once its object is gone or no longer plays that animation.
        if (object && object->GetAnimations().IsPlaying(it->name)) {
            ++it;
            continue;
        }
        done.push_back(it->object);
        it = mPending.erase(it);
    }
    for (const sObjectRef& ref : done) {
        if (ref.kind == eObjectKind::Sun && mSunMainDue) {
            mSunMainDue = false;
            if (mSun)
                mSun->GetAnimations().Play(MainName());
        }
        mGame->AnimationFinished(ref);
    }
}

// ---- sounds -----------------------------------------------------------------

void cArcanoid::PlaySound(int id, bool loop)
{
    auto it = mSounds.find(id);
    // Unknown ids, sounds that failed to load and a missing sound system are all ignored.
    if (it == mSounds.end() || !it->second)
        return;
    if (cSnd* snd = cSnd::Current())
        snd->GetSoundGroup().Play(it->second, loop);
}

void cArcanoid::StopSound(int id)
{
    auto it = mSounds.find(id);
    if (it != mSounds.end() && it->second)
        if (cSnd* snd = cSnd::Current())
            snd->GetSoundGroup().Stop(it->second);
}

bool cArcanoid::IsSoundPlaying(int id) const
{
    auto it = mSounds.find(id);
    cSnd* snd = cSnd::Current();
    return it != mSounds.end() && it->second && snd && snd->GetSoundGroup().IsPlaying(it->second);
}

// ---- the search -------------------------------------------------------------

void cArcanoid::FlowerFreed(uint64_t)
{
    // An emptied list ends the page, which closes this window.
    mSearch.FlowerFreed();
}

void cArcanoid::BrickBroken(uint64_t) {}

void cArcanoid::OpenHelp()
{
    // The help window is attached to the camera, not to this window, so it can outlive it; hence
    // the alive guard.
    auto* help = new cHelpMessage(cName("hint_arcanoid"), cGameScene::Instance()->GetCamera());
    std::weak_ptr<bool> alive = mAlive;
    help->SetEventHandler(cName("on_delete"), MakeFunctionCallback<void(cGameObject*)>([this, alive](cGameObject* w) {
                              if (!alive.expired())
                                  OnHelpClosed(w);
                          }));
    help->SetDeleteWhenClosed(true);
    mHelp = help;
    help->Show();
}

void cArcanoid::OnHelpClosed(cGameObject*)
{
    mHelp = nullptr;
    // Marks the help as seen in the same "global" variable that HelpSeen reads on the next Show.
    if (cPlayerState* state = cPlayerState::Current())
        state->variables[cName("global")]["arcanoid_help_shown"] = "true";
    mGame->HelpClosed();
}

cIspyRecord* cArcanoid::CurrentRecord()
{
    cPlayerState* state = cPlayerState::Current();
    cGameLocation* location = cIspyManager::ActiveLocation();
    if (!state || !location)
        return nullptr;
    // Records are keyed by the active location's name.
    auto it = state->ispy.find(location->GetName().GetString());
    return it == state->ispy.end() ? nullptr : &it->second;
}

int32_t cArcanoid::ListedCount() const
{
    return mSearch.ListedCount();
}

int32_t cArcanoid::DistinctFound() const
{
    // With no record, both counts are 0.
    return mRecord ? DistinctTexts(mRecord->foundNames) : 0;
}

int32_t cArcanoid::DistinctAdded() const
{
    return mRecord ? DistinctTexts(mRecord->addedNames) : 0;
}

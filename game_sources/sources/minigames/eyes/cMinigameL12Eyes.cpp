/*
 * Binds the scene's eye and tooth objects to a cEyesPuzzle. Show plays every object's "turn"
 * towards its current state. A click on an eye turns the objects the puzzle flipped and enters
 * kModeAnimating. Update returns to waiting once nothing in the clicked eye's link closure is
 * still animating. Every return to waiting checks for the solve.
 */
#include "minigames/eyes/cMinigameL12Eyes.h"

#include <string>


namespace {

const cName& TurnName()
{
    static const cName name("turn");
    return name;
}

// "turn" forwards from its start ends on; backwards from its end ends off.
void PlayTurnTowards(cGameObject* object, bool on)
{
    if (!object)
        return;
    cAnimationList& animations = object->GetAnimations();
    // Each call restarts "turn", so a repeated Show replays every object from the start of its
    // transition.
    animations.Play(TurnName());
    animations.SetReverse(TurnName(), !on);
    animations.SetProgress(TurnName(), on ? 0.0f : 1.0f);
}

} // namespace

// Children prefix+1, prefix+2, ... as the puzzle numbers them; a missing
// one stays null and is reported, so the puzzle still plays.
std::vector<cGameObject*> cMinigameL12Eyes::Collect(const char* prefix, int count) const
{
    std::vector<cGameObject*> found;
    // Numbering starts at 1, so "eye_1" is puzzle eye 0. resize cuts off extras and fills gaps
    // with null.
    CollectNumberedChildren(found, prefix, 1);
    if (static_cast<int>(found.size()) != count)
        ReportMissingPart(" has %d of its %d '%s' objects\n", static_cast<int>(found.size()), count, prefix);
    found.resize(count, nullptr);
    return found;
}

cMinigameL12Eyes::cMinigameL12Eyes(const cName& type, cGameObject* parent)
    : cMinigameOf(type, parent)
    , mEyes(Collect("eye_", cEyesPuzzle::kEyes))
    , mTeeth(Collect("tooth_", cEyesPuzzle::kTeeth))
{
    SetSoundResourceByName(mClickSound, "shelk");
}

cMinigameL12Eyes::~cMinigameL12Eyes() = default;

cGameObject* cMinigameL12Eyes::GetEye(int eye) const
{
    return eye >= 0 && eye < static_cast<int>(mEyes.size()) ? mEyes[eye] : nullptr;
}

cGameObject* cMinigameL12Eyes::GetTooth(int tooth) const
{
    return tooth >= 0 && tooth < static_cast<int>(mTeeth.size()) ? mTeeth[tooth] : nullptr;
}

cGameObject* cMinigameL12Eyes::ObjectOf(const cEyesPuzzle::Flip& flip) const
{
    return flip.eye ? GetEye(flip.index) : GetTooth(flip.index);
}

void cMinigameL12Eyes::Show()
{
    cMinigame::Show();
    for (int e = 0; e < cEyesPuzzle::kEyes; ++e)
        PlayTurnTowards(GetEye(e), mPuzzle.EyeOn(e));
    for (int t = 0; t < cEyesPuzzle::kTeeth; ++t)
        PlayTurnTowards(GetTooth(t), mPuzzle.ToothOn(t));
    // The first Show leaves kModeBeforeShow. A Show during animations also moves straight to
    // waiting.
    if (mMode != kModeWaitingForClick)
        WaitForClick();
}

void cMinigameL12Eyes::WaitForClick()
{
    mMode = kModeWaitingForClick;
    // The solve is checked on entering waiting, so a solved start position completes at the first
    // Show.
    if (mPuzzle.IsSolved())
        Complete();
}

bool cMinigameL12Eyes::HandleInput()
{
    ServeClicks(ClickEdge::kRelease, [this] { return mMode == kModeWaitingForClick; }, [this] { TakeClick(); });
    return cMinigame::HandleInput();
}

void cMinigameL12Eyes::TakeClick()
{
    for (int e = 0; e < cEyesPuzzle::kEyes; ++e) {
        cGameObject* eye = GetEye(e);
        // The first eye under the pointer takes the click; any others are ignored.
        if (!eye || !eye->HitTestShape())
            continue;
        mCurrentEye = e;
        const std::vector<cEyesPuzzle::Flip> flips = mPuzzle.Click(e);
        for (std::size_t i = 0; i < flips.size(); ++i) {
            const cEyesPuzzle::Flip& flip = flips[i];
            // PlayTurnTowards skips null objects, so a missing eye or tooth still changes the
            // puzzle's state.
            PlayTurnTowards(ObjectOf(flip), flip.eye ? mPuzzle.EyeOn(flip.index) : mPuzzle.ToothOn(flip.index));
            // The sound comes with the clicked eye, before what it turns.
            if (i == 0)
                PlaySound(mClickSound);
        }
        mMode = kModeAnimating;
        break;
    }
}

bool cMinigameL12Eyes::IsAnyTurnPlaying() const
{
    // The closure includes every eye Click touched and deeper links too, so an animation on any of
    // them delays the next click.
    for (int e : mPuzzle.LinkClosure(mCurrentEye)) {
        if (cGameObject* eye = GetEye(e); eye && eye->GetAnimations().IsAnyPlaying())
            return true;
        for (int t : mPuzzle.TeethOf(e))
            if (cGameObject* tooth = GetTooth(t); tooth && tooth->GetAnimations().IsAnyPlaying())
                return true;
    }
    return false;
}

void cMinigameL12Eyes::Update(float dt)
{
    cWindow::Update(dt);
    // mCurrentEye >= 0 keeps the closure lookup from running before any click.
    if (IsInPlay() && mMode == kModeAnimating && mCurrentEye >= 0 && !IsAnyTurnPlaying())
        WaitForClick();
}

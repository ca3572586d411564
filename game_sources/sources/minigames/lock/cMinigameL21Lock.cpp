/*
 * Drives the lock pick scene. HandleInput moves the pick's target with the pointer and turns a
 * button release into a push on the spring above the pick. Update glides the pick and asks
 * cLockPuzzle::Walk which pushed springs have settled in or out of order, then plays their
 * animations and sounds. Depending on the verdict it drops every spring or completes the game.
 * Spring n sits at mSprings[n - 1], the same numbering the puzzle's pushed list uses.
 */
#include "minigames/lock/cMinigameL21Lock.h"

#include <algorithm>
#include <string>

#include "cGameScene.h"
#include "cWin32Input.h"

namespace {

const cName& Up()
{
    static const cName name("up");
    return name;
}

const cName& Shake()
{
    static const cName name("shake");
    return name;
}

const cName& Enable()
{
    static const cName name("enable");
    return name;
}

std::vector<cGameObject*> FindSprings(const cMinigame& game)
{
    std::vector<cGameObject*> springs;
    // Whatever this collects becomes mSprings, and its size becomes the puzzle's spring count, so
    // Push refuses any number above the last spring found.
    game.CollectNumberedChildren(springs, "spring_", 1);
    return springs;
}

} // namespace

cMinigameL21Lock::cMinigameL21Lock(const cName& type, cGameObject* parent)
    : cMinigameOf(type, parent)
    , mPin(FindChildByName("pin"))
    , mSprings(FindSprings(*this))
    , mPuzzle(static_cast<int>(mSprings.size()))
{
    // World matrices must be current before the hole's and pin's positions are read.
    UpdateTree();
    if (cGameObject* hole = FindByMarkerName("hole")) {
        const float x = hole->GetWorld().GetTranslation().x;
        const cBox& box = hole->GetTransform().GetBounds().GetLocalBox();
        mLeft = x + box.min.x;
        mRight = x + box.max.x;
    } else {
        ReportMissingPart(" has no object marked 'hole'\n");
    }
    if (mPin) {
        mTarget = mPin->GetWorld().GetTranslation();
        if (!FindByMarkerName("hole"))
            mLeft = mRight = mTarget.x;
    } else {
        ReportMissingPart(" has no 'pin'\n");
    }
    // With fewer springs than the order names, some expected number can never be pushed, so Walk
    // never reaches kAtEnd.
    if (mSprings.size() < cLockPuzzle::OrderLength())
        ReportMissingPart(" has %d of its %d 'spring_' objects\n", static_cast<int>(mSprings.size()),
                          static_cast<int>(cLockPuzzle::OrderLength()));
    SetSoundResourceByName(mClickSound, "metal_click");
    SetSoundResourceByName(mDropSound, "metal_rustle");
    SetSoundResourceByName(mPushSound, "metal_ringing_chain");
}

cMinigameL21Lock::~cMinigameL21Lock()
{
    mClickSound.Reset();
    mDropSound.Reset();
    mPushSound.Reset();
}

cGameObject* cMinigameL21Lock::GetSpring(int number) const
{
    return number >= 1 && number <= static_cast<int>(mSprings.size()) ? mSprings[number - 1] : nullptr;
}

bool cMinigameL21Lock::HandleInput()
{
    if (mPin && cWin32Input::Existing()) {
        if (IsInPlay())
            mTarget.x = PointerX();
        // The release of the press that closed the help pushes nothing.
        ServeClicks(ClickEdge::kRelease, [] { return true; }, [this] { TakeRelease(); });
    }
    return cMinigame::HandleInput();
}

float cMinigameL21Lock::PointerX() const
{
    return std::clamp(cGameScene::Instance()->GetMouseRay().origin.x, mLeft, std::max(mLeft, mRight));
}

// The pick glides after the pointer, but a release acts where the pointer
// is: the pick is there at once and pushes the spring above it.
void cMinigameL21Lock::TakeRelease()
{
    // The target jumps straight to the pointer and the pin is set there now, instead of waiting
    // for the glide in Update.
    mTarget.x = PointerX();
    PinToTarget();
    const float pinX = mPin->GetWorld().GetTranslation().x;
    for (int n = 1; n <= static_cast<int>(mSprings.size()); ++n) {
        const cBox& box = mSprings[n - 1]->GetTransform().GetBounds().GetWorldBox();
        // A spring is hit only when the pin's x lies strictly inside its world box. An already
        // pushed spring is passed over, so a later overlapping one can still take the push.
        if (!(pinX > box.min.x && pinX < box.max.x) || mPuzzle.IsPushed(n))
            continue;
        // The first matching spring takes the push, and the break keeps each release to one
        // spring.
        mPin->ResetMotionBase(false);
        mPin->GetAnimations().Play(Shake());
        mSprings[n - 1]->GetAnimations().Play(Up());
        mPuzzle.Push(n);
        PlaySound(mPushSound);
        break;
    }
}

void cMinigameL21Lock::PinToTarget()
{
    cAnimationList& animations = mPin->GetAnimations();
    // A shake cut short leaves the pick at rest first.
    if (animations.IsPlaying(Shake())) {
        // Jumping the shake to its end before stopping it leaves the pick in its rest pose;
        // UpdateTree then refreshes the world matrix read below.
        animations.SetProgress(Shake(), 1.0f);
        animations.Stop(Shake());
        mPin->UpdateTree();
    }
    // Only the x of the translation changes; y, z and the rotation stay as they are.
    cMatrix4 world = mPin->GetWorld();
    cVector3 at = world.GetTranslation();
    at.x = mTarget.x;
    world.SetTranslationRow(at);
    mPin->SetWorldMatrix(world);
}

void cMinigameL21Lock::ReleaseAll()
{
    static const cName disable("disable"), down("down");
    for (int n : mPuzzle.Pushed()) {
        cAnimationList& animations = mSprings[n - 1]->GetAnimations();
        // A spring still rising has its up animation reversed so it sinks back. A settled spring
        // stops everything and plays disable, then down.
        if (animations.IsPlaying(Up())) {
            animations.SetReverse(Up(), true);
        } else {
            animations.StopAll();
            animations.Play(disable);
            animations.Play(down);
        }
        PlaySound(mDropSound, true);
    }
    // The list is cleared only after the loop, because the loop walks it.
    mPuzzle.DropAll();
}

void cMinigameL21Lock::Update(float dt)
{
    cWindow::Update(dt);
    if (!IsInPlay())
        return;
    // The pick glides only while it plays no animation, so a shake always finishes where it began.
    if (mPin && !mPin->GetAnimations().IsAnyPlaying()) {
        // A shake that ended in this update left the world of its last frame.
        mPin->UpdateTree();
        cMatrix4 world = mPin->GetWorld();
        cVector3 at = world.GetTranslation();
        at.x = cLockPuzzle::MovePick(at.x, mTarget.x, dt, mLeft, mRight);
        world.SetTranslationRow(at);
        mPin->SetWorldMatrix(world);
    }
    const std::vector<int>& pushed = mPuzzle.Pushed();
    // Maps the k-th push to its spring object through the shared numbering.
    auto spring = [&](std::size_t k) { return mSprings[pushed[k] - 1]; };
    const cLockPuzzle::Verdict verdict = mPuzzle.Walk(
        [&](std::size_t k) { return !spring(k)->GetAnimations().IsAnyPlaying(); },
        [&](std::size_t k) {
            cAnimationList& animations = spring(k)->GetAnimations();
            // Enable is started only once per spring. It is skipped while up still runs and when
            // enable is already the current animation, so the click does not repeat every frame.
            if (!animations.IsPlaying(Up()) && animations.GetCurrentName() != Enable()) {
                animations.Play(Enable());
                PlaySound(mClickSound);
            }
        });
    if (verdict == cLockPuzzle::Verdict::kDrop)
        ReleaseAll();
    else if (verdict == cLockPuzzle::Verdict::kAtEnd && !spring(pushed.size() - 1)->GetAnimations().IsAnyPlaying())
        Complete();
}

#include "minigames/dial_memory/cMinigameL16Journal.h"

#include "Random.h"
#include "cMotionBase.h"
#include "cSnd.h"
#include "cWin32Input.h"
#include "state/GameReportSites.h"

namespace {

const cName& BlinkPending()
{
    static const cName name("blink_pending");
    return name;
}

const cName& RotateName()
{
    static const cName name("rotate");
    return name;
}

} // namespace

std::vector<cGameObject*> cMinigameL16Journal::FindLamps(const cGameObject* book)
{
    std::vector<cGameObject*> lamps;
    if (book)
        book->CollectNumberedChildren(lamps, "led_", 0);
    return lamps;
}

cMinigameL16Journal::cMinigameL16Journal(const cName& type, cGameObject* parent)
    : cMinigame(type, parent)
    , mBook(FindChildByName("book"))
    , mArrow(FindChildByName("arrow"))
    , mLamps(FindLamps(mBook))
    , mPuzzle(static_cast<uint32_t>(mLamps.size()), [] { return Rand(); }, DialAngle())
{
    SetSoundResourceByName(mStepSound, "shaine_lamp");
    SetSoundResourceByName(mRightSound, "hooter_green_1");
    SetSoundResourceByName(mWrongSound, "hooter_wrong");
    SetSoundResourceByName(mClickSound, "powder_1");
    for (const char* part : {"book", "arrow"})
        if (!FindChildByName(part))
            ENGINE_REPORT(REPORT_ERROR, kSitePuzzlePartMissing, "Minigame '%s' has no '%s'\n",
                          GetName().GetString().c_str(), part);
    // Too few lamps cannot keep an item from repeating the one before.
    if (!mPuzzle.HasEnoughLamps())
        ENGINE_REPORT(REPORT_ERROR, kSitePuzzlePartMissing,
                      "Minigame '%s' has %u 'led_' lamps, fewer than 3: shown positions may repeat\n",
                      GetName().GetString().c_str(), static_cast<unsigned>(mLamps.size()));
    if (FindByMarker(cName("restart")))
        if (cGameObject* restart = FindChildByName("restart"))
            restart->SetEventHandler(cName("on_click"), MakeCallback(this, &cMinigameL16Journal::Restart));
}

cMinigameL16Journal::~cMinigameL16Journal()
{
    mStepSound.Reset();
    mRightSound.Reset();
    mWrongSound.Reset();
    mClickSound.Reset();
}

cMinigame* cMinigameL16Journal::Create(const cName& type, cGameObject* parent)
{
    return CreateOf<cMinigameL16Journal>(type, parent);
}

const cName& cMinigameL16Journal::MinigameType()
{
    static const cName type(kType);
    return type;
}

float cMinigameL16Journal::DialAngle() const
{
    const cMotionBase* motion = mBook ? mBook->GetMotion() : nullptr;
    return motion ? cDialMemoryPuzzle::DialAngle(motion->GetTime(), motion->GetLength()) : 0.0f;
}

void cMinigameL16Journal::Play(const cSndResourcePtr& sound) const
{
    if (sound)
        if (cSnd* snd = cSnd::Current())
            snd->GetSoundGroup().Play(sound, false);
}

void cMinigameL16Journal::Show()
{
    cMinigame::Show();
    float offset = 0.0f;
    if (mBook && mArrow)
        offset = cDialMemoryPuzzle::Offset(mBook->GetWorld().GetRow(1).y, mArrow->GetWorld().GetRow(1).y);
    ApplyMode(mPuzzle.Open(offset, DialAngle()));
}

// The animations and the book's state that come with a new mode.
void cMinigameL16Journal::ApplyMode(bool changed)
{
    if (!changed)
        return;
    // The dial turns only while the player's input is taken.
    if (mBook)
        mBook->SetEnabled(mPuzzle.GetMode() == cDialMemoryPuzzle::kModePlayer);
    cAnimationList& animations = GetAnimations();
    if (mPuzzle.GetMode() == cDialMemoryPuzzle::kModeWaiting) {
        animations.Play(BlinkPending());
        return;
    }
    animations.Stop(BlinkPending());
    animations.SetProgress(BlinkPending(), 0.0f);
}

void cMinigameL16Journal::Restart(cGameObject*)
{
    ApplyMode(mPuzzle.Restart(DialAngle()));
}

void cMinigameL16Journal::LightItem(uint32_t item)
{
    static const cName blue("blue"), red("red");
    const auto pair = mPuzzle.LampPair(item);
    if (!pair)
        return;
    if (pair->first < mLamps.size())
        mLamps[pair->first]->GetAnimations().Play(blue);
    if (pair->second < mLamps.size())
        mLamps[pair->second]->GetAnimations().Play(red);
}

bool cMinigameL16Journal::HandleInput()
{
    cWin32Input* input = cWin32Input::Existing();
    // The base closes the help on the press; its release is no click.
    if (input && input->WasPressed(cWin32Input::kMousePrimary))
        mPressClosedHelp = IsHelpShown();
    if (GetState() == kShown && !IsSolved() && mPuzzle.GetMode() == cDialMemoryPuzzle::kModePlayer && mBook &&
        input && !mPressClosedHelp && input->WasReleased(cWin32Input::kMousePrimary) && mBook->HitTestShape()) {
        const cDialMemoryPuzzle::Answer answer = mPuzzle.Click(DialAngle());
        if (answer != cDialMemoryPuzzle::Answer::kSame) {
            static const cName good("good"), bad("bad");
            Play(mClickSound);
            LightItem(mPuzzle.LastItem());
            const bool right = answer == cDialMemoryPuzzle::Answer::kRight;
            Play(right ? mRightSound : mWrongSound);
            mBook->GetAnimations().Play(right ? good : bad);
            ApplyMode(mPuzzle.GetMode() == cDialMemoryPuzzle::kModeShowing);
        }
    }
    return cMinigame::HandleInput();
}

void cMinigameL16Journal::Update(float dt)
{
    cWindow::Update(dt);
    if (GetState() != kShown || IsSolved() || !mBook)
        return;
    if (mPuzzle.GetMode() == cDialMemoryPuzzle::kModePlayer) {
        const float angle = DialAngle();
        if (mArrow && !mArrow->GetAnimations().IsAnyPlaying() && angle != mPuzzle.SeenAngle()) {
            static const cName shake("shake");
            mArrow->GetAnimations().Play(shake);
            mPuzzle.SetSeenAngle(angle);
        }
        return;
    }
    if (mPuzzle.GetMode() != cDialMemoryPuzzle::kModeShowing || mBook->GetAnimations().IsAnyPlaying())
        return;
    const float angle = DialAngle();
    switch (mPuzzle.NextShowStep(angle)) {
    case cDialMemoryPuzzle::ShowStep::kComplete:
        Complete();
        break;
    case cDialMemoryPuzzle::ShowStep::kTurnBack: {
        // Back to rest the shorter way, from where it stands.
        const float fraction = angle / 360.0f;
        cAnimationList& animations = mBook->GetAnimations();
        animations.Play(RotateName());
        animations.SetReverse(RotateName(), fraction < 0.5f);
        animations.SetProgress(RotateName(), fraction);
        break;
    }
    case cDialMemoryPuzzle::ShowStep::kLight:
        Play(mStepSound);
        LightItem(mPuzzle.LastItem());
        break;
    case cDialMemoryPuzzle::ShowStep::kPlayerTurn:
        ApplyMode(true);
        break;
    }
}

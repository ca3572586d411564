/*
 * Binds cDialMemoryPuzzle to the scene. The constructor finds the book, arrow, progress text and
 * lamps, and Show opens the puzzle. The restart button starts the showing, and HandleInput turns a
 * release over the book into a Click. Update snaps the dial in the player's turn and steps the
 * showing whenever the book is idle. ApplyMode and ShowProgress follow each mode change.
 */
#include "minigames/dial_memory/cMinigameL16Journal.h"

#include <algorithm>
#include <cmath>

#include "Random.h"
#include "StringUtils.h"
#include "cMotionBase.h"
#include "cTextMaterial.h"
#include "cTextObject.h"
#include "windows/MenuUtil.h"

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

// Members initialize in declaration order: mLamps must follow mBook, and mPuzzle must follow both,
// because it reads mLamps.size() and DialAngle() reads mBook.
cMinigameL16Journal::cMinigameL16Journal(const cName& type, cGameObject* parent)
    : cMinigameOf(type, parent)
    , mBook(FindChildByName("book"))
    , mArrow(FindChildByName("arrow"))
    , mProgress(FindChildByName("progress"))
    , mLamps(FindLamps(mBook))
    , mPuzzle(static_cast<uint32_t>(mLamps.size()), [] { return Rand(); }, DialAngle())
{
    SetSoundResourceByName(mStepSound, "shaine_lamp");
    SetSoundResourceByName(mRightSound, "hooter_green_1");
    SetSoundResourceByName(mWrongSound, "hooter_wrong");
    SetSoundResourceByName(mClickSound, "powder_1");
    // Missing parts are only reported; every later use of the book or arrow checks the pointer
    // first.
    for (const char* part : {"book", "arrow"})
        if (!FindChildByName(part))
            ReportMissingPart(" has no '%s'\n", part);
    // Too few lamps cannot keep an item from repeating the one before.
    if (!mPuzzle.HasEnoughLamps())
        ReportMissingPart(" has %u 'led_' lamps, fewer than 3: shown positions may repeat\n",
                          static_cast<unsigned>(mLamps.size()));
    // The button is wired only when the scene marks "restart" and the child exists; without it no
    // handler here calls Restart.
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

float cMinigameL16Journal::DialAngle() const
{
    const cMotionBase* motion = mBook ? mBook->GetMotion() : nullptr;
    return motion ? cDialMemoryPuzzle::DialAngle(motion->GetTime(), motion->GetLength()) : 0.0f;
}

void cMinigameL16Journal::Show()
{
    cMinigame::Show();
    float offset = 0.0f;
    // The offset compares the y components of the book's and the arrow's world y axes (row 1), and
    // it stays 0 unless both exist.
    if (mBook && mArrow)
        offset = cDialMemoryPuzzle::Offset(mBook->GetWorld().GetRow(1).y, mArrow->GetWorld().GetRow(1).y);
    // A second Show keeps the drawn items; ApplyMode acts only if the mode actually became
    // waiting.
    ApplyMode(mPuzzle.Open(offset, DialAngle()));
    ShowProgress();
}

std::string cMinigameL16Journal::ProgressText() const
{
    auto* line = dynamic_cast<cTextObject*>(mProgress);
    return line && line->GetMaterial() ? Utf16ToUtf8(line->GetMaterial()->GetText()) : std::string();
}

void cMinigameL16Journal::ShowProgress()
{
    if (!mProgress)
        return;
    const char* key = "progress_wait";
    // Past the last stage the dial only turns home before the win: nothing
    // is left to watch.
    if (IsSolved() || mPuzzle.Stage() > cDialMemoryPuzzle::Stages())
        key = "progress_solved";
    else if (mPuzzle.GetMode() == cDialMemoryPuzzle::kModePlayer)
        key = "progress_turn";
    else if (mPuzzle.GetMode() == cDialMemoryPuzzle::kModeShowing)
        key = "progress_watch";
    const std::string format = Utf16ToUtf8(MenuUtil::Text(std::string("minigames\\mgame_l16_journal\\") + key));
    // The stage is capped at 3 because m_length reaches 4 after the last stage. Example: "Stage %1
    // of %2, lamp %3" at stage 2, position 0 gives "Stage 2 of 3, lamp 1".
    const uint32_t stage = std::min(mPuzzle.Stage(), cDialMemoryPuzzle::Stages());
    const uint32_t values[] = {stage, cDialMemoryPuzzle::Stages(), mPuzzle.Position() + 1, stage};
    std::string line;
    for (size_t at = 0; at < format.size(); ++at) {
        const char next = at + 1 < format.size() ? format[at + 1] : '\0';
        // Only %1 to %4 are replaced; any other % and a trailing % are copied as they are.
        if (format[at] == '%' && next >= '1' && next <= '4') {
            line += std::to_string(values[next - '1']);
            ++at;
        } else {
            line += format[at];
        }
    }
    static const cName text("text");
    MenuUtil::SetText(mProgress, text, line);
}

// In the player's turn the dial rests on a lamp position: a drag moves it
// from one to the next, and a drag let go between two leaves it on the
// nearer.
void cMinigameL16Journal::Settle()
{
    cMotionBase* motion = mBook ? mBook->GetMotion() : nullptr;
    // Skipped while the turn-back "rotate" plays, so the snap does not fight it.
    if (!motion || motion->GetLength() <= 0.0f || mBook->GetAnimations().IsPlaying(RotateName()))
        return;
    const float angle = DialAngle();
    const float settled = mPuzzle.Settled(angle);
    // The 0.01 degree margin avoids setting the progress again when the dial is already on a
    // position; a settled 360 gives progress 1.
    if (std::fabs(settled - angle) > 0.01f)
        motion->SetProgress(settled / 360.0f);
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
    // Waiting blinks the pending hint; any other mode stops the blink and leaves it at its start.
    if (mPuzzle.GetMode() == cDialMemoryPuzzle::kModeWaiting) {
        animations.Play(BlinkPending());
        return;
    }
    animations.Stop(BlinkPending());
    animations.SetProgress(BlinkPending(), 0.0f);
}

void cMinigameL16Journal::Restart(cGameObject*)
{
    // While the showing runs, Restart returns false and no animation changes, but the progress
    // line is still refreshed.
    ApplyMode(mPuzzle.Restart(DialAngle()));
    ShowProgress();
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
    // Only a release over the book's shape in the player's turn is judged; kSame, where the dial
    // has not moved, plays nothing.
    if (ReleaseTaken() && mPuzzle.GetMode() == cDialMemoryPuzzle::kModePlayer && mBook && mBook->HitTestShape()) {
        const cDialMemoryPuzzle::Answer answer = mPuzzle.Click(DialAngle());
        if (answer != cDialMemoryPuzzle::Answer::kSame) {
            static const cName good("good"), bad("bad");
            PlaySound(mClickSound);
            LightItem(mPuzzle.LastItem());
            const bool right = answer == cDialMemoryPuzzle::Answer::kRight;
            PlaySound(right ? mRightSound : mWrongSound);
            mBook->GetAnimations().Play(right ? good : bad);
            // A right answer inside the stage keeps the player's turn, so ApplyMode gets false; a
            // wrong answer or a finished stage switches to showing.
            ApplyMode(mPuzzle.GetMode() == cDialMemoryPuzzle::kModeShowing);
            ShowProgress();
        }
    }
    return cMinigame::HandleInput();
}

void cMinigameL16Journal::Update(float dt)
{
    cWindow::Update(dt);
    if (!IsInPlay() || !mBook)
        return;
    if (mPuzzle.GetMode() == cDialMemoryPuzzle::kModePlayer) {
        Settle();
        const float angle = DialAngle();
        // The arrow shakes once for each new dial angle, and only while idle; storing the seen
        // angle stops a repeat on the next frame.
        if (mArrow && !mArrow->GetAnimations().IsAnyPlaying() && angle != mPuzzle.SeenAngle()) {
            static const cName shake("shake");
            mArrow->GetAnimations().Play(shake);
            mPuzzle.SetSeenAngle(angle);
        }
        return;
    }
    // Each showing step waits for the book's animations, such as the turn back or the good/bad
    // reaction, to end before the next poll.
    if (mPuzzle.GetMode() != cDialMemoryPuzzle::kModeShowing || mBook->GetAnimations().IsAnyPlaying())
        return;
    const float angle = DialAngle();
    switch (mPuzzle.NextShowStep(angle)) {
    case cDialMemoryPuzzle::ShowStep::kComplete:
        Complete();
        ShowProgress();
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
        PlaySound(mStepSound);
        LightItem(mPuzzle.LastItem());
        break;
    case cDialMemoryPuzzle::ShowStep::kPlayerTurn:
        // NextShowStep has already switched to the player's mode, so the change is applied
        // unconditionally.
        ApplyMode(true);
        ShowProgress();
        break;
    }
}

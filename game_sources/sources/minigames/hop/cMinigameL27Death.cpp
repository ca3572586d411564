/*
 * Collects the red and blue piece objects, builds the puzzle from their counts and spreads one
 * position per place across "worcarea". A release starts the move MoveFor finds under the mouse
 * and switches to moving mode. Update waits until that piece's animations end, then writes the
 * move into the puzzle and mPlaces, runs any pending restart and returns to waiting. Entering
 * waiting mode makes SetMode snap the pieces, set their glow and complete the minigame when
 * solved.
 */
#include "minigames/hop/cMinigameL27Death.h"

#include <string>


namespace {

const cName& GlowName()
{
    static const cName name("glow");
    return name;
}

const cName& StepName(cHopPuzzle::Step step)
{
    // These names are indexed by the Step value, so their order must follow cHopPuzzle::Step.
    static const cName names[4] = {cName("move_right_short"), cName("move_left_short"), cName("move_right"),
                                   cName("move_left")};
    return names[step];
}

} // namespace

cMinigameL27Death::cMinigameL27Death(const cName& type, cGameObject* parent) : cMinigameOf(type, parent)
{
    CollectNumberedChildren(mReds, "red_", 1);
    CollectNumberedChildren(mBlues, "blue_", 1);
    // The puzzle has one place per piece plus the empty one, and mPlaces takes that size.
    mPuzzle = cHopPuzzle(static_cast<int>(mReds.size()), static_cast<int>(mBlues.size()));
    mPlaces.resize(mPuzzle.Places());

    UpdateTree();
    cGameObject* area = FindChildByName("worcarea");
    // A single report names "worcarea" if it is missing, else "red_1".
    if (!area || mReds.empty())
        ReportMissingPart(" lacks its '%s'\n", area ? "red_1" : "worcarea");
    if (area) {
        const cBox& local = area->GetTransform().GetBounds().GetLocalBox();
        // With a local width of 110 and 11 places, each place is 10 wide. The first centre is the
        // world box's left edge plus 5, and each later place adds 10 to x and takes 2 from z.
        mPlaceWidth = (local.max.x - local.min.x) / float(mPlaces.size());
        const float x0 = area->GetTransform().GetBounds().GetWorldBox().min.x + mPlaceWidth / 2.0f;
        // Without red pieces, y and z come from a zero vector.
        const cVector3 first = mReds.empty() ? cVector3{} : mReds[0]->GetWorld().GetTranslation();
        for (size_t i = 0; i < mPlaces.size(); ++i)
            mPlaces[i].position = {x0 + float(i) * mPlaceWidth, first.y, first.z - 2.0f * float(i)};
    }
    SetSoundResourceByName(mClickSound, "knock_5");
    static const cName restart("restart"), onClick("on_click");
    BindChildEvent(restart, onClick, MakeCallback(this, &cMinigameL27Death::Restart));
    // The pieces are dealt in collection order, so "red_1" stands on the leftmost red place.
    Lay();
}

cMinigameL27Death::~cMinigameL27Death() = default;

cGameObject* cMinigameL27Death::PieceAt(int place) const
{
    return place >= 0 && place < GetPlaces() ? mPlaces[place].piece : nullptr;
}

cVector3 cMinigameL27Death::PlacePosition(int place) const
{
    return place >= 0 && place < GetPlaces() ? mPlaces[place].position : cVector3{};
}

void cMinigameL27Death::Stand(const Place& place) const
{
    if (!place.piece)
        return;
    cMatrix4 world;
    world.SetTranslation(place.position);
    place.piece->SetWorldMatrix(world);
    place.piece->ResetMotionBase(true);
}

// Every place takes its start colour and the next piece of it.
void cMinigameL27Death::Lay()
{
    // The puzzle is restarted first so that KindAt returns the start kinds while the pieces are
    // dealt.
    mPuzzle.Restart();
    size_t red = 0, blue = 0;
    for (int i = 0; i < GetPlaces(); ++i) {
        Place& place = mPlaces[i];
        place.piece = nullptr;
        const int kind = mPuzzle.KindAt(i);
        if (kind == cHopPuzzle::kRed && red < mReds.size())
            place.piece = mReds[red++];
        else if (kind == cHopPuzzle::kBlue && blue < mBlues.size())
            place.piece = mBlues[blue++];
        Stand(place);
    }
}

void cMinigameL27Death::Restart(cGameObject*)
{
    // A solved row stays as it is while the win plays.
    if (IsSolved())
        return;
    if (mMode == kModeMoving) {
        // Clicks made before it would be undone by it.
        ForgetKeptClicks();
        // Update runs Lay once the move has been recorded, so the restart starts from a consistent
        // row.
        mRestartPending = true;
        return;
    }
    Lay();
}

void cMinigameL27Death::SetMode(int32_t mode)
{
    // Setting the same mode again does nothing, so the snap and glow pass runs only when the mode
    // changes.
    if (mode == mMode)
        return;
    mMode = mode;
    if (mode != kModeWaitingForClick)
        return;
    static const cName normal("normal");
    for (int i = 0; i < GetPlaces(); ++i) {
        const Place& place = mPlaces[i];
        if (!place.piece)
            continue;
        Stand(place);
        cAnimationList& animations = place.piece->GetAnimations();
        // Glow is played only when it is not already current, so a piece that stays on its target
        // colour is not restarted. Empty places were skipped above.
        if (mPuzzle.KindAt(i) == mPuzzle.TargetKind(i)) {
            if (!animations.IsCurrent(GlowName()))
                animations.Play(GlowName());
        } else if (animations.IsCurrent(GlowName())) {
            animations.Play(normal);
        }
    }
    // After this, Restart returns early because the minigame is solved.
    if (mPuzzle.IsSolved())
        Complete();
}

bool cMinigameL27Death::HandleInput()
{
    // Clicks are taken on the release and kept while a piece is still moving.
    ServeClicks(ClickEdge::kRelease, [this] { return mMode == kModeWaitingForClick; }, [this] { TakeClick(); });
    return cMinigame::HandleInput();
}

void cMinigameL27Death::TakeClick()
{
    // Each candidate piece is hit-tested, and MoveFor's search order decides between several
    // pieces under the mouse.
    mMove = mPuzzle.MoveFor([this](int place) {
        cGameObject* piece = PieceAt(place);
        return piece && piece->HitTestShape();
    });
    if (mMove) {
        mSource = mMove->from;
        // The hit test required a piece, so PieceAt is not null here.
        PieceAt(mSource)->GetAnimations().Play(StepName(mMove->step));
        mMode = kModeMoving;
        PlaySound(mClickSound);
    }
}

void cMinigameL27Death::Update(float dt)
{
    cWindow::Update(dt);
    if (!IsInPlay() || mMode != kModeMoving || !mMove)
        return;
    cGameObject* piece = PieceAt(mSource);
    // Only the moving piece's animations are awaited.
    if (piece && piece->GetAnimations().IsAnyPlaying())
        return;
    // The puzzle records the move before mPlaces moves the piece pointer, and both use the same
    // from and to places.
    mPuzzle.Apply(*mMove);
    mPlaces[mMove->to].piece = piece;
    mPlaces[mSource].piece = nullptr;
    mSource = 0;
    mMove.reset();
    if (piece)
        piece->ResetMotionBase(true);
    if (mRestartPending) {
        mRestartPending = false;
        Lay();
    }
    // Switching to waiting snaps every piece onto its place, updates the glow and completes the
    // minigame when solved.
    SetMode(kModeWaitingForClick);
}

void cMinigameL27Death::Show()
{
    cMinigame::Show();
    static const cName initial("initial");
    for (const Place& place : mPlaces)
        if (place.piece)
            place.piece->GetAnimations().Play(initial);
    // Show first plays "initial" on every piece and then enters waiting, which snaps them.
    SetMode(kModeWaitingForClick);
}

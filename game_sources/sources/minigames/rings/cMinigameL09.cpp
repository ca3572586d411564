#include "minigames/rings/cMinigameL09.h"


namespace {

const cName& RotateName()
{
    static const cName name("rotate");
    return name;
}

const cName& ShowName()
{
    static const cName name("show");
    return name;
}

// Pieces are drawn in front of everything else of the puzzle but its help.
constexpr float kPieceDepth = -700.0f;

} // namespace

cMinigameL09::cMinigameL09(const cName& type, cGameObject* parent)
    : cMinigameOf(type, parent)
{
    for (int r = 0; r < cRingsPuzzle::kRings; ++r)
        mHandles[r] = FindPart(cRingsPuzzle::HandleName(r));
    static const cName filter("filter");
    for (int p = 0; p < cRingsPuzzle::kSlots; ++p) {
        mPieces[p] = FindPart(cRingsPuzzle::PieceName(p));
        if (!mPieces[p])
            continue;
        if (mPieces[p]->GetProperties().Has(filter))
            mPieces[p]->GetProperties().Get(filter)->SetBool(true);
    }
    UpdateTree();
    PiecesToTop();
    SetSoundResourceByName(mTurnSound, "metal");
}

cMinigameL09::~cMinigameL09() = default;

cGameObject* cMinigameL09::GetHandle(int ring) const
{
    return ring >= 0 && ring < cRingsPuzzle::kRings ? mHandles[ring] : nullptr;
}

cGameObject* cMinigameL09::GetPiece(int piece) const
{
    return piece >= 0 && piece < cRingsPuzzle::kSlots ? mPieces[piece] : nullptr;
}

cGameObject* cMinigameL09::PieceInSlot(int slot) const
{
    return slot >= 0 && slot < cRingsPuzzle::kSlots ? mPieces[mPuzzle.PieceAt(slot)] : nullptr;
}

// Every piece becomes a direct child of the puzzle where it stands, slot by
// slot one step nearer the viewer, wherever the last turn left it.
void cMinigameL09::PiecesToTop()
{
    for (int s = 0; s < cRingsPuzzle::kSlots; ++s) {
        cGameObject* piece = PieceInSlot(s);
        if (!piece)
            continue;
        cMatrix4 world = piece->GetWorld();
        cVector3 at = world.GetTranslation();
        at.z = kPieceDepth - static_cast<float>(s);
        world.SetTranslation(at);
        piece->SetParent(this);
        piece->SetWorldMatrix(world);
    }
}

bool cMinigameL09::IsRotatePlaying()
{
    return GetAnimations().IsPlaying(RotateName());
}

bool cMinigameL09::HandleInput()
{
    ServeClicks(
        ClickEdge::kPress, [this] { return !IsTurning() && !IsRotatePlaying(); },
        [this] {
            for (int r = 0; r < cRingsPuzzle::kRings; ++r) {
                if (mHandles[r] && mHandles[r]->HitTestShape()) {
                    Turn(r);
                    break;
                }
            }
        });
    return cMinigame::HandleInput();
}

void cMinigameL09::Turn(int ring)
{
    cGameObject* handle = mHandles[ring];
    const std::array<int, cRingsPuzzle::kRingSlots>& slots = cRingsPuzzle::RingSlots(ring);
    for (int s : slots)
        if (cGameObject* piece = PieceInSlot(s))
            mSlotPoses[s] = piece->GetWorld();
    PiecesToTop();
    handle->GetAnimations().Play(RotateName());
    GetAnimations().Play(cName(cRingsPuzzle::RingAnimation(ring)));
    handle->UpdateTree();
    for (int s : slots) {
        if (cGameObject* piece = PieceInSlot(s)) {
            piece->SetParent(handle);
            piece->SetWorldMatrix(mSlotPoses[s]);
        }
    }
    mPuzzle.Turn(ring);
    mTurningRing = ring;
    PlaySound(mTurnSound);
    // A handle without a turn of its own would leave the pieces behind
    // their slots: they go to their new places at once.
    if (!handle->GetAnimations().IsPlaying(RotateName())) {
        ReportMissingPart(": '%s' has no 'rotate'\n", cRingsPuzzle::HandleName(ring));
        EndTurn();
    }
}

// The turned pieces stand exactly on their new slots, whatever the handle's
// motion did, and the colours are tested.
void cMinigameL09::EndTurn()
{
    mHandles[mTurningRing]->UpdateTree();
    for (int s : cRingsPuzzle::RingSlots(mTurningRing))
        if (cGameObject* piece = PieceInSlot(s))
            piece->SetWorldMatrix(mSlotPoses[s]);
    mTurningRing = -1;
    // A turn that ends after the player left the puzzle wins nothing.
    if (IsInPlay() && mPuzzle.IsSolved())
        Complete();
}

void cMinigameL09::Update(float dt)
{
    const bool before = IsRotatePlaying();
    cWindow::Update(dt);
    if (IsTurning() && !mHandles[mTurningRing]->GetAnimations().IsPlaying(RotateName()))
        EndTurn();
    else if (before && !IsRotatePlaying() && IsInPlay() && mPuzzle.IsSolved())
        Complete();
}

bool cMinigameL09::IsWinAnimationDone()
{
    return cMinigame::IsWinAnimationDone() && !GetAnimations().IsPlaying(ShowName()) && !IsTurning() &&
        !IsRotatePlaying();
}

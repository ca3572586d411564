#include "minigames/faces/cMinigameL18.h"

#include <string>


cMinigameL18::cMinigameL18(const cName& type, cGameObject* parent) : cMinigameOf(type, parent)
{
    SetSoundResourceByName(mMoveSound, "stay_1");
    for (int p = 0; p < cFacesPuzzle::kPlaces; ++p)
        mPlaces[p] = FindPart("place_" + std::to_string(p));
    UpdateTree();
    // Each face stands on its start place.
    for (int p = 0; p < cFacesPuzzle::kPlaces; ++p) {
        const char digit = mPuzzle.FaceAt(p);
        if (digit == cFacesPuzzle::kEmpty)
            continue;
        cGameObject* face = FindPart(std::string("face_") + digit);
        if (!face)
            continue;
        mFaces[digit - '0'] = face;
        if (mPlaces[p])
            PlaceFace(face, mPlaces[p]->GetWorld().GetTranslation());
    }
}

cMinigameL18::~cMinigameL18() = default;

cGameObject* cMinigameL18::GetPlace(int place) const
{
    return place >= 0 && place < cFacesPuzzle::kPlaces ? mPlaces[place] : nullptr;
}

cGameObject* cMinigameL18::GetFace(char face) const
{
    return face >= '0' && face <= '9' ? mFaces[face - '0'] : nullptr;
}

// A pure translation to the place's x and y; the face keeps its own depth,
// which puts it in front of the place.
void cMinigameL18::PlaceFace(cGameObject* face, const cVector3& at)
{
    cMatrix4 world;
    world.SetTranslation({at.x, at.y, face->GetWorld().GetTranslation().z});
    face->SetWorldMatrix(world);
}

bool cMinigameL18::HandleInput()
{
    ServeClicks(ClickEdge::kPress, [this] { return !mPuzzle.IsMoving(); }, [this] { TakeClick(); });
    return cMinigame::HandleInput();
}

void cMinigameL18::TakeClick()
{
    for (int p = 0; p < cFacesPuzzle::kPlaces; ++p) {
        cGameObject* place = mPlaces[p];
        if (!place || mPuzzle.FaceAt(p) == cFacesPuzzle::kEmpty || !place->HitTestShape())
            continue;
        const std::optional<cFacesPuzzle::Move> move = mPuzzle.Click(p);
        if (!move)
            break;
        PlaySound(mMoveSound);
        mMovingFace = GetFace(move->face);
        mFrom = place->GetWorld().GetTranslation();
        mTo = mPlaces[move->to] ? mPlaces[move->to]->GetWorld().GetTranslation() : mFrom;
        break;
    }
}

void cMinigameL18::Update(float dt)
{
    cWindow::Update(dt);
    if (!mPuzzle.IsMoving())
        return;
    // The glide finishes in any state, so a face is never left half-way.
    const bool ended = mPuzzle.Advance(dt);
    if (mMovingFace) {
        const float t = ended ? 1.0f : mPuzzle.Progress();
        PlaceFace(mMovingFace, mFrom + (mTo - mFrom) * t);
    }
    if (!ended)
        return;
    mMovingFace = nullptr;
    // Only a shown board can be won: a move that ends while the board fades
    // out after the exit reports nothing.
    if (IsInPlay() && mPuzzle.IsSolved())
        Complete();
}

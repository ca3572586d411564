/*
 * Ties the sliding-blocks scene to cSlidingBlocksPuzzle. The constructor measures every block,
 * wall and the slider into rule pieces, keeping mBlocks' order so that index i names both the
 * object and its piece. Update advances the slider, drags the grabbed block towards the pointer
 * and copies moved positions back onto the objects, while HandleInput only picks up and lets go of
 * the grabbed block. Without a slider no puzzle exists, and both methods do nothing beyond their
 * base calls.
 */
#include "minigames/sliding_blocks/cMinigameL13.h"

#include <string>

#include "cGameScene.h"

namespace {

// The piece as the rules see it: its world x and y, and its world box
// relative to them.
cSlidingBlocksPuzzle::Piece PieceOf(cGameObject* object, bool vertical)
{
    const cVector3 at = object->GetWorld().GetTranslation();
    const cBox& box = object->GetTransform().GetBounds().GetWorldBox();
    // The box is stored relative to the translation. For example, an object at x 200 whose world
    // box spans 150 to 250 gets minX -50 and maxX 50.
    return {at.x, at.y, {box.min.x - at.x, box.min.y - at.y, box.max.x - at.x, box.max.y - at.y}, vertical};
}

} // namespace

cMinigameL13::cMinigameL13(const cName& type, cGameObject* parent) : cMinigameOf(type, parent)
{
    CollectNumberedChildren(mBlocks, "horizontal_", 1);
    // Horizontal blocks are collected first, so every index from this count on is a vertical
    // block.
    const size_t horizontal = mBlocks.size();
    CollectNumberedChildren(mBlocks, "vertical_", 1);
    CollectNumberedChildren(mWalls, "plain_", 1);
    SetSoundResourceByName(mDropSound, "stay");
    mSlider = FindPart("slider");
    if (!mSlider)
        return;
    // World boxes must be current before they are measured below.
    UpdateTree(true, false);
    std::vector<cSlidingBlocksPuzzle::Piece> blocks, walls;
    for (size_t i = 0; i < mBlocks.size(); ++i)
        blocks.push_back(PieceOf(mBlocks[i], i >= horizontal));
    for (cGameObject* wall : mWalls)
        walls.push_back(PieceOf(wall, false));
    mPuzzle.emplace(PieceOf(mSlider, false), std::move(blocks), std::move(walls));
}

cMinigameL13::~cMinigameL13()
{
    mDropSound.Reset();
}

// A pure translation to the piece's x and y at the object's own depth.
void cMinigameL13::Place(cGameObject* object, const cSlidingBlocksPuzzle::Piece& piece)
{
    cMatrix4 world;
    // Any rotation or scale the object had is replaced by the bare translation.
    world.SetTranslation({piece.x, piece.y, object->GetWorld().GetTranslation().z});
    object->SetWorldMatrix(world);
}

bool cMinigameL13::HandleInput()
{
    if (IsInPlay() && mPuzzle) {
        // The press that closes the help grabs nothing.
        if (PressTaken()) {
            for (cGameObject* block : mBlocks)
                if (block->HitTestShape()) {
                    // The first block under the pointer takes the grab.
                    mGrabbed = block;
                    break;
                }
        }
        if (MouseReleased() && mGrabbed) {
            PlaySound(mDropSound);
            mGrabbed = nullptr;
        }
    }
    return cMinigame::HandleInput();
}

void cMinigameL13::Update(float dt)
{
    cWindow::Update(dt);
    // Once the game is solved, or when there is no slider, the rules stand still.
    if (IsSolved() || !mPuzzle)
        return;
    // The slider creeps also while the window still fades in.
    const float before = mPuzzle->Slider().y;
    mPuzzle->Advance(dt);
    // The slider object moves only on the frames when its rule position changed.
    if (mPuzzle->Slider().y != before)
        Place(mSlider, mPuzzle->Slider());
    if (mPuzzle->IsEscaped()) {
        mGrabbed = nullptr;
        Complete();
        return;
    }
    if (!mGrabbed)
        return;
    for (size_t i = 0; i < mBlocks.size(); ++i) {
        if (mBlocks[i] != mGrabbed)
            continue;
        const cVector3 mouse = cGameScene::Instance()->GetMouseRay().origin;
        const float x = mPuzzle->Blocks()[i].x, y = mPuzzle->Blocks()[i].y;
        // Drag returns true whenever the pointer is inside its grab band, even when nothing moved;
        // the position check skips placing a block that stayed put.
        if (mPuzzle->Drag(i, mouse.x, mouse.y) &&
            (mPuzzle->Blocks()[i].x != x || mPuzzle->Blocks()[i].y != y))
            Place(mBlocks[i], mPuzzle->Blocks()[i]);
        break;
    }
}

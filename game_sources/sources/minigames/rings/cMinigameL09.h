#pragma once
#include <array>

#include "cMatrix4.h"
#include "cSndResource.h"
#include "minigames/cMinigame.h"
#include "minigames/rings/cRingsPuzzle.h"

// The rings puzzle ("mgame_l09"): twelve pieces ("blue_N", "white_N",
// "red_N") in twelve slots and five rings of four slots, each turned one
// step by pressing its handle ("click_1" .. "click_5"); the rules are
// cRingsPuzzle's. A turn plays "rotate" on the handle, which carries the
// ring's four pieces to their next places, and the ring's "on1" .. "on5" on
// the puzzle. A press while a ring turns waits for the turn's end; the
// colours are tested on the frame a turn ends, and the win waits for every
// ring to rest. The press that closes the help turns nothing.
class cMinigameL09 : public cMinigameOf<cMinigameL09>
{
public:
    cMinigameL09(const cName& type, cGameObject* parent);
    ~cMinigameL09() override;

    static constexpr const char* kType = "mgame_l09";

    bool HandleInput() override;
    void Update(float dt) override;
    bool IsWinAnimationDone() override;

    const cRingsPuzzle& GetPuzzle() const { return mPuzzle; }
    // Null when the scene lacks it (numbered from 0 as the puzzle does).
    cGameObject* GetHandle(int ring) const;
    cGameObject* GetPiece(int piece) const;
    cGameObject* PieceInSlot(int slot) const;
    // A turn was taken and its handle has not come to rest yet.
    bool IsTurning() const { return mTurningRing >= 0; }

private:
    void Turn(int ring);
    void EndTurn();
    void PiecesToTop();
    bool IsRotatePlaying();

    cRingsPuzzle mPuzzle;
    std::array<cGameObject*, cRingsPuzzle::kRings> mHandles{};
    std::array<cGameObject*, cRingsPuzzle::kSlots> mPieces{}; // by piece
    std::array<cMatrix4, cRingsPuzzle::kSlots> mSlotPoses{};
    int mTurningRing = -1;
    cSndResourcePtr mTurnSound;
};

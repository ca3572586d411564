#pragma once
#include <optional>
#include <vector>

#include "cSndResource.h"
#include "cVector3.h"
#include "minigames/cMinigame.h"
#include "minigames/hop/cHopPuzzle.h"

// The hopping pieces ("mgame_l27_death"): red pieces ("red_N") and blue
// pieces ("blue_N") on a row of places spread over "worcarea", with one
// place empty between them. A click (on the release) on a piece that may
// step or jump into the empty place plays its move ("move_right_short",
// "move_left_short", "move_right", "move_left"); once it has arrived every
// piece snaps to its place and a piece on a place of its target colour
// plays "glow" ("normal" when it leaves one). A click made while a piece
// moves waits for its arrival. The button marked "restart" puts the start
// back; the rules are cHopPuzzle's.
class cMinigameL27Death : public cMinigameOf<cMinigameL27Death>
{
public:
    enum Mode : int32_t
    {
        kModeBeforeShow = 0,
        kModeWaitingForClick = 1,
        kModeMoving = 2,
    };

    cMinigameL27Death(const cName& type, cGameObject* parent);
    ~cMinigameL27Death() override;

    static constexpr const char* kType = "mgame_l27_death";

    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;

    // Pressed while a piece moves, the restart comes when the move has
    // ended, on the arrangement it started from.
    void Restart(cGameObject* = nullptr);
    bool IsRestartPending() const { return mRestartPending; }

    int32_t GetMode() const { return mMode; }
    void SetMode(int32_t mode);
    const cHopPuzzle& GetPuzzle() const { return mPuzzle; }
    int GetPlaces() const { return static_cast<int>(mPlaces.size()); }
    float GetPlaceWidth() const { return mPlaceWidth; }
    // Null for an empty place or one out of range.
    cGameObject* PieceAt(int place) const;
    cVector3 PlacePosition(int place) const;
    int GetSourcePlace() const { return mSource; }

private:
    struct Place
    {
        cVector3 position;
        cGameObject* piece = nullptr;
    };

    void Lay();
    void TakeClick();
    void Stand(const Place& place) const;

    int32_t mMode = kModeBeforeShow;
    int mSource = 0;
    bool mRestartPending = false;
    float mPlaceWidth = 0.0f;
    std::optional<cHopPuzzle::Move> mMove;
    std::vector<Place> mPlaces;
    std::vector<cGameObject*> mReds;
    std::vector<cGameObject*> mBlues;
    cHopPuzzle mPuzzle;
    cSndResourcePtr mClickSound;
};

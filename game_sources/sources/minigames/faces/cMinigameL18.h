#pragma once
#include <array>

#include "cSndResource.h"
#include "cVector3.h"
#include "minigames/cMinigame.h"
#include "minigames/faces/cFacesPuzzle.h"

// The faces board ("mgame_l18"): six places ("place_0" .. "place_5") hold
// five faces ("face_1" .. "face_5"). Pressing the left button over a place
// whose face has an empty linked place moves the face there, gliding for
// half a second (a press meanwhile waits for the glide's end); the rules
// are cFacesPuzzle's. The press that closes the help moves nothing. Faces
// keep their own depth so they stay in front of the places they stand on.
class cMinigameL18 : public cMinigameOf<cMinigameL18>
{
public:
    cMinigameL18(const cName& type, cGameObject* parent);
    ~cMinigameL18() override;

    static constexpr const char* kType = "mgame_l18";

    bool HandleInput() override;
    void Update(float dt) override;

    const cFacesPuzzle& GetPuzzle() const { return mPuzzle; }
    // Null when the scene lacks it.
    cGameObject* GetPlace(int place) const;
    cGameObject* GetFace(char face) const;
    cGameObject* GetMovingFace() const { return mMovingFace; }

private:
    void PlaceFace(cGameObject* face, const cVector3& at);
    void TakeClick();

    cFacesPuzzle mPuzzle;
    std::array<cGameObject*, cFacesPuzzle::kPlaces> mPlaces{};
    std::array<cGameObject*, 10> mFaces{}; // by digit
    cGameObject* mMovingFace = nullptr;
    cVector3 mFrom;
    cVector3 mTo;
    cSndResourcePtr mMoveSound;
};

/*
 * Binds the scene's three discs to cDiscsPuzzle. Each frame the disc angles are read from their
 * motions and handed to the puzzle, and coupled turns come back as motion progress. Show rewinds
 * every disc and the puzzle's stored angles together. A solve completes the minigame and disables
 * the discs.
 */
#include "minigames/discs/cMinigameL22Pic.h"

#include <algorithm>
#include <string>

#include "cMotionBase.h"

cMinigameL22Pic::cMinigameL22Pic(const cName& type, cGameObject* parent) : cMinigameOf(type, parent)
{
    for (int disc = 1; disc <= cDiscsPuzzle::kDiscs; ++disc) {
        // Disc n is looked up by its digit. A missing disc leaves a null slot, which GetDisc,
        // AngleOf and SetAngle all tolerate.
        cGameObject* object = FindPart(std::to_string(disc), "disc ");
        mDiscs[disc - 1] = object;
        if (!object)
            continue;
        static const cName releaseSound("release_snd");
        // The release sound is set only where the disc already has that property.
        if (object->GetProperties().Has(releaseSound))
            object->GetProperties().Get(releaseSound)->SetText("shelk");
    }
}

cMinigameL22Pic::~cMinigameL22Pic() = default;

cGameObject* cMinigameL22Pic::GetDisc(int disc) const
{
    return disc >= 1 && disc <= cDiscsPuzzle::kDiscs ? mDiscs[disc - 1] : nullptr;
}

float cMinigameL22Pic::AngleOf(int disc) const
{
    cGameObject* object = GetDisc(disc);
    cMotionBase* motion = object ? object->GetMotion() : nullptr;
    // A zero length would divide by zero, so it reads as 0 degrees; otherwise time 0.25 of length
    // 1 gives 90 degrees.
    if (!motion || motion->GetLength() <= 0.0f)
        return 0.0f;
    return motion->GetTime() / motion->GetLength() * 360.0f;
}

void cMinigameL22Pic::SetAngle(int disc, float degrees)
{
    cGameObject* object = GetDisc(disc);
    if (cMotionBase* motion = object ? object->GetMotion() : nullptr)
        motion->SetProgress(std::clamp(degrees / 360.0f, 0.0f, 1.0f));
}

void cMinigameL22Pic::Show()
{
    cMinigame::Show();
    for (cGameObject* disc : mDiscs)
        if (disc) {
            if (cMotionBase* motion = disc->GetMotion())
                motion->SetProgress(0.0f);
            disc->SetEnabled(true);
        }
    // Called after the motions are zeroed so the puzzle's remembered angles match the rewound
    // discs.
    mPuzzle.Reset();
}

void cMinigameL22Pic::Update(float dt)
{
    cWindow::Update(dt);
    // Once solved, no more turns are coupled.
    if (IsSolved())
        return;
    const bool solved = mPuzzle.Couple([this](int disc) { return AngleOf(disc); },
                                       [this](int disc, float degrees) { SetAngle(disc, degrees); });
    if (!solved)
        return;
    Complete();
    for (int disc = 1; disc <= cDiscsPuzzle::kDiscs; ++disc)
        if (cGameObject* object = GetDisc(disc))
            object->SetEnabled(false);
}

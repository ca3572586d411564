#pragma once
// A puzzle window on the widget rig (a headless scene driven as a player
// drives it), made from a scene description and played at 60 frames a
// second.
#include <cstdint>

#include "game_scene/tests/WidgetRig.h"
#include "LogCapture.h"
#include "SceneDescFixture.h"
#include "cGameScene.h"

struct PuzzleWindowRig
{
    static constexpr float kFrame = 1.0f / 60;

    WidgetRig rig;
    LogCapture& log = rig.SceneDrawRig::log;

    // The scene mounted as `folder`, the puzzle `T` made under the camera
    // and shown, then `fadeIn` seconds of frames; null when none is made.
    template <class T>
    T* Open(const SceneDescFixture& scene, const char* folder, float fadeIn = 0.55f)
    {
        rig.MountFolder(scene, folder);
        T* game = dynamic_cast<T*>(T::Create(T::MinigameType(), cGameScene::Instance()->GetCamera()));
        if (!game)
            return nullptr;
        game->Show();
        Run(fadeIn);
        return game;
    }
    // Frames until `seconds` have passed.
    void Run(float seconds)
    {
        for (float t = 0; t < seconds; t += kFrame)
            rig.Idle();
    }
    // The pointer moves there, presses and lets go: a frame each.
    void Click(int32_t x, int32_t y)
    {
        rig.Mouse(x, y, false);
        rig.Mouse(x, y, true);
        rig.Mouse(x, y, false);
    }
};

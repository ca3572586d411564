#pragma once
#include <utility>
#include <vector>

#include "cGameObject.h"

// On a device without a mouse pointer the player cannot find exits by the
// cursor changing shape: after 10 s without a click this object shows a
// glowing arrow over every exit of the location for 2 s, fading in and out,
// and starts again. An exit is an object whose "cursor" property names one
// of the eight directional cursors; its arrow is the "cursors" scene entry
// of that name.
class cExitsHighlighter : public cGameObject
{
public:
    static constexpr float kWait = 10.0f;
    static constexpr float kShow = 2.0f;
    static constexpr float kFade = 0.5f;

    cExitsHighlighter(const cName& name, cGameObject* parent);
    ~cExitsHighlighter() override;

    bool HandleInput() override { return false; }
    void PreInput() override;
    void Update(float dt) override;

    float GetTimer() const { return mTimer; }
    bool IsOn() const { return mOn; }
    const std::vector<std::pair<cGameObject*, cGameObject*>>& GetPairs() const { return mPairs; }

    static bool IsExitCursor(const std::string& cursor);

private:
    void ShowArrows(float alpha);

    float mTimer = kWait;
    bool mOn = false;
    std::vector<std::pair<cGameObject*, cGameObject*>> mPairs; // exit, arrow
};

#pragma once
#include "cGameObject.h"

// Root of the cursor scene: follows the mouse on a plane just in front of
// the camera, so its children (the cursor objects) draw at the pointer.
class cCursorLayer : public cGameObject
{
public:
    static constexpr float kDepth = -1780.0f;

    cCursorLayer(const cName& name, cGameObject* parent) : cGameObject(name, parent) {}
    ~cCursorLayer() override;
    void PreInput() override;
};

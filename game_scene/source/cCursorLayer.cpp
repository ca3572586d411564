#include "cCursorLayer.h"

#include "cCursor.h"
#include "cGameScene.h"

cCursorLayer::~cCursorLayer()
{
    // The scene deletes its camera's children (a pack run, a test's end)
    // while the cursor lives on.
    if (cCursor* cursor = cCursor::Existing())
        cursor->ForgetLayer(this);
}

void cCursorLayer::PreInput()
{
    if (!IsEnabled())
        return;
    const cRay& ray = cGameScene::Instance()->GetMouseRay();
    cMatrix4 m;
    m.SetTranslation(cVector3(ray.origin.x, ray.origin.y, kDepth));
    SetWorldMatrix(m);
}

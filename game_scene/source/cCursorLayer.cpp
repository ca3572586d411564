#include "cCursorLayer.h"

#include "cGameScene.h"

void cCursorLayer::PreInput()
{
    if (!IsEnabled())
        return;
    const cRay& ray = cGameScene::Instance()->GetMouseRay();
    cMatrix4 m;
    m.SetTranslation(cVector3(ray.origin.x, ray.origin.y, kDepth));
    SetWorldMatrix(m);
}

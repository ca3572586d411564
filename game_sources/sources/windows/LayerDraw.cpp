/*
 * Sorts the collected list, renders every entry into a pushed off-screen target with separate
 * alpha blending on, then composites the popped picture over the screen as one screen quad tinted
 * by `colour`. The scene's current camera is put back after the loop, since entries may apply
 * their own. With no graphics object, device or screen quad nothing is drawn and the list stays
 * unsorted.
 */
#include "windows/LayerDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "GfxDevice.h"
#include "GraphicsLink.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsTexture.h"
#include "cGameScene.h"
#include "cSceneDevice.h"
#include "cScreenQuad.h"

namespace {
constexpr uint32_t kBlendOpMax = 5;
}

void DrawAsOneLayer(cGameObject::RenderList& list, const cColor& colour)
{
    cDirectGraphics* graphics = GetGraphicsObject();
    plat::GfxDevice* device = cDirectGraphics::GetDevice();
    if (!graphics || !device || !graphics->GetScreenQuad())
        return;
    // A NaN depth counts as minus infinity, keeping the comparator a strict weak ordering; such
    // objects come last within their sort key.
    auto depth = [](const cGameObject* object) {
        const float z = object->GetWorld().m[3][2];
        return std::isnan(z) ? -std::numeric_limits<float>::infinity() : z;
    };
    // Lower sort key first, then larger depth first; stable, so full ties keep collection order.
    // Example: (sort 2, z 0), (1, 3), (1, 7) draw as (1, 7), (1, 3), (2, 0).
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        const int32_t sa = a.second->GetSort(), sb = b.second->GetSort();
        if (sa != sb)
            return sa < sb;
        return depth(a.second) > depth(b.second);
    });
    graphics->Clear(0, true);
    graphics->SetSeparateAlphaBlend(true, kBlendOpMax);
    graphics->PushRenderTarget(cDirectGraphics::PackColor(cColor(1.0f / 255, 1.0f / 255, 1.0f / 255, 0.0f)));
    cSceneDevice& sceneDevice = cSceneDevice::Current();
    // An entry without a camera draws with whichever camera was applied last.
    for (const auto& [context, object] : list) {
        if (context && context->camera)
            sceneDevice.ApplyCamera(context->camera);
        object->Render();
    }
    graphics->SetSeparateAlphaBlend(false, kBlendOpMax);
    cDirectGraphicsTexture* picture = graphics->PopRenderTarget();
    if (cGameScene* scene = cGameScene::Existing(); scene && scene->GetCurrentContext().camera)
        sceneDevice.ApplyCamera(scene->GetCurrentContext().camera);
    // Without a picture nothing is composited, but blending and camera are already restored.
    if (!picture)
        return;
    picture->Bind(0);
    device->SetTextureStageState(0, plat::GFXTSS_COLOROP, plat::GFXTOP_MODULATE);
    device->SetTextureStageState(0, plat::GFXTSS_COLORARG1, plat::GFXTA_TEXTURE);
    device->SetTextureStageState(0, plat::GFXTSS_ALPHAOP, plat::GFXTOP_MODULATE);
    device->SetTextureStageState(0, plat::GFXTSS_ALPHAARG1, plat::GFXTA_TEXTURE);
    graphics->SetWorldMatrix(cMatrix4());
    graphics->SetAlphaBlend(true);
    graphics->GetScreenQuad()->DrawScreenQuad(colour);
    // Stage 0 is unbound so later draws do not sample the picture.
    cDirectGraphicsTexture::UnbindStage(0);
}

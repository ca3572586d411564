/*
 * Keeps a copy of a camera and an on-screen frame-rate line. UpdateFps averages frames over at
 * least one second and lays out the text against the device's screen rectangle. DrawFps applies
 * the camera and draws that text in white with depth testing off.
 */
#include "cViewCamera.h"

#include <cstdio>

#include "GraphicsLink.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsText.h"
#include "cScreenQuad.h"

cViewCamera::cViewCamera(const cGCamera& camera)
{
    CopyFrom(camera);
    mText.SetFlags(cTextMesh::kTop);
}

cTextMesh::Rect cViewCamera::ScreenRect() const
{
    cDirectGraphics* graphics = GetGraphicsObject();
    cScreenQuad* quad = graphics ? graphics->GetScreenQuad() : nullptr;
    if (!quad)
        return {};
    const cScreenQuad::Rect& r = quad->GetScreenRect();
    return {float(r.left), float(r.top), float(r.right), float(r.bottom)};
}

void cViewCamera::UpdateFps(float dt)
{
    ++mFrameCount;
    mTime += dt;
    if (mTime >= 1.0f) {
        // For example, 61 frames over 1.02 s gives about 59.8; the counters then restart.
        mFps = float(mFrameCount) / mTime;
        mFrameCount = 0;
        mTime = 0.0f;
    }
    char line[96];
    std::snprintf(line, sizeof line, "FPS: %f, tri: %i, dip: %i", double(mFps), 0, 0);
    std::u16string text;
    // Widened byte by byte, which is exact for ASCII characters.
    for (const char* p = line; *p; ++p)
        text.push_back(char16_t(uint8_t(*p)));
    mText.SetText(ScreenRect(), text);
}

void cViewCamera::DrawFps()
{
    Apply();
    cDirectGraphics* graphics = GetGraphicsObject();
    if (!graphics)
        return;
    mText.ApplyTransform(ScreenRect(), cMatrix4());
    const bool depth = graphics->GetDepthTest();
    graphics->SetDepthTest(false);
    cDirectGraphicsText::DrawLayout(mText, {1, 1, 1, 1});
    graphics->SetDepthTest(depth);
}

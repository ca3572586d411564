#pragma once
#include "cGCamera.h"
#include "cTextMesh.h"

// A copy of a camera with a frames-per-second overlay. The owner gives the
// overlay's text mesh its font (FpsText().FontHandle()).
class cViewCamera : public cGCamera
{
public:
    explicit cViewCamera(const cGCamera& camera);

    // Counts the frame; once a second or more has gathered, the rate is
    // taken and the count restarts. Then the overlay text is laid out.
    void UpdateFps(float dt);
    // Applies this camera and draws the overlay with the depth test off.
    void DrawFps();

    float GetFps() const { return mFps; }
    int32_t GetFrameCount() const { return mFrameCount; }
    cTextMesh& FpsText() { return mText; }

private:
    cTextMesh::Rect ScreenRect() const;

    cTextMesh mText;
    int32_t mFrameCount = 0;
    float mTime = 0.0f;
    float mFps = 0.0f;
};

#pragma once
#include <atomic>

#include "cMatrix4.h"

namespace plat {
class GfxDevice;
}
class cVertexBuffer;

// Process-wide state the graphics classes share with the device object.
struct cGraphicsState
{
    // The rendering device: null until cDirectGraphics::Init succeeds and
    // after the device object is destroyed.
    std::atomic<plat::GfxDevice*> device{nullptr};
    // The vertex buffer last bound to stream 0 (forgotten every frame).
    std::atomic<cVertexBuffer*> boundVertexBuffer{nullptr};
    bool shadersEnabled = false;
    // Row-vector matrices read by the shader constants.
    cMatrix4 world;
    cMatrix4 view;
    cMatrix4 projection;
    cMatrix4 viewProjection;
    cMatrix4 worldViewProjection;
};

cGraphicsState& GraphicsState();

inline plat::GfxDevice* GetGraphicsDevice()
{
    return GraphicsState().device.load();
}

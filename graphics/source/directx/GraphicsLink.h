#pragma once

class cDirectGraphics;

// The device object the texture, text, camera and light code draws
// through: the one set here, else the singleton when it exists. Tests that
// make their own device object set it for their lifetime.
cDirectGraphics* GetGraphicsObject();
void SetGraphicsObject(cDirectGraphics* graphics);

#pragma once

class cGCamera;
class cGLight;

// What a collected object is drawn under. One current pointer is passed down
// the collection walk by reference; objects that need another camera or
// light set point it at a context of their own.
struct cRenderContext
{
    cGCamera* camera = nullptr;
    cGLight* lights = nullptr;
    bool flag = false;
};

#pragma once

// Asked by a zoomer at every input pass whether the player may zoom or pan
// now (a location answers false while something else owns the view).
class cZoomGate
{
public:
    virtual ~cZoomGate() = default;
    virtual bool AllowZoom() = 0;
};

#include "GraphicsState.h"

cGraphicsState& GraphicsState()
{
    // Never destroyed: buffers released at exit still look at it.
    static cGraphicsState* state = new cGraphicsState;
    return *state;
}

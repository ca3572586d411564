#pragma once

#include "cGameObject.h"
#include "cColor.h"


// Draws a window's collected subtree into an off-screen picture and blends
// that picture over the screen in `colour`, so overlapping parts fade as
// one picture. The list is sorted in the scene's render-list order first.
void DrawAsOneLayer(cGameObject::RenderList& list, const cColor& colour);

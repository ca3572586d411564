#pragma once
#include "windows/cWindowLoader.h"

// The loader whose step builds a cNamedWindow.
class cNamedWindowLoader : public cWindowLoader
{
public:
    cNamedWindowLoader(const cName& name, cGameObject* parent, Completion completion, bool showLoadingWindow);
};

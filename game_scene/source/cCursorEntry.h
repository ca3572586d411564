#pragma once
#include "cGameObject.h"
#include "cSharedPtr.h"
#include "cSystemCursor.h"

// One named cursor: its object in the cursor scene and/or its system cursor,
// and the animation played on the object when it is selected.
struct cCursorEntry
{
    cGameObject* object = nullptr;
    cSharedPtr<cSystemCursor> systemCursor;
    cName animation = cGameObject::InvalidName();
    float speed = 0.0f;
};

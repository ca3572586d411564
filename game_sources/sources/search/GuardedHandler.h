#pragma once
#include <memory>
#include <utility>

#include "cGameObject.h"

// A handler that scene objects (buttons, the zoomer) may keep after its
// owner is gone: it does nothing once the owner's flag is cleared.
template <class F>
cGameObject::HandlerPtr GuardedHandler(const std::shared_ptr<bool>& alive, F f)
{
    return MakeFunctionCallback<void(cGameObject*)>([alive, f = std::move(f)](cGameObject* object) {
        if (*alive)
            f(object);
    });
}

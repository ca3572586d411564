/*
 * Owns a light set. On each render collection it empties the set and gives its subtree a copy of
 * the caller's context carrying that set, so the lights below fill a fresh set on every pass.
 */
#include "cLightManager.h"

#include <new>

#include "ObjectTypeNames.h"
#include "cGLight.h"

cLightManager::cLightManager(const cName& name, cGameObject* parent)
    : cGameObject(name, parent), mLights(std::make_unique<cGLight>())
{
}

cLightManager::~cLightManager() = default;

const cName& cLightManager::TypeName() const
{
    return TypeNameLightManager();
}

void cLightManager::CollectRender(RenderList& list, cRenderContext*& context)
{
    // A null caller context is replaced by a default-constructed one instead of being skipped.
    mContext = context ? *context : cRenderContext();
    mContext.lights = mLights.get();
    mLights->Clear();
    cRenderContext* own = &mContext;
    cGameObject::CollectRender(list, own);
}

cGameObject* cLightManager::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cLightManager(name, parent);
}

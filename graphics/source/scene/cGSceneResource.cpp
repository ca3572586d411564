/*
 * Loads a binary scene into a registered resource and looks up its models, motions and shapes by
 * scene and item name. Load reads the entry's bytes into a fresh scene and keeps it only when it
 * parses; otherwise it reports and leaves the resource without a scene. Each lookup first binds
 * the caller's handle through the registry, then asks the bound scene, so an absent or damaged
 * scene yields null.
 */
#include "cGSceneResource.h"

#include <string>

#include "ErrorReport.h"
#include "cResourceManager.h"
#include "GraphicsReportSites.h"

namespace {

// Rebinds the handle to the named scene and returns that scene, or null when the handle ends up
// empty or the resource holds no scene.
cGScene* Bound(cResourcePtr<cGSceneResource>& handle, const cName& scene)
{
    SetGSceneByName(handle, scene);
    return handle ? handle->GetScene() : nullptr;
}

} // namespace

cGSceneResource::cGSceneResource(const cName& name, cResourceEntry* entry) : tRegisteredResource(name, entry) {}

cGSceneResource::~cGSceneResource()
{
    delete mScene;
}

const cName& cGSceneResource::TypeName() const
{
    static const cName type("gscene");
    return type;
}

bool cGSceneResource::Load()
{
    // Dropping the old scene first means a reload that fails leaves nothing stale behind.
    delete mScene;
    mScene = nullptr;
    cMemoryStream bytes;
    // No entry, or one that can't be read, still counts as loaded; the resource is simply empty.
    if (!mEntry || !mEntry->ReadAll(bytes))
        return true;
    auto* scene = new cGScene();
    std::string why;
    if (!scene->Load(bytes, why)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteGSceneDamaged,
            "Scene %s is damaged (%s): loaded empty\n", mName.c_str(), why.c_str());
        delete scene;
        return true;
    }
    mScene = scene;
    return true;
}

bool cGSceneResource::Unload()
{
    delete mScene;
    mScene = nullptr;
    return true;
}

cResourceRegistry& GSceneRegistry()
{
    return cGSceneResource::Registry();
}

void SetGSceneByName(cResourcePtr<cGSceneResource>& handle, const cName& name)
{
    cResourceManager::Instance();
    handle.Assign(GSceneRegistry(), name);
}

void RegisterGSceneResourceType()
{
    cGSceneResource::OfferType("gscene");
}

const cGSceneModel* FindGSceneModel(cResourcePtr<cGSceneResource>& handle, const cName& scene, const cName& item)
{
    cGScene* s = Bound(handle, scene);
    return s ? s->FindModel(item) : nullptr;
}

const cGSceneMotion* FindGSceneMotion(cResourcePtr<cGSceneResource>& handle, const cName& scene, const cName& item)
{
    cGScene* s = Bound(handle, scene);
    return s ? s->FindMotion(item) : nullptr;
}

const cGSceneShape* FindGSceneShape(cResourcePtr<cGSceneResource>& handle, const cName& scene, const cName& item)
{
    cGScene* s = Bound(handle, scene);
    return s ? s->FindShape(item) : nullptr;
}

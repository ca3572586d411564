#pragma once
#include "cGScene.h"
#include "tRegisteredResource.h"

// "gscene": a binary 3-D scene file. A damaged file loads as an empty
// resource (no scene) with a report, so every lookup finds nothing.
class cGSceneResource : public tRegisteredResource<cGSceneResource>
{
public:
    cGSceneResource(const cName& name, cResourceEntry* entry);
    ~cGSceneResource() override;

    // True in every case, even without an entry.
    bool Load() override;
    bool Unload() override;
    const cName& TypeName() const override;

    cGScene* GetScene() const { return mScene; }

private:
    cGScene* mScene = nullptr;
};

cResourceRegistry& GSceneRegistry();
void SetGSceneByName(cResourcePtr<cGSceneResource>& handle, const cName& name);
// "gscene" creator and extension; called once by the device constructor.
void RegisterGSceneResourceType();

// Scene items by (scene resource name, item name): the handle is bound to
// the scene (held by the caller while the record is used); null when the
// scene or the item is absent.
const cGSceneModel* FindGSceneModel(cResourcePtr<cGSceneResource>& handle, const cName& scene, const cName& item);
const cGSceneMotion* FindGSceneMotion(cResourcePtr<cGSceneResource>& handle, const cName& scene, const cName& item);
const cGSceneShape* FindGSceneShape(cResourcePtr<cGSceneResource>& handle, const cName& scene, const cName& item);

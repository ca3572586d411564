/*
 * Keeps each resource class's name index under the manager's lock. Once the manager is no longer
 * alive, every call does nothing, so resources built or destroyed at exit leave the registries
 * alone.
 */
#include "cResourceRegistry.h"

#include "cResourceManager.h"

void RegisterResource(cResourceRegistry& registry, cResource* resource)
{
    if (!cResourceManager::IsAlive())
        return;
    cScopedLock lock(cResourceManager::Instance()->GetLock());
    registry[resource->GetName()] = resource;
}

void UnregisterResource(cResourceRegistry& registry, cResource* resource)
{
    if (!cResourceManager::IsAlive())
        return;
    cScopedLock lock(cResourceManager::Instance()->GetLock());
    auto it = registry.find(resource->GetName());
    if (it != registry.end() && it->second == resource)
        registry.erase(it);
}

cResource* FindRegisteredResource(cResourceRegistry& registry, const cName& name)
{
    if (!cResourceManager::IsAlive())
        return nullptr;
    // Locked although mounts happen before other threads run: a registry
    // read beside an insertion would be undefined.
    cScopedLock lock(cResourceManager::Instance()->GetLock());
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

void OfferResourceType(const char* type, cResource* (*creator)(const cName& name, cResourceEntry* entry))
{
    cResourceManager* manager = cResourceManager::Instance();
    manager->RegisterCreator(cName(type), creator);
    // The type name doubles as the extension, so offering "texts" would also make files ending in
    // .texts that type.
    manager->RegisterExtension(type, cName(type));
}

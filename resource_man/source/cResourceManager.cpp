/*
 * Builds the type and extension tables at construction, then creates resources for files by
 * extension. It owns the mounted containers, keyed by their last path component. Removing a
 * container destroys its unheld resources; while the manager lives, held ones go to the orphan
 * set. The destructor frees all containers first and then unloads and frees the remaining orphans.
 */
#include "cResourceManager.h"

#include "StringUtils.h"
#include "cDataAccessorResource.h"
#include "cResourcesContainer.h"
#include "cTextsResource.h"
#include "cXmlResource.h"

cResourceManager::cResourceManager()
{
    RegisterCreator(cName("xml"), &cXmlResource::Create);
    RegisterExtension("xml", cName("xml"));
    // No extension maps to texts, so loose files cannot become this type; packs and description
    // files name the type directly.
    RegisterCreator(cName("texts"), &cTextsResource::Create);
    RegisterCreator(cName("data_accessor"), &cDataAccessorResource::Create);
    RegisterExtension("dat", cName("data_accessor"));
}

cResourceManager::~cResourceManager()
{
    // First, so that no resource destructor below touches its registry
    // (those may already be gone at exit).
    sDying = true;
    // With the alive flag cleared, each container destructor frees all its resources, held or not,
    // instead of adopting them as orphans.
    for (auto& [key, container] : mContainers)
        delete container;
    mContainers.clear();
    std::set<cResource*> orphans;
    // The orphan set is emptied before any orphan is touched, and every orphan is unloaded before
    // any is deleted.
    orphans.swap(mOrphans);
    for (cResource* resource : orphans)
        resource->Unload();
    for (cResource* resource : orphans)
        delete resource;
}

void cResourceManager::AdoptOrphan(cResource* resource)
{
    cScopedLock lock(mLock);
    resource->Orphan();
    mOrphans.insert(resource);
}

void cResourceManager::ForgetOrphan(cResource* resource)
{
    cScopedLock lock(mLock);
    mOrphans.erase(resource);
}

void cResourceManager::RegisterCreator(const cName& type, Creator creator)
{
    mCreators[type] = creator;
}

void cResourceManager::RegisterExtension(const std::string& extension, const cName& type)
{
    mExtensions[extension] = type;
}

cResourceManager::Creator cResourceManager::FindCreator(const cName& type) const
{
    auto it = mCreators.find(type);
    return it == mCreators.end() ? nullptr : it->second;
}

cResource* cResourceManager::CreateResource(const std::string& extension, const cName& name, cResourceEntry* entry)
{
    auto ext = mExtensions.find(extension);
    if (ext == mExtensions.end())
        return nullptr;
    Creator creator = FindCreator(ext->second);
    // A known extension whose type has no creator also yields null.
    return creator ? creator(name, entry) : nullptr;
}

std::string cResourceManager::ContainerKey(const std::string& path)
{
    size_t slash = path.find_last_of('\\');
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = last.find_last_of('.');
    if (dot == std::string::npos)
        return last;
    std::string extension = ToLower(last.substr(dot + 1));
    // "x\Pack." gives "Pack", "B.PAK" with no folder gives "B.pak", and a name without a dot stays
    // unchanged.
    return extension.empty() ? last.substr(0, dot) : last.substr(0, dot) + "." + extension;
}

bool cResourceManager::AddContainer(const std::string& path)
{
    std::string key = ContainerKey(path);
    if (mContainers.count(key))
        return false;
    mContainers[key] = new cResourcesContainer(path);
    return true;
}

bool cResourceManager::RemoveContainer(const std::string& path)
{
    auto it = mContainers.find(ContainerKey(path));
    if (it == mContainers.end())
        return false;
    cResourcesContainer* container = it->second;
    mContainers.erase(it);
    delete container;
    return true;
}

bool cResourceManager::WritePack(const std::string& path, cStream& output)
{
    cResourcesContainer* container = FindContainer(path);
    return container && container->WritePack(output);
}

cResourcesContainer* cResourceManager::FindContainer(const std::string& path) const
{
    auto it = mContainers.find(ContainerKey(path));
    return it == mContainers.end() ? nullptr : it->second;
}

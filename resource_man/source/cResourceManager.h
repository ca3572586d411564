#pragma once
#include <map>
#include <set>
#include <string>

#include "cName.h"
#include "cResource.h"
#include "cScopedLock.h"
#include "cSingleton.h"

class cResourcesContainer;

// Maps type names to creators and file extensions to type names, and owns
// the mounted containers (folders and packs).
//
// Locking, relied on everywhere resources are used:
// - One re-entrant lock guards every reference count and every registry.
//   It is held across Load and Unload: they run at the 0 -> 1 and 1 -> 0
//   count changes, inside the lock, on the thread that changed the count.
//   A Load may acquire further resources on the same thread; another
//   thread's AddRef or Release waits until that Load has finished.
// - A failed Load still counts: the resource stays acquired but empty, and
//   its Unload runs at the last Release like any other.
// - Creators, extensions and containers are registered and mounted on the
//   main thread before other threads use resources; those maps are not
//   locked.
// - The destructor clears the alive flag first; after that ReleaseResource,
//   handle assignment and the byte readers do nothing, so handles may
//   outlive the manager.
class cResourceManager : public tSingleton<cResourceManager>
{
public:
    using Creator = cResource* (*)(const cName& name, cResourceEntry* entry);

    cResourceManager();
    ~cResourceManager() override;
    const char* GetClassName() const override { return "cResourceManager"; }

    // False from the start of the destructor on (and before first use).
    static bool IsAlive() { return tSingleton::IsAlive() && !sDying; }

    cCriticalSection& GetLock() { return mLock; }

    // A later registration of the same type or extension replaces the
    // earlier one. Extensions are stored as given (lower case, no dot).
    void RegisterCreator(const cName& type, Creator creator);
    void RegisterExtension(const std::string& extension, const cName& type);
    Creator FindCreator(const cName& type) const;
    // Exact match on the extension. Null when the extension or its type is
    // unknown; the entry then still belongs to the caller.
    cResource* CreateResource(const std::string& extension, const cName& name, cResourceEntry* entry);

    // Mounts a folder tree or a pack under the key of its last path
    // component. False when that key is mounted already; a missing path
    // mounts an empty container.
    bool AddContainer(const std::string& path);
    // Destroys the container and every resource in it that no handle
    // holds; a held one stays, loaded, until its last handle lets go.
    bool RemoveContainer(const std::string& path);
    // Writes the mounted container as a pack; false when it is not mounted
    // or the pack could not be written whole.
    bool WritePack(const std::string& path, cStream& output);
    cResourcesContainer* FindContainer(const std::string& path) const;

    // Last path component with the extension lower-cased ("a\B.Pak" -> "B.pak").
    static std::string ContainerKey(const std::string& path);

    // Held resources of removed containers (under the lock): the manager
    // destroys those still held when it goes.
    void AdoptOrphan(cResource* resource);
    void ForgetOrphan(cResource* resource);
    size_t GetOrphanCount() const { return mOrphans.size(); }

private:
    cCriticalSection mLock;
    std::map<cName, Creator> mCreators;
    std::map<std::string, cResourcesContainer*> mContainers;
    std::map<std::string, cName> mExtensions;
    std::set<cResource*> mOrphans;
    static inline bool sDying = false;
};

#include "cSingleton.h"

#include <algorithm>

#include "cNameTable.h"

namespace {

struct cSingletonRegistry
{
    std::list<cSingleton*> list;

    cSingletonRegistry()
    {
        // The name table must outlive every singleton: creating it first makes
        // its exit handler run after ours.
        cNameTable::Instance();
    }
    ~cSingletonRegistry() { Teardown(); }

    void Teardown()
    {
        while (!list.empty()) {
            cSingleton* s = list.back();
            delete s; // the destructor unlinks it
            // A destructor that failed to unlink must not loop forever.
            if (!list.empty() && list.back() == s)
                list.pop_back();
        }
    }
};

cSingletonRegistry& Registry()
{
    static cSingletonRegistry registry;
    return registry;
}

} // namespace

cSingleton::cSingleton()
{
    auto& l = Registry().list;
    l.remove(this);
    l.push_back(this);
}

cSingleton::~cSingleton()
{
    Registry().list.remove(this);
}

void cSingleton::SetDestroyOrder(cSingleton* first, cSingleton* second)
{
    auto& l = Registry().list;
    l.remove(second);
    auto it = std::find(l.begin(), l.end(), first);
    l.insert(it, second);
}

std::list<cSingleton*> cSingleton::RegisteredSingletons()
{
    return Registry().list;
}

void cSingleton::DestroyAll()
{
    Registry().Teardown();
}

// Create the registry during static start-up, before main, as the start-up
// order requires; first use elsewhere would create it just the same.
static const bool sRegistryCreated = (Registry(), true);

#pragma once
#include "cResourceRegistry.h"

// What every resource type repeats, once: its live resources are indexed by
// name in the type's own registry from construction to destruction, and
// Create makes one for the manager's type table. Use as
//   class cXmlResource : public tRegisteredResource<cXmlResource>
template <class T>
class tRegisteredResource : public cResource
{
public:
    // The type's index of live resources (one per class, made on first use).
    static cResourceRegistry& Registry()
    {
        static cResourceRegistry registry;
        return registry;
    }
    static cResource* Create(const cName& name, cResourceEntry* entry) { return new T(name, entry); }
    // Offers the type under its name, with files of the same extension.
    static void OfferType(const char* type) { OfferResourceType(type, &T::Create); }

protected:
    tRegisteredResource(const cName& name, cResourceEntry* entry) : cResource(name, entry)
    {
        RegisterResource(Registry(), this);
    }
    // Only this resource's own entry: a later resource of the same name that
    // replaced it there stays findable.
    ~tRegisteredResource() override { UnregisterResource(Registry(), this); }
};

#pragma once
#include <map>
#include <string_view>

#include "cName.h"
#include "cResource.h"

// Per resource class: name -> the live resource of that class. Indexes
// only; holds no reference. Each class keeps one as a function-local static.
using cResourceRegistry = std::map<cName, cResource*>;

// Constructor side: the name now finds this resource (a later resource of
// the same name shadows an earlier one). Only while the manager lives.
void RegisterResource(cResourceRegistry& registry, cResource* resource);
// Destructor side: forgets the name only when it still finds this resource,
// so destroying a shadowed resource leaves the visible one findable.
void UnregisterResource(cResourceRegistry& registry, cResource* resource);
// Null when the manager is gone or the name is unknown.
cResource* FindRegisteredResource(cResourceRegistry& registry, const cName& name);
// Offers a type to the manager: its creator under the type name, and files
// with the same extension taken as that type.
void OfferResourceType(const char* type, cResource* (*creator)(const cName& name, cResourceEntry* entry));

// A handle that holds one use of one resource while it is not null.
template <class T>
class cResourcePtr
{
public:
    cResourcePtr() = default;
    ~cResourcePtr() { Reset(); }
    cResourcePtr(const cResourcePtr& other) : mResource(other.mResource) { AcquireResource(mResource); }
    cResourcePtr(cResourcePtr&& other) noexcept : mResource(other.mResource) { other.mResource = nullptr; }
    cResourcePtr& operator=(const cResourcePtr& other)
    {
        if (other.mResource != mResource) {
            AcquireResource(other.mResource);
            Reset();
            mResource = other.mResource;
        }
        return *this;
    }
    cResourcePtr& operator=(cResourcePtr&& other) noexcept
    {
        if (this != &other) {
            Reset();
            mResource = other.mResource;
            other.mResource = nullptr;
        }
        return *this;
    }

    T* Get() const { return mResource; }
    T* operator->() const { return mResource; }
    T& operator*() const { return *mResource; }
    explicit operator bool() const { return mResource != nullptr; }

    void Reset()
    {
        T* old = mResource;
        mResource = nullptr;
        ReleaseResource(old);
    }

    // Points the handle at this resource (null allowed): one use more of it,
    // one less of the old.
    void Set(T* resource)
    {
        if (resource == mResource)
            return;
        AcquireResource(resource);
        Reset();
        mResource = resource;
    }

    // Points the handle at the live resource of that name in the registry,
    // or makes it null. The first user's acquisition loads the resource;
    // assigning the name it already holds changes no count.
    void Assign(cResourceRegistry& registry, const cName& name)
    {
        T* found = static_cast<T*>(FindRegisteredResource(registry, name));
        if (found)
            found->AddRef(); // temporary hold: loads on first use
        if (found != mResource) {
            T* old = mResource;
            mResource = found;
            if (found)
                found->AddRef();
            ReleaseResource(old);
        }
        ReleaseResource(found);
    }

private:
    T* mResource = nullptr;
};

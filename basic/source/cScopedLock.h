#pragma once
#include "PlatCriticalSection.h"

using cCriticalSection = plat::CriticalSection;

// Enters the section for its lifetime; a null section is allowed and does
// nothing.
class cScopedLock
{
public:
    explicit cScopedLock(cCriticalSection* section) : mSection(section)
    {
        if (mSection)
            mSection->Enter();
    }
    explicit cScopedLock(cCriticalSection& section) : cScopedLock(&section) {}
    ~cScopedLock()
    {
        if (mSection)
            mSection->Leave();
    }
    cScopedLock(const cScopedLock&) = delete;
    cScopedLock& operator=(const cScopedLock&) = delete;

private:
    cCriticalSection* mSection;
};

// Destroys a lock created with new (owners that keep their lock on the heap).
inline void DestroyLock(cCriticalSection*& section)
{
    delete section;
    section = nullptr;
}

#pragma once
#include <cstdint>

#include "cMemoryStream.h"
#include "cName.h"
#include "cScopedLock.h"

class cXmlNode;

// Where a resource's bytes come from: a loose file or a window of a pack.
// Owned by its resource.
class cResourceEntry
{
public:
    // The lock that guards the stream OpenStream returns (null: none needed).
    virtual cCriticalSection* GetLock() { return nullptr; }
    // The entry's data as a seekable stream, owned by the entry; valid until
    // CloseStream or the entry's destruction. Null when it cannot be opened.
    virtual cStream* OpenStream() = 0;
    virtual bool IsAvailable() { return true; }
    virtual ~cResourceEntry() = default;
    // Replaces the stream's content with the whole data, positioned at 0;
    // true only when at least one byte arrived.
    virtual bool ReadAll(cMemoryStream& out) = 0;
    virtual void CloseStream() {}
};

// A typed, named, counted asset. Made when its container opens, loaded by
// the first AddRef, unloaded by the last Release, destroyed with its
// container, or, when handles still hold it as the container goes, by the
// last Release. Counts change under the manager's lock (see cResourceManager).
class cResource
{
public:
    cResource(const cName& name, cResourceEntry* entry) : mEntry(entry), mName(name) {}
    cResource(const cResource&) = delete;
    cResource& operator=(const cResource&) = delete;

    virtual bool Load() = 0;
    // Takes the content from a description file's "resource" element.
    virtual void Configure(cXmlNode& description) {}
    // Frees what Load built; must accept a resource that holds nothing (a
    // failed Load is unloaded too).
    virtual bool Unload() = 0;
    // Writes the data in the form it takes inside a pack: by default the
    // entry's bytes unchanged.
    virtual void CopyTo(cStream& target);
    virtual const cName& TypeName() const = 0;
    virtual ~cResource();

    // The new count; the 0 -> 1 change calls Load (whose failure still
    // counts: the next attempt comes only after the count is back at 0).
    int32_t AddRef();
    // Unload's result when this ended the last use, otherwise the new count;
    // a count already at 0 stays.
    int32_t Release();

    const cName& GetName() const { return mName; }
    int32_t GetRefCount() const { return mRefCount; }
    cResourceEntry* GetEntry() const { return mEntry; }
    // Its container is gone: the last Release destroys it.
    void Orphan() { mOrphan = true; }
    bool IsOrphan() const { return mOrphan; }

protected:
    cResourceEntry* mEntry;
    cName mName;
    int32_t mRefCount = 0;

private:
    bool mOrphan = false;
};

// Releases one use while the manager lives; null is allowed. Handles use
// this, never Release, so they are safe to destroy after the manager.
void ReleaseResource(cResource* resource);
// Adds one use while the manager lives; null is allowed.
void AcquireResource(cResource* resource);

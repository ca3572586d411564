#pragma once
#include <vector>

#include "cEffect.h"
#include "tRegisteredResource.h"

// "geffect": technique entries (technique name, "hlsl" resource name) from
// the resource's description, else from its data file, and the cEffect
// built from them at load.
//
// Data file (little-endian): u32 name count, length-prefixed names; u32
// entry count, entries of two u32 name indexes (technique, shader).
class cEffectResource : public tRegisteredResource<cEffectResource>
{
public:
    cEffectResource(const cName& name, cResourceEntry* entry);
    ~cEffectResource() override;

    // One entry per child element: attributes "tech" and "shader" (a
    // missing attribute gives the name id -1).
    void Configure(cXmlNode& description) override;
    // Reads the data file only when no entries exist yet; always builds a
    // new effect. True in every case (a damaged file adds no entry, reported).
    bool Load() override;
    bool Unload() override;
    // The data-file form of the current entries.
    void CopyTo(cStream& target) override;
    const cName& TypeName() const override;

    // All or nothing: false with `why` set when a count or an index does not
    // fit the data.
    static bool ReadEntries(cStream& stream, std::vector<cEffect::Entry>& out, const char** why);
    static bool WriteEntries(cStream& stream, const std::vector<cEffect::Entry>& entries);

    cEffect* GetEffect() const { return mEffect; }
    const std::vector<cEffect::Entry>& GetEntries() const { return mEntries; }

private:
    std::vector<cEffect::Entry> mEntries;
    cEffect* mEffect = nullptr;
};

cResourceRegistry& EffectRegistry();
// Creates the resource manager when needed.
void SetEffectByName(cResourcePtr<cEffectResource>& handle, const cName& name);
// "geffect"; called once by the device constructor.
void RegisterEffectResourceTypes();

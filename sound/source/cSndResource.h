#pragma once
#include <memory>
#include <string_view>

#include "tRegisteredResource.h"
#include "cSoundDecoder.h"

// A "sound" resource ("wav" and "ogg" files): holds the decoder shared by
// all voices that play it while it is loaded.
class cSndResource : public tRegisteredResource<cSndResource>
{
public:
    cSndResource(const cName& name, cResourceEntry* entry);
    ~cSndResource() override;

    bool Load() override;
    bool Unload() override;
    const cName& TypeName() const override;

    // Movies answer with their clip when it has sound.
    virtual cSoundDecoder* GetDecoder() const { return mDecoder.get(); }

private:
    std::unique_ptr<cSoundDecoder> mDecoder;
};

cResourceRegistry& SoundResourceRegistry();

using cSndResourcePtr = cResourcePtr<cSndResource>;

// Points the handle at the "sound" resource of that name (null when none).
void SetSoundByName(cSndResourcePtr& handle, const cName& name);
void SetSoundResource(cSndResourcePtr& handle, const cName& name);
// Interns the text first; an empty text empties the handle.
void SetSoundResourceByName(cSndResourcePtr& handle, std::string_view name);

/*
 * Loads a sound resource by opening its entry's stream and wrapping it in a window starting at
 * offset 0. cSnd::ProbeDecoder then picks a decoder for that window, and the resource owns it
 * until Unload drops it and closes the stream. The free functions point resource handles at
 * entries of the registry that SoundResourceRegistry returns.
 */
#include "cSndResource.h"

#include "ErrorReport.h"
#include "cSnd.h"
#include "cSoundStreamWindow.h"
#include "SoundReportSites.h"

cResourceRegistry& SoundResourceRegistry()
{
    return cSndResource::Registry();
}

cSndResource::cSndResource(const cName& name, cResourceEntry* entry) : tRegisteredResource(name, entry) {}

cSndResource::~cSndResource()
{
    mDecoder.reset();
}

const cName& cSndResource::TypeName() const
{
    static const cName type("sound");
    return type;
}

bool cSndResource::Load()
{
    cStream* stream = mEntry ? mEntry->OpenStream() : nullptr;
    if (!stream) {
        mDecoder.reset();
        return false;
    }
    // Packs and files over 2 GiB are not sounds.
    uint64_t size = stream->GetSize();
    // The size is capped before the cast, so a 3 GiB stream gives a window of 2147483647 bytes
    // rather than a negative size, which the window would turn into 0.
    cSoundStreamWindow window(stream, mEntry->GetLock(), 0, int32_t(std::min<uint64_t>(size, INT32_MAX)));
    cSoundDecoder* decoder = cSnd::ProbeDecoder(window);
    // unique_ptr::reset deletes the old pointer even when it equals the new one, so the held
    // decoder would be freed if the probe returned it again; a null probe result still clears the
    // old decoder.
    if (decoder != mDecoder.get())
        mDecoder.reset(decoder);
    if (!mDecoder)
        ENGINE_REPORT(REPORT_ERROR, kSiteSoundUnplayable,
            "Sound \"%s\" is neither Ogg Vorbis nor a playable WAV\n", mName.GetString().c_str());
    return mDecoder != nullptr;
}

bool cSndResource::Unload()
{
    // The decoder goes first, because its window still refers to the entry's stream that
    // CloseStream ends.
    mDecoder.reset();
    if (mEntry)
        mEntry->CloseStream();
    return true;
}

void SetSoundByName(cSndResourcePtr& handle, const cName& name)
{
    handle.Assign(SoundResourceRegistry(), name);
}

void SetSoundResource(cSndResourcePtr& handle, const cName& name)
{
    SetSoundByName(handle, name);
}

void SetSoundResourceByName(cSndResourcePtr& handle, std::string_view name)
{
    if (name.empty()) {
        handle.Reset();
        return;
    }
    SetSoundByName(handle, cName(name));
}

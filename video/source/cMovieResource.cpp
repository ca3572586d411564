/*
 * Loads an "ogv" movie by opening its entry's stream and building a cMovieClip over a window of
 * the file, and offers the clip as the sound decoder only when it has audio. Load returns true
 * even when the file cannot be opened or holds neither stream, leaving an error report and a null
 * or empty clip.
 */
#include "cMovieResource.h"
#include "VideoReportSites.h"

#include <algorithm>
#include <climits>

#include "ErrorReport.h"

cMovieResource::cMovieResource(const cName& name, cResourceEntry* entry) : cSoundResource(name, entry) {}

cMovieResource::~cMovieResource()
{
    mClip.reset();
}

const cName& cMovieResource::TypeName() const
{
    static const cName type("ogv");
    return type;
}

cResource* cMovieResource::Create(const cName& name, cResourceEntry* entry)
{
    return new cMovieResource(name, entry);
}

cSoundDecoder* cMovieResource::GetDecoder() const
{
    return mClip && mClip->HasAudio() ? mClip.get() : nullptr;
}

bool cMovieResource::Load()
{
    mClip.reset();
    cStream* stream = mEntry ? mEntry->OpenStream() : nullptr;
    if (!stream) {
        ENGINE_REPORT(REPORT_ERROR, kSiteMovieNotOpened, "Movie \"%s\" cannot be opened\n", mName.GetString().c_str());
        return true;
    }
    uint64_t size = stream->GetSize();
    // The window length is clamped to INT32_MAX, so bytes past about 2 GiB of a larger file lie
    // outside it.
    cSoundStreamWindow window(stream, mEntry->GetLock(), 0, int32_t(std::min<uint64_t>(size, INT32_MAX)));
    mClip = std::make_unique<cMovieClip>(window, mName.GetString());
    if (!mClip->HasVideo() && !mClip->HasAudio())
        ENGINE_REPORT(REPORT_ERROR, kSiteMovieNoStreams, "Movie \"%s\" has neither Theora video nor Vorbis audio\n",
                      mName.GetString().c_str());
    return true;
}

bool cMovieResource::Unload()
{
    mClip.reset();
    if (mEntry)
        mEntry->CloseStream();
    return true;
}

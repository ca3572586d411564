#pragma once
// Movies over bytes in memory, and a cursor that plays one without sound.
#include <memory>
#include <string>

#include "MovieFixtures.h"
#include "TexRig.h"
#include "cMovieContext.h"
#include "cMovieResource.h"
#include "cResourceManager.h"

// A loaded movie resource over fixture bytes (registered by name).
struct TestMovie
{
    std::unique_ptr<cMovieResource> resource;

    TestMovie(const std::string& name, const std::string& bytes)
    {
        cResourceManager::Instance();
        resource = std::make_unique<cMovieResource>(cName(name), new BytesEntry(bytes));
        resource->AddRef();
    }
    ~TestMovie()
    {
        resource->Release();
        resource.reset();
    }
    cMovieClip& Clip() { return *resource->GetMovieClip(); }
};

// One playback on its own cursor, as the controller runs it without a
// voice: Reset, audio off, clock at 0.
struct SilentPlayback
{
    cMovieClip& clip;
    cSoundCursor cursor;

    explicit SilentPlayback(cMovieClip& c, bool withAudio = false) : clip(c)
    {
        clip.Reset(cursor);
        if (!withAudio)
            clip.StopAudio(cursor);
        clip.ResetClock(cursor);
    }
    cMovieContext& Context() { return *cMovieClip::ContextOf(cursor); }
    // Sync, then the frame for the shown time into `pixels` (w x h).
    bool Show(std::vector<uint32_t>& pixels)
    {
        clip.Sync(cursor);
        pixels.resize(size_t(clip.GetWidth()) * size_t(clip.GetHeight()));
        return clip.UpdatePixels(cursor, pixels.data(), uint32_t(clip.GetWidth()) * 4, uint32_t(clip.GetWidth()),
                                 uint32_t(clip.GetHeight()), false);
    }
    // The frame index every pixel agrees on; -1 when they differ.
    static int32_t FrameOf(const std::vector<uint32_t>& pixels)
    {
        if (pixels.empty())
            return -1;
        int32_t k = MovieFrameOfPixel(pixels[0]);
        for (uint32_t p : pixels)
            if (MovieFrameOfPixel(p) != k)
                return -1;
        return k;
    }
};

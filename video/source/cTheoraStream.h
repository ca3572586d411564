#pragma once
#include <theora/theoradec.h>

#include <string>

#include "cOggStream.h"

// The Theora stream of a movie: decodes the frame for a time, skipping the
// frames whose time has passed and lowering post-processing one step for
// each of them. Used by the main thread only.
class cTheoraStream : public cOggStream
{
public:
    // Pictures, and the coded frames around them, beyond this on either
    // side are refused (memory).
    static constexpr uint32_t kMaxSide = 4096;
    // A frame's time is the end of its interval: it is shown while the
    // clock is before it. Within this much the end counts as reached, so a
    // clock summed from float frame times lands on the frame it means.
    static constexpr double kTimeEpsilon = 1e-4;

    cTheoraStream(cSoundStreamWindow* window, cCriticalSection* lock, std::string name);
    ~cTheoraStream() override;

    bool IsFirstHeader(ogg_packet& packet) override;
    int NextHeader() override;

    // Makes the frame for time t ready (decoding on when the ready frame is
    // older); at the end of the stream has-more turns false.
    void AdvanceTo(double t);
    // The decoded picture (after AdvanceTo made a frame ready).
    bool GetPicture(th_ycbcr_buffer picture);

    uint32_t GetWidth() const { return mInfo.pic_width; }
    uint32_t GetHeight() const { return mInfo.pic_height; }
    uint32_t GetPictureX() const { return mInfo.pic_x; }
    uint32_t GetPictureY() const { return mInfo.pic_y; }
    th_pixel_fmt GetPixelFormat() const { return mInfo.pixel_fmt; }

    bool IsFrameReady() const { return mFrameReady; }
    bool HasMore() const { return mHasMore; }
    void SetHasMore(bool more) { mHasMore = more; }
    double GetFrameTime() const { return mFrameTime; }
    int32_t GetFramesDecoded() const { return mFramesDecoded; }
    int32_t GetFramesUploaded() const { return mFramesUploaded; }
    void SetFramesUploaded(int32_t n) { mFramesUploaded = n; }
    int32_t GetPostProcessingMax() const { return mPostMax; }
    int32_t GetPostProcessingLevel() const { return mPostLevel; }
    // Frames decoded but never shown because their time had passed.
    int32_t GetFramesSkipped() const { return mFramesSkipped; }

private:
    std::string mName;
    th_info mInfo{};
    th_comment mComment{};
    th_setup_info* mSetup = nullptr;
    th_dec_ctx* mDecoder = nullptr;
    bool mFrameReady = false;
    bool mHasMore = true;
    double mFrameTime = 0.0;
    int32_t mFramesDecoded = 0;
    int32_t mFramesUploaded = 0;
    int32_t mFramesSkipped = 0;
    int32_t mPostMax = 0;
    int32_t mPostLevel = 0;
    int32_t mPostAdjust = 0;
};

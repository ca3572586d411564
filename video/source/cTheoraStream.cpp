/*
 * Decodes the Theora stream of an Ogg file with libtheora on top of cOggStream. The constructor
 * finds the stream and its three headers, refuses bad picture or coded-frame sizes, allocates the
 * decoder and starts post-processing at its maximum level. mValid is true only when all of these
 * steps succeed. AdvanceTo decodes packets, reading more pages when needed, until it reaches a
 * frame timed after the requested time. Each frame that arrives too late lowers post-processing by
 * one level for the next packet. GetPicture hands out the planes of the last decoded frame.
 */
#include "cTheoraStream.h"
#include "VideoReportSites.h"

#include "ErrorReport.h"

cTheoraStream::cTheoraStream(cSoundStreamWindow* window, cCriticalSection* lock, std::string name)
    : cOggStream(window, lock), mName(std::move(name))
{
    th_info_init(&mInfo);
    th_comment_init(&mComment);
    if (!FindStream())
        return;
    // FindStream set mValid; it is cleared so that every early return below leaves the reader
    // invalid.
    mValid = false;
    // A zero side or a side above kMaxSide is refused.
    if (mInfo.pic_width == 0 || mInfo.pic_height == 0 || mInfo.pic_width > kMaxSide || mInfo.pic_height > kMaxSide) {
        ENGINE_REPORT(REPORT_ERROR, kSiteMoviePictureRefused, "Movie \"%s\": a picture of %ux%u is refused\n", mName.c_str(),
                      unsigned(mInfo.pic_width), unsigned(mInfo.pic_height));
        return;
    }
    // The decoder's planes take the coded frame's size, which a header can
    // make far larger than the picture inside it.
    if (mInfo.frame_width > kMaxSide || mInfo.frame_height > kMaxSide) {
        ENGINE_REPORT(REPORT_ERROR, kSiteMoviePictureRefused, "Movie \"%s\": a coded frame of %ux%u is refused\n",
                      mName.c_str(), unsigned(mInfo.frame_width), unsigned(mInfo.frame_height));
        return;
    }
    mDecoder = th_decode_alloc(&mInfo, mSetup);
    if (!mDecoder)
        return;
    int value = 0;
    // The maximum level is queried and applied as the starting level.
    th_decode_ctl(mDecoder, TH_DECCTL_GET_PPLEVEL_MAX, &value, sizeof value);
    mPostMax = value;
    mPostLevel = mPostMax;
    th_decode_ctl(mDecoder, TH_DECCTL_SET_PPLEVEL, &value, sizeof value);
    mPostAdjust = 0;
    mValid = true;
}

cTheoraStream::~cTheoraStream()
{
    if (mDecoder)
        th_decode_free(mDecoder);
    if (mSetup)
        th_setup_free(mSetup);
    th_comment_clear(&mComment);
    th_info_clear(&mInfo);
}

bool cTheoraStream::IsFirstHeader(ogg_packet& packet)
{
    // Once a stream is chosen, later candidates are refused.
    if (mHasStream)
        return false;
    if (th_decode_headerin(&mInfo, &mComment, &mSetup, &packet) > 0)
        return true;
    // A rejected packet may have left partial data, so info and comment are reset for the next
    // candidate.
    th_comment_clear(&mComment);
    th_info_clear(&mInfo);
    th_info_init(&mInfo);
    th_comment_init(&mComment);
    return false;
}

int cTheoraStream::NextHeader()
{
    int r = TakePacket();
    if (r == 0)
        return 0;
    if (r < 0)
        return -1;
    // Any header error returns -1, and FindStream then marks the reader invalid.
    return th_decode_headerin(&mInfo, &mComment, &mSetup, &mPacket) > 0 ? 1 : -1;
}

void cTheoraStream::AdvanceTo(double t)
{
    // A ready frame still in the future is kept: if the frame time is 2.0 and t is 1.9, nothing is
    // decoded.
    if (!mValid || (mFrameReady && t + kTimeEpsilon < mFrameTime))
        return;
    mFrameReady = false;
    while (mHasMore) {
        int r = TakePacket();
        if (r < 0)
            continue; // a gap: the decoder carries on from the next packet
        if (r == 0) {
            // mEnd comes from ReadMore, and AddPages has already fed every page read, so no packet
            // is left to come.
            if (mEnd) {
                mHasMore = false;
                break;
            }
            ReadMore();
            AddPages();
            continue;
        }
        // A pending lowering from the last late frame is applied before this packet is decoded.
        if (mPostAdjust != 0) {
            mPostLevel += mPostAdjust;
            int value = mPostLevel;
            th_decode_ctl(mDecoder, TH_DECCTL_SET_PPLEVEL, &value, sizeof value);
            mPostAdjust = 0;
        }
        // A packet that carries a granule position resets the decoder's count, so later frames get
        // correct times.
        if (mPacket.granulepos >= 0) {
            ogg_int64_t granule = mPacket.granulepos;
            th_decode_ctl(mDecoder, TH_DECCTL_SET_GRANPOS, &granule, sizeof granule);
        }
        ogg_int64_t granule = 0;
        int d = th_decode_packetin(mDecoder, &mPacket, &granule);
        if (d < 0) {
            ENGINE_REPORT(REPORT_ERROR, kSiteMovieVideoDamaged, "Movie \"%s\": damaged video data, the movie ends\n", mName.c_str());
            mHasMore = false;
            break;
        }
        // A duplicate frame repeats the picture but still takes its time.
        mFrameTime = th_granule_time(mDecoder, granule);
        // With frames every 0.04 s and t = 1.0, frames at 0.96 and 1.0 are skipped (for a
        // kTimeEpsilon below the frame step), and the frame at 1.04 is kept.
        if (t + kTimeEpsilon < mFrameTime) {
            ++mFramesDecoded;
            mFrameReady = true;
            break;
        }
        // Late: never shown, and the next frame gets less post-processing.
        ++mFramesSkipped;
        // The level never goes below 0. Starting at 3, two late frames in a row leave it at 1.
        mPostAdjust = mPostLevel > 0 ? -1 : 0;
    }
}

bool cTheoraStream::GetPicture(th_ycbcr_buffer picture)
{
    // libtheora returns 0 on success; without a decoder the answer is false.
    return mDecoder && th_decode_ycbcr_out(mDecoder, picture) == 0;
}

/*
 * Reads one logical stream of an Ogg file with libogg. ReadMore pulls up to 8 KB from this
 * reader's own file position through the shared window under the lock, and the sync state cuts the
 * bytes into pages. FindStream scans the beginning pages for the first stream whose first packet
 * the subclass accepts, then collects the remaining headers through NextHeader. After that,
 * AddPages feeds every page to the stream state, which takes only its own serial's pages.
 */
#include "cOggStream.h"

cOggStream::cOggStream(cSoundStreamWindow* window, cCriticalSection* lock) : mWindow(window), mLock(lock)
{
    ogg_sync_init(&mSync);
}

cOggStream::~cOggStream()
{
    if (mHasStream)
        ogg_stream_clear(&mStream);
    ogg_sync_clear(&mSync);
}

bool cOggStream::ReadMore()
{
    if (mEnd || !mWindow)
        return false;
    cScopedLock lock(mLock);
    // The window is shared by several readers, so each read seeks back to this reader's own
    // position first.
    mWindow->Seek(mFilePosition, cStream::Begin);
    char* buffer = ogg_sync_buffer(&mSync, kReadSize);
    if (!buffer) {
        mEnd = true;
        return false;
    }
    uint32_t got = mWindow->Read(buffer, kReadSize);
    ogg_sync_wrote(&mSync, long(got));
    mFilePosition = mWindow->Tell();
    // A read of zero bytes marks the end of the file.
    mEnd = got == 0;
    return got > 0;
}

void cOggStream::AddPages()
{
    for (;;) {
        int r = ogg_sync_pageout(&mSync, &mPage);
        if (r == 0)
            return;
        // Pages of other streams are refused by the stream state.
        if (r > 0 && mHasStream)
            ogg_stream_pagein(&mStream, &mPage);
    }
}

bool cOggStream::FindStream()
{
    mValid = false;
    // Beginning pages: the first one whose first packet this kind accepts.
    for (;;) {
        int r = ogg_sync_pageout(&mSync, &mPage);
        if (r < 0)
            continue; // bytes skipped to find the next page
        if (r == 0) {
            if (!ReadMore())
                return false;
            continue;
        }
        // The first page that is not a beginning page ends the scan; it is fed to the stream
        // below.
        if (!ogg_page_bos(&mPage))
            break;
        // Once a stream is chosen, later beginning pages are not tried.
        if (mHasStream)
            continue;
        ogg_stream_state trial;
        if (ogg_stream_init(&trial, ogg_page_serialno(&mPage)) != 0)
            return false;
        ogg_packet first;
        if (ogg_stream_pagein(&trial, &mPage) == 0 && ogg_stream_packetout(&trial, &first) == 1 &&
            IsFirstHeader(first)) {
            // The struct copy hands trial's buffers to mStream, so trial is not cleared here.
            mStream = trial;
            mHasStream = true;
            mHeaders = 1;
        } else {
            ogg_stream_clear(&trial);
        }
    }
    if (!mHasStream)
        return false;
    ogg_stream_pagein(&mStream, &mPage);
    mValid = true;
    // Three headers are needed: the first came from the beginning page, and the next two come from
    // later packets.
    while (mValid && mHeaders < 3) {
        int r = NextHeader();
        if (r > 0) {
            ++mHeaders;
        } else if (r == 0) {
            int page = ogg_sync_pageout(&mSync, &mPage);
            // Pages of other streams are refused by the stream state.
            if (page > 0)
                ogg_stream_pagein(&mStream, &mPage);
            else if (page == 0 && !ReadMore())
                mValid = false;
        } else {
            mValid = false;
        }
    }
    return mValid;
}

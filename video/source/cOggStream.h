#pragma once
#include <ogg/ogg.h>

#include <cstdint>

#include "cScopedLock.h"
#include "cSoundStreamWindow.h"

// One logical stream of an Ogg file, read on its own: each reader walks the
// whole file through the shared window (every seek-and-read under the
// clip's lock) and keeps only the pages of its own stream.
class cOggStream
{
public:
    static constexpr uint32_t kReadSize = 8192;

    cOggStream(cSoundStreamWindow* window, cCriticalSection* lock);
    // The first packet of a beginning page: true when it starts a stream
    // of this reader's kind (and was taken as its first header).
    virtual bool IsFirstHeader(ogg_packet& packet) = 0;
    // 1 a header was taken, 0 more data is needed, < 0 the stream is bad.
    virtual int NextHeader() = 0;
    virtual ~cOggStream();
    cOggStream(const cOggStream&) = delete;
    cOggStream& operator=(const cOggStream&) = delete;

    bool IsValid() const { return mValid; }
    bool IsEnd() const { return mEnd; }
    int GetSerial() const { return mHasStream ? mStream.serialno : -1; }

protected:
    // Finds this reader's stream and its three headers; sets valid.
    bool FindStream();
    // One read of up to kReadSize bytes into the sync state; false when
    // nothing came (the end of the file).
    bool ReadMore();
    // Every complete page waiting in the sync state goes to the stream.
    void AddPages();
    // 1 a packet, 0 none waiting, -1 a gap (lost data) before the next.
    int TakePacket() { return ogg_stream_packetout(&mStream, &mPacket); }

    cSoundStreamWindow* mWindow;
    cCriticalSection* mLock;
    bool mEnd = false;
    int64_t mFilePosition = 0;
    ogg_sync_state mSync{};
    ogg_page mPage{};
    ogg_packet mPacket{};
    ogg_stream_state mStream{};
    bool mHasStream = false;
    int mHeaders = 0;
    bool mValid = false;
};

/*
 * Gives a loose file's bytes either through one cached read handle or by reading the whole file
 * through a separate handle.
 */
#include "cFileEntry.h"

cStream* cFileEntry::OpenStream()
{
    if (!mStream) {
        auto* stream = new cFileStream(mPath, cFileStream::OpenExisting, cFileStream::AccessRead, cFileStream::ShareRead);
        // A failed open caches nothing, so a later call tries again.
        if (!stream->IsOpen()) {
            delete stream;
            return nullptr;
        }
        mStream = stream;
    }
    return mStream;
}

bool cFileEntry::ReadAll(cMemoryStream& out)
{
    out.SetSize(0);
    cFileStream file(mPath, cFileStream::OpenExisting, cFileStream::AccessRead, cFileStream::ShareRead);
    if (file.IsOpen())
        out.LoadFrom(file);
    return out.GetSize() != 0;
}

void cFileEntry::CloseStream()
{
    delete mStream;
    mStream = nullptr;
}

/*
 * Forwards stream calls to one cFile; Read and Write return the bytes moved, 0 when the call
 * fails, and the constructor leaves a failed open to IsOpen.
 */
#include "cFileStream.h"

cFileStream::cFileStream(std::string_view path, uint32_t mode, uint32_t access, uint32_t share)
{
    mFile.Open(path, mode, access, share);
}

uint32_t cFileStream::Read(void* buffer, uint32_t count)
{
    uint32_t done = 0;
    return mFile.Read(buffer, count, &done) ? done : 0;
}

uint32_t cFileStream::Write(const void* buffer, uint32_t count)
{
    uint32_t done = 0;
    return mFile.Write(buffer, count, &done) ? done : 0;
}

int64_t cFileStream::Seek(int64_t offset, int origin)
{
    return mFile.Seek64(offset, origin);
}

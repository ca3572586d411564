/*
 * Forwards each call to the held plat::File; Seek keeps only the low 32 bits of the 64-bit
 * position.
 */
#include "cFile.h"

bool cFile::Open(std::string_view path, uint32_t mode, uint32_t access, uint32_t share)
{
    return mFile.Open(path, mode, access, share);
}

bool cFile::Read(void* buffer, uint32_t count, uint32_t* done)
{
    return mFile.Read(buffer, count, done);
}

bool cFile::Write(const void* buffer, uint32_t count, uint32_t* done)
{
    return mFile.Write(buffer, count, done);
}

uint32_t cFile::Seek(int64_t offset, int origin)
{
    return static_cast<uint32_t>(mFile.Seek(offset, origin));
}

bool cFile::SetSize(uint64_t size)
{
    return mFile.SetSize(size);
}

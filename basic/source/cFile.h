#pragma once
#include <cstdint>
#include <string_view>

#include "PlatFile.h"

// One system file handle. Modes, access and share bits as plat::File.
class cFile
{
public:
    bool Open(std::string_view path, uint32_t mode, uint32_t access, uint32_t share);
    bool IsOpen() const { return mFile.IsOpen(); }
    bool Read(void* buffer, uint32_t count, uint32_t* done = nullptr);
    bool Write(const void* buffer, uint32_t count, uint32_t* done = nullptr);
    // origin 0 begin, 1 current, other end; the low 32 bits of the position.
    uint32_t Seek(int64_t offset, int origin);
    int64_t Seek64(int64_t offset, int origin) { return mFile.Seek(offset, origin); }
    bool SetSize(uint64_t size);
    uint64_t GetSize() const { return mFile.GetSize(); }
    bool Flush() { return mFile.Flush(); }
    void Close() { mFile.Close(); }

private:
    plat::File mFile;
};

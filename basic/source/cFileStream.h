/*
 * Declares a cStream over one cFile, opened by the constructor and closed by the destructor, with
 * the open mode, access and share bits named as enums.
 */
#pragma once
#include "cFile.h"
#include "cStream.h"

// A stream over one file; callers check IsOpen.
class cFileStream : public cStream
{
public:
    enum { CreateAlways = 0, CreateNew = 1, OpenAlways = 2, OpenExisting = 3 };
    enum { AccessRead = 2, AccessWrite = 4 };
    enum { ShareDelete = 1, ShareRead = 2, ShareWrite = 4 };

    cFileStream(std::string_view path, uint32_t mode, uint32_t access, uint32_t share);
    ~cFileStream() override { mFile.Close(); }
    bool IsOpen() const { return mFile.IsOpen(); }

    // Always false: the end of the file shows only as a Read returning fewer bytes than asked.
    bool IsEnd() override { return false; }
    uint64_t GetSize() override { return mFile.GetSize(); }
    void SetSize(uint64_t size) override { mFile.SetSize(size); }
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    int64_t Seek(int64_t offset, int origin) override;
    bool Flush() { return mFile.Flush(); }

private:
    cFile mFile;
};

#pragma once
#include <cstdint>
#include <string_view>

namespace plat {

// One open file. Open modes, access and share bits keep the engine's values:
// mode 0 create always, 1 create new, 2 open always, 3 (or other) open
// existing; access 1 execute, 2 read, 4 write; share 1 delete, 2 read,
// 4 write (the system has no share modes; they are accepted and ignored).
class File
{
public:
    enum Mode : uint32_t { CreateAlways = 0, CreateNew = 1, OpenAlways = 2, OpenExisting = 3 };
    enum Access : uint32_t { AccessExecute = 1, AccessRead = 2, AccessWrite = 4 };
    enum Share : uint32_t { ShareDelete = 1, ShareRead = 2, ShareWrite = 4 };

    File() = default;
    ~File() { Close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Path in engine form (backslashes).
    bool Open(std::string_view path, uint32_t mode, uint32_t access, uint32_t share);
    bool IsOpen() const { return mFd >= 0; }
    // Transfers as much as it can; false on a system error. `done` gets the
    // bytes transferred.
    bool Read(void* buffer, uint32_t count, uint32_t* done);
    bool Write(const void* buffer, uint32_t count, uint32_t* done);
    // origin 0 begin, 1 current, other end; returns the new position or -1.
    int64_t Seek(int64_t offset, int origin);
    // Sets the size and leaves the position at the new end.
    bool SetSize(uint64_t size);
    uint64_t GetSize() const;
    bool Flush();
    void Close();

private:
    int mFd = -1;
};

} // namespace plat

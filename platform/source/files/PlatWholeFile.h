#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// Opens the file (creating it when missing), appends the bytes in one write
// and closes it. False when it cannot be opened or not everything was written.
// A symbolic link at the path is never followed (the open fails).
bool AppendToFile(const std::string& path, const void* data, size_t size);

// Opens the file (creating it when missing) and cuts it to 0 bytes. True when
// the file is empty afterwards; false for a symbolic link.
bool EmptyFile(const std::string& path);

enum class ReadResult
{
    Read,
    Missing,
    Refused,    // there, but not a regular file or over the limit
    Unreadable, // the system would not read it (access, a name too long, an I/O error)
};
// Reads a whole regular file of at most `maxBytes` bytes (links are
// followed). A pipe, device or folder is refused without waiting on it.
// `why` gets the reason of a refusal or of a failed read, in the system's
// words.
ReadResult ReadRegularFile(const std::string& path, std::string& out, uint64_t maxBytes, std::string* why);

// ReadRegularFile up to 2 GiB; false unless read.
bool ReadWholeFile(const std::string& path, std::string& out);

// Why a write failed, in the terms a player can act on.
enum class WriteFailure
{
    None,
    DiskFull,     // no space (or no quota) left
    ReadOnly,     // a read-only file system
    NoPermission, // the folder or file may not be written
    Other,
};
// Replaces the file with the bytes so that, whatever happens (a failed write,
// a full disk, the process killed, power lost), the path holds either the old
// file or the whole new one: the bytes go to a temporary file in the same
// folder, which is flushed to disk and renamed over the old one, and the
// folder itself is flushed. False, with the old file untouched, on failure.
// A symbolic link at the path is replaced, never written through; a folder,
// pipe or device there is refused. `failure` and `why` (the system's
// words) tell the cause of a failure.
bool WriteWholeFileSafely(const std::string& path, const void* data, size_t size, WriteFailure* failure = nullptr,
                          std::string* why = nullptr);
// Whether WriteWholeFileSafely could replace the file with these bytes now:
// the same steps up to the rename, the temporary file then removed. The
// file itself is never touched.
bool TryWritingWholeFile(const std::string& path, const void* data, size_t size, WriteFailure* failure = nullptr,
                         std::string* why = nullptr);

} // namespace plat

#pragma once
#include <cstddef>
#include <string>

namespace plat {

// Opens the file (creating it when missing), appends the bytes in one write
// and closes it. False when it cannot be opened or not everything was written.
bool AppendToFile(const std::string& path, const void* data, size_t size);

// Opens the file (creating it when missing) and cuts it to 0 bytes. True when
// the file is empty afterwards.
bool EmptyFile(const std::string& path);

// Reads the whole file. False when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);

// Replaces the file with the bytes so that, whatever happens (a failed write,
// a full disk, the process killed, power lost), the path holds either the old
// file or the whole new one: the bytes go to a temporary file in the same
// folder, which is flushed to disk and renamed over the old one, and the
// folder itself is flushed. False, with the old file untouched, on failure.
bool WriteWholeFileSafely(const std::string& path, const void* data, size_t size);

} // namespace plat

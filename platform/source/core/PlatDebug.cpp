/*
 * Writes debug text to standard error, ends the process without cleanup, and turns an error code
 * into the system's message.
 */
#include "PlatDebug.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace plat {

void DebugOutput(std::string_view text)
{
    const char* p = text.data();
    size_t left = text.size();
    // Writes repeat until every byte is out, retrying after EINTR and giving up on any other
    // error.
    while (left > 0) {
        ssize_t n = ::write(STDERR_FILENO, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void ExitImmediately(int code)
{
    ::_exit(code);
}

std::string SystemErrorText(uint32_t code)
{
    char buf[256];
    // This strerror_r returns a pointer either into `buf` or to a string of its own; either way it
    // is copied before returning.
    const char* message = ::strerror_r(static_cast<int>(code), buf, sizeof buf);
    return message ? std::string(message) : std::string();
}

} // namespace plat

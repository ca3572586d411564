#pragma once
// What a stand-in X display needs of sockets: a display name of its own in
// the abstract socket space (Xlib looks for "/tmp/.X11-unix/X<N>" there
// first) and a connection to the real server's socket.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

// Listens as display :N, the first N in [from, to) not taken; `name` gets
// ":N". -1 when every one is taken.
inline int ListenAsDisplay(int from, int to, std::string& name)
{
    for (int n = from; n < to; ++n) {
        const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
        std::memcpy(a.sun_path + 1, path.data(), path.size());
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        if (bind(s, reinterpret_cast<sockaddr*>(&a), length) == 0 && listen(s, 16) == 0) {
            name = ":" + std::to_string(n);
            return s;
        }
        close(s);
    }
    return -1;
}

// A connection to the X server of display `real` (":N") through its socket
// file; -1 when it does not answer.
inline int ConnectToDisplay(const std::string& real)
{
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "/tmp/.X11-unix/X%s", real.substr(1).c_str());
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(s);
        return -1;
    }
    return s;
}

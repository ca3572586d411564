#pragma once
// A stand-in X display (in the abstract socket space) that passes every
// client to a real X server whole and, once told, ends all of them the
// moment a client closes one of its connections: the X server's end at that
// very moment, as a logout's end of the server can meet a program closing
// its connections. Deterministic: a connection closed before another one's
// next request is seen closed before that request is passed on.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "StandInDisplay.h"

class EndingServer
{
public:
    ~EndingServer()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
        if (mListen >= 0)
            close(mListen);
    }

    // `real`: the real server's display (":N").
    bool Start(const std::string& real)
    {
        mReal = real;
        mListen = ListenAsDisplay(400, 500, mName);
        if (mListen < 0)
            return false;
        mThread = std::thread([this] { Serve(); });
        return true;
    }

    const std::string& Name() const { return mName; }

    // From now on the first connection a client closes ends every other
    // one, and no client is let in any more.
    void EndAllAtNextClose() { mArmed = true; }

    // The connections ended so (-1: none closed since it was told).
    int Ended() const { return mEnded; }

private:
    struct Pair
    {
        int client = -1, server = -1;
    };

    static void Drop(Pair& p)
    {
        if (p.client >= 0) {
            shutdown(p.client, SHUT_RDWR);
            close(p.client);
        }
        if (p.server >= 0)
            close(p.server);
        p.client = p.server = -1;
    }

    // The client has closed its end (data it sent before may still wait).
    static bool Closed(int fd)
    {
        pollfd p{fd, POLLRDHUP, 0};
        return poll(&p, 1, 0) == 1 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
    }

    // Told, and a client has closed a connection: every other one ends.
    bool EndIfOneClosed(std::vector<Pair>& pairs)
    {
        if (!mArmed || mEnded >= 0)
            return mEnded >= 0;
        bool closed = false;
        for (const Pair& p : pairs)
            closed = closed || (p.client >= 0 && Closed(p.client));
        if (!closed)
            return false;
        // Told before any client can see its end.
        int ended = 0;
        for (const Pair& p : pairs)
            ended += p.client >= 0 && !Closed(p.client) ? 1 : 0;
        mEnded = ended;
        for (Pair& p : pairs)
            Drop(p);
        return true;
    }

    static bool WriteAll(int fd, const char* data, size_t size)
    {
        while (size > 0) {
            const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }

    void Serve()
    {
        std::vector<Pair> pairs;
        while (!mStop) {
            std::vector<pollfd> fds{pollfd{mListen, POLLIN, 0}};
            for (const Pair& p : pairs) {
                fds.push_back(pollfd{p.client, short(p.client >= 0 ? POLLIN | POLLRDHUP : 0), 0});
                fds.push_back(pollfd{p.server, short(p.server >= 0 ? POLLIN : 0), 0});
            }
            if (poll(fds.data(), nfds_t(fds.size()), 50) <= 0)
                continue;
            const bool ended = EndIfOneClosed(pairs);
            const size_t polled = pairs.size();
            if (fds[0].revents & POLLIN) {
                Pair p;
                p.client = accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
                p.server = ended || p.client < 0 ? -1 : ConnectToDisplay(mReal);
                if (p.server < 0)
                    Drop(p);
                else
                    pairs.push_back(p);
            }
            if (ended)
                continue;
            for (size_t i = 0; i < polled && mEnded < 0; ++i) {
                for (int side = 0; side < 2; ++side) {
                    Pair& p = pairs[i];
                    const int from = side == 0 ? p.client : p.server, to = side == 0 ? p.server : p.client;
                    if (from < 0 || !(fds[1 + 2 * i + size_t(side)].revents & (POLLIN | POLLHUP | POLLRDHUP | POLLERR)))
                        continue;
                    char buffer[65536];
                    const ssize_t got = read(from, buffer, sizeof buffer);
                    // What a client sent after another closed its connection
                    // meets a server that has ended.
                    if (side == 0 && EndIfOneClosed(pairs))
                        break;
                    if (got <= 0 || !WriteAll(to, buffer, size_t(got))) {
                        Drop(p);
                        break;
                    }
                }
            }
        }
        for (Pair& p : pairs)
            Drop(p);
    }

    std::string mReal, mName;
    int mListen = -1;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mArmed{false};
    std::atomic<int> mEnded{-1};
    std::thread mThread;
};

// The SDL window's X connection breaks where SDL cannot stop for it, one
// way per run:
//   pump   another client cuts SDL's connection (XKillClient) just after
//          the server sent it an event SDL asks the server about (a root
//          property of a name SDL has not met): SDL's next pump meets both
//   start  the server's connection ends right after SDL's connection to it
//          was set up, while SDL's video starts (a stand-in server passes
//          the first connection whole and ends every later one there)
// Either way the process goes on, the window's start or its pump ends with
// the display's reason: no crash, no exit().
//   end    the end armed with a status (3), the server's connections end
//          the moment the window's destruction at exit closes SDL's first
//          one (a stand-in server ends them all then): the process ends
//          with the armed status all the same, though Xlib calls exit(1)
//          for the connection SDL opened besides.
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "EndingServer.h"
#include "StandInDisplay.h"
#include "PlatEndWatchdog.h"
#include "PlatSdlWindow.h"
#include "PlatWindow.h"
#include "PumpUntil.h"

// After the engine's headers: Xlib's macros would rename their members.
#include <X11/Xatom.h>

#include "XvfbSession.h"

namespace {

// A display in the abstract socket space that passes its first client to
// the real server whole and ends every later one once the server's setup
// reply has reached it.
class CuttingServer
{
public:
    ~CuttingServer()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
        if (mListen >= 0)
            close(mListen);
    }

    bool Start(const std::string& real)
    {
        mReal = real;
        mListen = ListenAsDisplay(300, 400, mName);
        if (mListen < 0)
            return false;
        mThread = std::thread([this] { Serve(); });
        return true;
    }

    const std::string& Name() const { return mName; }

private:
    struct Pair
    {
        int client = -1, server = -1;
        bool cut = false;      // ends once the setup reply has passed
        size_t replyLeft = 0;  // bytes of the setup reply still to pass (0: not begun)
        bool replied = false;
    };

    void Serve()
    {
        Pair pairs[8];
        int count = 0;
        while (!mStop) {
            pollfd fds[17];
            int n = 0;
            fds[n++] = pollfd{mListen, POLLIN, 0};
            for (int i = 0; i < count; ++i) {
                fds[n++] = pollfd{pairs[i].client, POLLIN, 0};
                fds[n++] = pollfd{pairs[i].server, POLLIN, 0};
            }
            if (poll(fds, nfds_t(n), 50) <= 0)
                continue;
            if ((fds[0].revents & POLLIN) && count < 8) {
                Pair& p = pairs[count];
                p.client = accept(mListen, nullptr, nullptr);
                p.server = ConnectToDisplay(mReal);
                p.cut = count > 0;
                ++count;
            }
            for (int i = 0; i < count; ++i) {
                Pair& p = pairs[i];
                if (p.client < 0)
                    continue;
                for (int side = 0; side < 2; ++side) {
                    if (!(fds[1 + 2 * i + side].revents & (POLLIN | POLLHUP)))
                        continue;
                    char buffer[65536];
                    const int from = side == 0 ? p.client : p.server, to = side == 0 ? p.server : p.client;
                    const ssize_t got = read(from, buffer, sizeof buffer);
                    if (got <= 0 || (side == 0 && p.cut && p.replied)) {
                        close(p.client);
                        close(p.server);
                        p.client = p.server = -1;
                        break;
                    }
                    if (side == 1 && !p.replied) {
                        if (p.replyLeft == 0 && got >= 8)
                            p.replyLeft = 8 + 4 * size_t(uint8_t(buffer[6]) | uint8_t(buffer[7]) << 8);
                        p.replyLeft -= std::min(p.replyLeft, size_t(got));
                        p.replied = p.replyLeft == 0;
                    }
                    if (write(to, buffer, size_t(got)) != got) {
                        close(p.client);
                        close(p.server);
                        p.client = p.server = -1;
                        break;
                    }
                }
            }
        }
        for (int i = 0; i < count; ++i)
            if (pairs[i].client >= 0) {
                close(pairs[i].client);
                close(pairs[i].server);
            }
    }

    std::string mReal, mName;
    int mListen = -1;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

std::string Said(const std::string& reason)
{
    return reason.substr(0, reason.find(':'));
}

EndingServer* gEnding = nullptr;

void SayEnded()
{
    char line[64];
    const int n = std::snprintf(line, sizeof line, "end: other connections ended: %d\n", gEnding->Ended());
    (void)!write(STDOUT_FILENO, line, size_t(n));
}

// The child's part of "end": a window on the stand-in server, destroyed by
// exit's handlers as the game's is, after the end was armed with status 3.
[[noreturn]] void EndWithTheWindow(const std::string& real)
{
    // Static, as the game's window is: destroyed by exit's handlers. Made
    // first, the stand-in outlives the window.
    static EndingServer ending;
    if (!ending.Start(real))
        _exit(77);
    gEnding = &ending;
    std::atexit(&SayEnded);
    setenv("DISPLAY", ending.Name().c_str(), 1);
    plat::CatchTerminationSignals();
    static plat::SdlWindow w;
    if (!w.Create(u"Loss", 0, 0, 100, 100))
        _exit(77);
    w.Place(plat::WindowStyle::Windowed, plat::Rect{100, 100, 100 + 320, 100 + 240});
    PumpUntil(w, [] { return false; }, 300);
    ending.EndAllAtNextClose();
    if (!plat::ArmEndWatchdog(3, 20000))
        _exit(99);
    std::exit(3);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string way = argc > 1 ? argv[1] : "";
    xvfb::Session session;
    if (!session.Start("1024x768x24"))
        return xvfb::Skip(session.Reason());
    session.Use();
    if (way == "end") {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0)
            EndWithTheWindow(session.Name());
        int raw = 0;
        waitpid(child, &raw, 0);
        if (WIFEXITED(raw) && WEXITSTATUS(raw) == 77)
            return xvfb::Skip("no window on the stand-in server");
        if (WIFEXITED(raw))
            std::printf("end: status %d\n", WEXITSTATUS(raw));
        else
            std::printf("end: signal %d\n", WTERMSIG(raw));
        return 0;
    }
    plat::SdlWindow w;
    if (way == "start") {
        CuttingServer cutting;
        if (!cutting.Start(session.Name()))
            return xvfb::Skip("no display to stand in");
        setenv("DISPLAY", cutting.Name().c_str(), 1);
        const bool made = w.Create(u"Loss", 0, 0, 100, 100);
        std::printf("start: %s, %s\n", made ? "made" : "not made", Said(w.LastError()).c_str());
        return 0;
    }
    Display* x = session.x;
    if (!w.Create(u"Loss", 0, 0, 100, 100))
        return xvfb::Skip("SDL could not reach the X server");
    w.Place(plat::WindowStyle::Windowed, plat::Rect{100, 100, 100 + 320, 100 + 240});
    Window xw = 0;
    PumpUntil(w, [&] { return (xw = xvfb::FindWindow(x, DefaultRootWindow(x), "Loss")) != 0; });
    if (!xw)
        return 1;
    const Atom name = XInternAtom(x, "LOSS_PROGRAM_NEVER_SEEN", False);
    XChangeProperty(x, DefaultRootWindow(x), name, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>("1"), 1);
    XSync(x, False);
    XKillClient(x, xw);
    XSync(x, False);
    const bool lost = PumpUntil(w, [&] { return !w.LostReason().empty(); });
    std::printf("pump: %s, %s\n", lost ? "lost" : "kept", Said(w.LostReason()).c_str());
    session.Close();
    return 0;
}

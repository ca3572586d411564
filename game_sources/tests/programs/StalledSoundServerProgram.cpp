// The real program in a real X window under a window manager (openbox),
// playing its sound through a sound server of the test's own, one way per
// run. The server stops answering during play (SIGSTOP, as a hung server),
// then the game is ended:
//   stalled_sound_server signal  SIGTERM (a polite close, a logout)
//   stalled_sound_server close   the window's close, asked of the window
//                                manager (_NET_CLOSE_WINDOW, as its close
//                                button)
//   stalled_sound_server server  the X server ends
// The game must save the player's game and its settings and end within 5 s
// of that save with the status of an end with a server that answers (0, 0
// and 1): closing the sound device waits for the stalled server for ever.
//   stalled_sound_server start   the PulseAudio server stopped before the
//                                game starts (SDL's pulseaudio driver)
//   stalled_sound_server start_pipewire_pulse   the same with PipeWire's
//                                PulseAudio server
//   stalled_sound_server start_pipewire         the same with PipeWire
//                                through SDL's own pipewire driver
// The window must show within 10 s, and SIGTERM then end the game within 5 s,
// saved, with status 0 and no one-copy lock left.
//   stalled_sound_server restart the PulseAudio server killed during play
//                                and started again on the same socket
// The game's sound must come back on the new server within 20 s, and its log
// say once that it was lost and once that it is back.
//   stalled_sound_server late_output  PipeWire and its PulseAudio server
//                                without their session manager at the start
//                                (the server answers but gives no output, as
//                                before WirePlumber runs): once the game has
//                                said that it has no sound output, the
//                                session manager starts
// The game's sound must reach the sink within 30 s, its log saying once that
// the output opened late.
// Ends with 77 (skipped) when there is no Xvfb, openbox, or the sound server
// of its way (PulseAudio; PipeWire's daemon for the PipeWire ways, with
// WirePlumber and a D-Bus session for late_output).
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "support/GameHarness.h"

// After the engine's headers: Xlib's macros would rename their members.
#include "XvfbSession.h"

#include "GameProgram.h"
#include "SaveFiles.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const char* kGameFolder = "velkorine/Ostrid_Morvance";
const char* kPulseAudio = "/usr/bin/pulseaudio";
constexpr double kEndBound = 5.0;

enum class Way
{
    Signal,
    Close,
    Server,
    Start,
    StartPipeWirePulse,
    StartPipeWire,
    Restart,
    LateOutput,
};
Way gWay = Way::Signal;

// A child process with its environment, standard output and error going
// to `log`; the leader of a process group of its own when asked.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log,
            bool group = false)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (group)
            setpgid(0, 0);
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
        }
        std::vector<char*> args, vars;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const std::string& e : env)
            vars.push_back(const_cast<char*>(e.c_str()));
        vars.push_back(nullptr);
        execve(args[0], args.data(), vars.data());
        _exit(127);
    }
    return pid;
}

// True once a Unix socket at `path` takes a connection, false when `pid`
// ended (it is -1 then) or 15 s passed first.
bool WaitForSocket(const std::string& path, pid_t& pid)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    for (int i = 0; i < 300; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        if (up)
            return true;
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1; // reaped: its number may be another process's soon
            return false;
        }
        std::this_thread::sleep_for(milliseconds(50));
    }
    return false;
}

// The folder of a sound server and its sockets: directly under /tmp,
// whatever TMPDIR is, as a socket's path holds 107 bytes at most.
struct ServerFolder : TempFolder
{
    ServerFolder()
        : TempFolder("/tmp")
    {}
};

// A sound server of the test's own, answering the PulseAudio protocol on a
// socket of its folder: its state and settings there too, nothing read from
// the user's or the system's settings, no D-Bus, no idle end.
class SoundServer
{
public:
    virtual ~SoundServer() = default;
    virtual bool Start(const std::string& folder) = 0;
    // Every process of it stops (SIGSTOP), as a hung server.
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    // The SDL driver the game plays through.
    virtual const char* Driver() const { return "pulseaudio"; }
    // Why it cannot run here ("" when it can).
    virtual std::string Missing() const = 0;

    std::string Socket() const { return mFolder + "/native"; }

    // The client's settings: this server, no cookie or server started from
    // the user's folders.
    void Use(GameProgram& program) const
    {
        std::ofstream(mFolder + "/client.conf") << "autospawn = no\n";
        program.environment = {{"SDL_AUDIODRIVER", Driver()},
                               {"PULSE_SERVER", "unix:" + Socket()},
                               {"PULSE_CLIENTCONFIG", mFolder + "/client.conf"},
                               {"PULSE_COOKIE", mFolder + "/cookie"},
                               {"PIPEWIRE_RUNTIME_DIR", mFolder + "/run"}};
    }

    // What `pactl list <what>` says of the server (it answers).
    std::string List(const char* what) const { return Pactl(std::string("list ") + what); }

    // What `pactl <arguments>` says of the server.
    std::string Pactl(const std::string& arguments) const
    {
        const std::string command = "PULSE_SERVER='unix:" + Socket() + "' PULSE_CLIENTCONFIG='" + mFolder +
                                    "/client.conf' PULSE_COOKIE='" + mFolder + "/cookie' HOME='" + mFolder +
                                    "' pactl " + arguments + " 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                out.append(buffer, n);
            pclose(pipe);
        }
        return out;
    }

protected:
    std::vector<std::string> Environment() const
    {
        return {"PATH=/usr/bin:/bin",
                "HOME=" + mFolder,
                "XDG_RUNTIME_DIR=" + mFolder + "/run",
                "XDG_CONFIG_HOME=" + mFolder + "/config",
                "XDG_STATE_HOME=" + mFolder + "/state",
                "PULSE_STATE_PATH=" + mFolder + "/state",
                "PULSE_RUNTIME_PATH=" + mFolder + "/run"};
    }

    std::string mFolder;
};

class PulseAudioServer : public SoundServer
{
public:
    ~PulseAudioServer() override { Stop(); }

    std::string Missing() const override { return access(kPulseAudio, X_OK) == 0 ? "" : "no PulseAudio"; }

    bool Start(const std::string& folder) override
    {
        mFolder = folder;
        fs::create_directories(folder + "/run");
        mPid = Spawn({kPulseAudio, "-n", "--daemonize=no", "--system=no", "--use-pid-file=no", "--exit-idle-time=-1",
                      "--log-target=stderr", "-L", "module-null-sink", "-L",
                      "module-native-protocol-unix auth-anonymous=1 socket=" + Socket()},
                     Environment(), folder + "/pulseaudio.log");
        if (mPid > 0 && WaitForSocket(Socket(), mPid))
            return true;
        Stop();
        return false;
    }

    void Pause() override
    {
        if (mPid > 0)
            kill(mPid, SIGSTOP);
    }

    void Stop() override { xvfb::StopChild(mPid); }

    // Killed, as a crash or `pulseaudio -k` would end it.
    void Kill()
    {
        if (mPid <= 0)
            return;
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        mPid = -1;
    }

private:
    pid_t mPid = -1;
};

// PipeWire: its daemon with a null sink on its own clock, and its PulseAudio
// server. No session manager: nothing here plays through it, and the stall
// comes before any stream would be linked.
class PipeWireServer : public SoundServer
{
public:
    explicit PipeWireServer(const char* driver) : mDriver(driver) {}
    ~PipeWireServer() override { Stop(); }

    const char* Driver() const override { return mDriver; }

    std::string Missing() const override { return access(kPipeWire, X_OK) == 0 ? "" : "no PipeWire"; }

    bool Start(const std::string& folder) override
    {
        mFolder = folder;
        fs::create_directories(folder + "/run");
        std::ofstream(folder + "/daemon.conf") << kDaemonConf;
        std::ofstream(folder + "/pulse.conf") << std::string(kPulseConf).replace(
            std::string(kPulseConf).find("@SOCKET@"), 8, Socket());
        mDaemon = Spawn({kPipeWire, "-c", folder + "/daemon.conf"}, Environment(), folder + "/pipewire.log");
        if (mDaemon <= 0 || !WaitForSocket(folder + "/run/pipewire-0", mDaemon)) {
            Stop();
            return false;
        }
        mPulse = Spawn({kPipeWire, "-c", folder + "/pulse.conf"}, Environment(), folder + "/pipewire-pulse.log");
        if (mPulse <= 0 || !WaitForSocket(Socket(), mPulse)) {
            Stop();
            return false;
        }
        return true;
    }

    void Pause() override
    {
        for (pid_t pid : {mDaemon, mPulse})
            if (pid > 0)
                kill(pid, SIGSTOP);
    }

    void Stop() override
    {
        StopSessionManager();
        xvfb::StopChild(mPulse);
        xvfb::StopChild(mDaemon);
    }

    // Why the session manager cannot run here ("" when it can).
    static std::string ManagerMissing()
    {
        if (access(kWirePlumber, X_OK) != 0)
            return "no WirePlumber";
        return access(kDBusSession, X_OK) == 0 ? "" : "no dbus-run-session";
    }

    // The session manager, on a D-Bus session of its own and without device
    // monitors: it makes the null sink the default and links the streams to
    // it. True once the PulseAudio server names that sink its default.
    bool StartSessionManager()
    {
        const std::string config = mFolder + "/config/wireplumber";
        fs::create_directories(config + "/main.lua.d");
        fs::create_directories(config + "/bluetooth.lua.d");
        std::ofstream(config + "/main.lua.d/51-no-devices.lua")
            << "alsa_monitor.enabled = false\nv4l2_monitor.enabled = false\nlibcamera_monitor.enabled = false\n";
        std::ofstream(config + "/bluetooth.lua.d/51-no-devices.lua") << "bluez_monitor.enabled = false\n";
        mManager = Spawn({kDBusSession, "--", kWirePlumber}, Environment(), mFolder + "/wireplumber.log", true);
        for (int i = 0; i < 300 && mManager > 0; ++i) {
            if (Info().find("Default Sink: null-sink") != std::string::npos)
                return true;
            std::this_thread::sleep_for(milliseconds(50));
        }
        return false;
    }

    // What `pactl info` says of the server.
    std::string Info() const { return Pactl("info"); }

private:
    // The manager's whole process group (the D-Bus daemon and WirePlumber).
    void StopSessionManager()
    {
        if (mManager <= 0)
            return;
        kill(-mManager, SIGTERM);
        for (int i = 0; i < 100 && waitpid(mManager, nullptr, WNOHANG) != mManager; ++i)
            std::this_thread::sleep_for(milliseconds(50));
        kill(-mManager, SIGKILL);
        waitpid(mManager, nullptr, WNOHANG);
        mManager = -1;
    }

    static constexpr const char* kPipeWire = "/usr/bin/pipewire";
    static constexpr const char* kWirePlumber = "/usr/bin/wireplumber";
    static constexpr const char* kDBusSession = "/usr/bin/dbus-run-session";
    static constexpr const char* kDaemonConf = R"(context.properties = {
    core.daemon = true
    core.name = pipewire-0
    support.dbus = false
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-access }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-client-device }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-link-factory }
]
context.objects = [
    { factory = spa-node-factory
        args = { factory.name = support.node.driver node.name = Dummy-Driver node.group = pipewire.dummy
                 priority.driver = 20000 } }
    { factory = adapter
        args = { factory.name = support.null-audio-sink node.name = null-sink media.class = Audio/Sink
                 audio.position = [ FL FR ] node.group = pipewire.dummy } }
]
)";
    static constexpr const char* kPulseConf = R"(context.properties = {
    support.dbus = false
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-protocol-pulse args = { server.address = [ "unix:@SOCKET@" ] } }
]
)";

    const char* mDriver;
    pid_t mDaemon = -1;
    pid_t mPulse = -1;
    pid_t mManager = -1;
};

// How many times the program's sound thread has been switched out (SDL
// names it "SDLAudioP..."), -1 when it has none.
long long SoundThreadSwitches(pid_t pid)
{
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name.rfind("SDLAudioP", 0) != 0)
            continue;
        long long switches = 0;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            long long n = 0;
            if (std::sscanf(line.c_str(), "voluntary_ctxt_switches: %lld", &n) == 1 ||
                std::sscanf(line.c_str(), "nonvoluntary_ctxt_switches: %lld", &n) == 1)
                switches += n;
        }
        return switches;
    }
    return -1;
}

// True once the program's main thread has ended (its process gone, or
// only the kernel's end of it left).
bool MainThreadGone(GameProgram& program)
{
    const pid_t pid = program.Pid();
    if (!program.Running())
        return true;
    std::string stat;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/stat"), stat);
    const size_t name = stat.rfind(')');
    return name == std::string::npos || (name + 2 < stat.size() && (stat[name + 2] == 'Z' || stat[name + 2] == 'X'));
}

// Asks the window manager to close the window, as its close button does.
void CloseThroughManager(Display* x, Window window)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(x, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2; // a pager or tool, as the user's own act
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(x, False);
}

// The server of the way.
std::unique_ptr<SoundServer> MakeServer()
{
    switch (gWay) {
    case Way::StartPipeWirePulse:
        return std::make_unique<PipeWireServer>("pulseaudio");
    case Way::StartPipeWire:
        return std::make_unique<PipeWireServer>("pipewire");
    case Way::LateOutput:
        return std::make_unique<PipeWireServer>("pulseaudio");
    default:
        return std::make_unique<PulseAudioServer>();
    }
}

int Count(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

// The program with the server's sound, in a window, in the pantry (a player
// to save), its files in a folder of its own.
struct GameRun
{
    TempFolder user;
    const std::string folder = user.File(kGameFolder);
    const std::string lock = folder + "/Kelvash_Morvance_applicationId.lock";
    GameProgram program;

    bool Start(const xvfb::Session& session, const SoundServer& server)
    {
        user.Write(std::string(kGameFolder) + "/config.xml", "<config>\n\t<video.window value=\"true\"/>\n</config>");
        const std::string content = user.File("content");
        fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
        server.Use(program);
        return program.Start(session.Name(), user.Path(), content, {"-location", "pantry"}, user.File("stderr.txt"));
    }

    // Its window shown at its size, with a player to save; the window in
    // `window` when asked.
    bool Shown(Display* x, Window* window = nullptr)
    {
        const Window w = xvfb::FindWindow(x, DefaultRootWindow(x), "");
        if (window)
            *window = w;
        return w && xvfb::WindowGeometry(x, w).width == 1024 && fs::exists(folder + "/profile_desc.info");
    }

    // Its stream is on the server.
    bool Heard(const SoundServer& server)
    {
        const std::string client = "application.process.id = \"" + std::to_string(program.Pid()) + "\"";
        return server.List("sink-inputs").find(client) != std::string::npos;
    }

    // Its stream goes to a sink (not only waits on the server for one).
    bool OnASink(const SoundServer& server)
    {
        const std::string client = "application.process.id = \"" + std::to_string(program.Pid()) + "\"";
        std::istringstream lines(server.List("sink-inputs"));
        bool sunk = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Sink Input #", 0) == 0)
                sunk = false;
            unsigned long sink = 0;
            if (std::sscanf(line.c_str(), " Sink: %lu", &sink) == 1)
                sunk = sink != 4294967295ul;
            if (sunk && line.find(client) != std::string::npos)
                return true;
        }
        return false;
    }

    // Waits at most 60 s until it is in play (Shown) with its sound on the
    // server.
    bool WaitPlaying(Display* x, const SoundServer& server, Window* window = nullptr)
    {
        bool playing = false;
        const auto until = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < until && program.Running() && !playing) {
            playing = Shown(x, window) && Heard(server);
            if (!playing)
                std::this_thread::sleep_for(milliseconds(100));
        }
        return playing;
    }

    std::string Log() { return user.Read(std::string(kGameFolder) + "/log.txt"); }

    // Ended with SIGTERM: within 60 s?
    bool Terminate()
    {
        program.Signal(SIGTERM);
        double seconds = 0;
        return EndsWithin(Clock::now(), std::chrono::seconds(60), &seconds);
    }

    // Its log, its lines on the sound output printed.
    std::string PrintedLog()
    {
        const std::string log = Log();
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            if (line.find("sound output") != std::string::npos)
                std::printf("the log: %s\n", line.c_str());
        return log;
    }

    // Waits at most `seconds` until its log holds `text` (the sound thread
    // logs on its passes); how often it does then.
    int WaitLogged(const std::string& text, int seconds)
    {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (Count(Log(), text) == 0 && Clock::now() < until)
            std::this_thread::sleep_for(milliseconds(100));
        return Count(Log(), text);
    }

    // Waits at most `bound` for the end of its main thread; then for its
    // status, which the kernel's release of a large (sanitizer) address
    // space may delay as the machine's load makes it.
    bool EndsWithin(Clock::time_point from, milliseconds bound, double* seconds)
    {
        bool ended = false;
        while (!ended && Clock::now() < from + bound) {
            ended = MainThreadGone(program);
            if (!ended)
                std::this_thread::sleep_for(milliseconds(10));
        }
        *seconds = std::chrono::duration<double>(Clock::now() - from).count();
        if (ended && !program.WaitFor(std::chrono::seconds(60)))
            ended = false;
        if (!ended)
            program.Kill();
        return ended;
    }

    // Ended with status 0, its game and settings saved, no lock left.
    void ExpectSavedAndEnded(int status)
    {
        std::printf("the program's standard error:\n%s\n", user.Read("stderr.txt").c_str());
        const int raw = program.RawStatus();
        ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
        EXPECT_EQ(WEXITSTATUS(raw), status);
        EXPECT_GE(SavesWritten(folder), 1) << "the player's game was not saved";
        EXPECT_TRUE(WrittenSince(folder + "/config.xml")) << "the settings were not saved";
        EXPECT_FALSE(fs::exists(lock)) << "the one-copy lock stayed";
    }
};

TEST(StalledSoundServer, EndsWithinItsBoundSaved)
{
    ServerFolder sound;
    PulseAudioServer pulse;
    ASSERT_TRUE(pulse.Start(sound.Path())) << sound.Read("pulseaudio.log");
    xvfb::Session session;
    ASSERT_TRUE(session.Start("1280x1024x24", {.manager = "openbox", .quiet = true})) << session.Reason();
    Display* x = session.x;
    GameRun run;
    ASSERT_TRUE(run.Start(session, pulse));
    GameProgram& program = run.program;
    const pid_t pid = program.Pid();

    // In play: its window shown, a player to save, and its sound going to
    // this server.
    Window window = 0;
    ASSERT_TRUE(run.WaitPlaying(x, pulse, &window)) << "not in play with its sound on the test's server: " << run.user.Read("stderr.txt");
    // A few frames more, then the save files look old.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    DateBack(run.folder);
    ASSERT_EQ(SavesWritten(run.folder), 0);

    // The server stops; the game's sound thread is left waiting on it once
    // it has not run for a while.
    pulse.Pause();
    const auto stallBound = Clock::now() + std::chrono::seconds(30);
    long long before = SoundThreadSwitches(pid);
    int still = 0;
    while (Clock::now() < stallBound && still < 10) {
        std::this_thread::sleep_for(milliseconds(50));
        const long long now = SoundThreadSwitches(pid);
        still = now == before && now >= 0 ? still + 1 : 0;
        before = now;
    }
    ASSERT_EQ(still, 10) << "the sound thread never stalled";
    // The game's sounds go on on the clock meanwhile (the movies' clock with
    // them), and the log says so.
    EXPECT_GE(run.WaitLogged("The sound output stopped answering", 20), 1) << run.Log();

    switch (gWay) {
    case Way::Close:
        CloseThroughManager(x, window);
        break;
    case Way::Server:
        x = nullptr;
        session.Stop();
        break;
    default:
        program.Signal(SIGTERM);
        break;
    }
    // The bound counts from the end of the exit save, which the lock's
    // removal follows: the save's own time is the disk's.
    const Clock::time_point acted = Clock::now();
    while (fs::exists(run.lock) && program.Running() && Clock::now() < acted + std::chrono::seconds(60))
        std::this_thread::sleep_for(milliseconds(10));
    double seconds = 0;
    const bool ended = run.EndsWithin(Clock::now(), milliseconds(int(kEndBound * 1000)), &seconds);
    const double sinceAsked = std::chrono::duration<double>(Clock::now() - acted).count();
    std::printf("%s %.2f s after the save (%.2f s after the end was asked)\n", ended ? "ended" : "still running",
                seconds, sinceAsked);
    pulse.Stop();
    session.Close();
    ASSERT_TRUE(ended) << "still running " << kEndBound << " s after the save (hung)";
    run.ExpectSavedAndEnded(gWay == Way::Server ? 1 : 0);
}

// The server stopped before the game starts holds neither the window nor
// the end: the game plays silently meanwhile.
TEST(StalledSoundServer, AStartIsNotHeld)
{
    ServerFolder sound;
    std::unique_ptr<SoundServer> server = MakeServer();
    ASSERT_TRUE(server->Start(sound.Path())) << "the sound server did not start";
    xvfb::Session session;
    ASSERT_TRUE(session.Start("1280x1024x24", {.manager = "openbox", .quiet = true})) << session.Reason();
    Display* x = session.x;
    server->Pause();
    GameRun run;
    const Clock::time_point launched = Clock::now();
    ASSERT_TRUE(run.Start(session, *server));
    bool shown = false;
    while (!shown && run.program.Running() && Clock::now() < launched + std::chrono::seconds(10)) {
        shown = run.Shown(x);
        if (!shown)
            std::this_thread::sleep_for(milliseconds(50));
    }
    std::printf("%s %.2f s after the launch\n", shown ? "shown" : "no window",
                std::chrono::duration<double>(Clock::now() - launched).count());
    ASSERT_TRUE(shown) << "no window within 10 s: the start waits on the sound server; "
                       << run.user.Read("stderr.txt");
    // A few frames of play, then the save files look old.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    DateBack(run.folder);

    run.program.Signal(SIGTERM);
    double seconds = 0;
    const bool ended = run.EndsWithin(Clock::now(), milliseconds(int(kEndBound * 1000)), &seconds);
    std::printf("%s %.2f s after SIGTERM\n", ended ? "ended" : "still running", seconds);
    server->Stop();
    session.Close();
    ASSERT_TRUE(ended) << "still running " << kEndBound << " s after SIGTERM (held by the sound server)";
    run.ExpectSavedAndEnded(0);
}

// The server killed during play and started again: the game's sound comes
// back on it, and the log says so once, as it said once that it was lost.
TEST(StalledSoundServer, SoundComesBackAfterARestart)
{
    ServerFolder sound;
    PulseAudioServer pulse;
    ASSERT_TRUE(pulse.Start(sound.Path())) << sound.Read("pulseaudio.log");
    xvfb::Session session;
    ASSERT_TRUE(session.Start("1280x1024x24", {.manager = "openbox", .quiet = true})) << session.Reason();
    Display* x = session.x;
    GameRun run;
    ASSERT_TRUE(run.Start(session, pulse));
    ASSERT_TRUE(run.WaitPlaying(x, pulse)) << "not in play with its sound on the test's server: " << run.user.Read("stderr.txt");

    pulse.Kill();
    ASSERT_TRUE(pulse.Start(sound.Path())) << sound.Read("pulseaudio.log");
    const Clock::time_point restarted = Clock::now();
    bool back = false;
    while (!back && run.program.Running() && Clock::now() < restarted + std::chrono::seconds(20)) {
        back = run.Heard(pulse);
        if (!back)
            std::this_thread::sleep_for(milliseconds(200));
    }
    std::printf("%s %.2f s after the server started again\n", back ? "heard again" : "not heard",
                std::chrono::duration<double>(Clock::now() - restarted).count());
    // The streaming thread logs the return on its next pass.
    if (back)
        run.WaitLogged("The sound output is back (", 10);
    const bool ended = run.Terminate();
    pulse.Stop();
    session.Close();
    const std::string log = run.PrintedLog();
    EXPECT_TRUE(back) << "the game's sound did not come back on the restarted server\n" << log;
    EXPECT_EQ(Count(log, "The sound output was lost ("), 1) << log;
    EXPECT_EQ(Count(log, "The sound output is back ("), 1) << log;
    ASSERT_TRUE(ended);
    const int raw = run.program.RawStatus();
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "status " << raw;
}

// The server answers at the start but gives no output until its session
// manager runs: the game's first open fails, and once the manager runs its
// sound reaches the sink, as it comes back after a lost server.
TEST(StalledSoundServer, AnOutputThatComesLateIsTaken)
{
    TempFolder sound;
    PipeWireServer server("pulseaudio");
    ASSERT_TRUE(server.Start(sound.Path())) << "the sound server did not start";
    ASSERT_EQ(server.Info().find("Default Sink: null-sink"), std::string::npos) << "a default sink at the start";
    xvfb::Session session;
    ASSERT_TRUE(session.Start("1280x1024x24", {.manager = "openbox", .quiet = true})) << session.Reason();
    Display* x = session.x;
    GameRun run;
    ASSERT_TRUE(run.Start(session, server));
    bool shown = false;
    const Clock::time_point launched = Clock::now();
    while (!shown && run.program.Running() && Clock::now() < launched + std::chrono::seconds(60)) {
        shown = run.Shown(x);
        if (!shown)
            std::this_thread::sleep_for(milliseconds(100));
    }
    ASSERT_TRUE(shown) << "not in play: " << run.user.Read("stderr.txt");
    // The client library gives up on a stream that no sink takes after
    // some 30 s.
    ASSERT_EQ(run.WaitLogged("No sound output", 120), 1) << run.Log();
    const double failed = std::chrono::duration<double>(Clock::now() - launched).count();

    ASSERT_TRUE(server.StartSessionManager()) << sound.Read("wireplumber.log");
    const Clock::time_point managed = Clock::now();
    bool sunk = false;
    while (!sunk && run.program.Running() && Clock::now() < managed + std::chrono::seconds(30)) {
        sunk = run.OnASink(server);
        if (!sunk)
            std::this_thread::sleep_for(milliseconds(200));
    }
    std::printf("no output said %.2f s after the launch; %s %.2f s after the session manager started\n", failed,
                sunk ? "on the sink" : "not on a sink", std::chrono::duration<double>(Clock::now() - managed).count());
    if (sunk)
        run.WaitLogged("The sound output opened late (", 10);
    const bool ended = run.Terminate();
    server.Stop();
    session.Close();
    const std::string log = run.PrintedLog();
    EXPECT_TRUE(sunk) << "the game's sound never reached the sink the session manager gave\n" << log;
    EXPECT_EQ(Count(log, "The sound output opened late ("), 1) << log;
    ASSERT_TRUE(ended);
    const int raw = run.program.RawStatus();
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "status " << raw;
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    struct WayName
    {
        const char* name;
        Way way;
        const char* test;
    };
    const WayName ways[] = {
        {"signal", Way::Signal, "StalledSoundServer.EndsWithinItsBoundSaved"},
        {"close", Way::Close, "StalledSoundServer.EndsWithinItsBoundSaved"},
        {"server", Way::Server, "StalledSoundServer.EndsWithinItsBoundSaved"},
        {"start", Way::Start, "StalledSoundServer.AStartIsNotHeld"},
        {"start_pipewire_pulse", Way::StartPipeWirePulse, "StalledSoundServer.AStartIsNotHeld"},
        {"start_pipewire", Way::StartPipeWire, "StalledSoundServer.AStartIsNotHeld"},
        {"restart", Way::Restart, "StalledSoundServer.SoundComesBackAfterARestart"},
        {"late_output", Way::LateOutput, "StalledSoundServer.AnOutputThatComesLateIsTaken"},
    };
    const std::string asked = argc > 1 ? argv[1] : "signal";
    const WayName* way = nullptr;
    for (const WayName& w : ways)
        if (asked == w.name)
            way = &w;
    if (!way) {
        std::fprintf(stderr, "no way '%s'\n", asked.c_str());
        return 2;
    }
    gWay = way->way;
    ::testing::GTEST_FLAG(filter) = way->test;
    if (const std::string missing = xvfb::Missing({.manager = "openbox"}); !missing.empty())
        return xvfb::Skip(missing);
    if (const std::string missing = MakeServer()->Missing(); !missing.empty())
        return xvfb::Skip(missing);
    if (const std::string missing = gWay == Way::LateOutput ? PipeWireServer::ManagerMissing() : "";
        !missing.empty())
        return xvfb::Skip(missing);
    return RUN_ALL_TESTS();
}

// The real program in a real X window under a window manager (openbox),
// playing its sound through a PulseAudio server of the test's own, which
// stops answering during play (SIGSTOP, as a hung server), then ended one
// way per run:
//   stalled_sound_server signal  SIGTERM (a polite close, a logout)
//   stalled_sound_server close   the window's close, asked of the window
//                                manager (_NET_CLOSE_WINDOW, as its close
//                                button)
//   stalled_sound_server server  the X server ends
// The game must save the player's game and its settings and end within 5 s
// of that save with the status of an end with a server that answers (0, 0
// and 1): closing the sound device waits for the stalled server for ever.
// Ends with 77 (skipped) when there is no Xvfb, openbox or PulseAudio.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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
};
Way gWay = Way::Signal;

// A PulseAudio server of the test's own: its socket, state and settings in
// a folder of the test, nothing read from the user's or the system's
// settings but its null sink, no D-Bus, no idle end.
class SoundServer
{
public:
    ~SoundServer() { Stop(); }

    bool Start(const std::string& folder)
    {
        mFolder = folder;
        fs::create_directories(folder + "/run");
        const std::string socket = Socket();
        mPid = fork();
        if (mPid == 0) {
            const int log = open((folder + "/pulseaudio.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log >= 0) {
                dup2(log, STDOUT_FILENO);
                dup2(log, STDERR_FILENO);
            }
            const std::string home = "HOME=" + folder, runtime = "XDG_RUNTIME_DIR=" + folder + "/run",
                              config = "XDG_CONFIG_HOME=" + folder + "/config",
                              state = "PULSE_STATE_PATH=" + folder + "/state",
                              pulseRuntime = "PULSE_RUNTIME_PATH=" + folder + "/run",
                              protocol = "module-native-protocol-unix auth-anonymous=1 socket=" + socket;
            const char* env[] = {"PATH=/usr/bin:/bin", home.c_str(), runtime.c_str(), config.c_str(), state.c_str(),
                                 pulseRuntime.c_str(), nullptr};
            execle(kPulseAudio, kPulseAudio, "-n", "--daemonize=no", "--system=no", "--use-pid-file=no",
                   "--exit-idle-time=-1", "--log-target=stderr", "-L", "module-null-sink", "-L", protocol.c_str(),
                   static_cast<char*>(nullptr), env);
            _exit(127);
        }
        if (mPid < 0)
            return false;
        // Ready once its socket takes a connection.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.c_str());
        for (int i = 0; i < 300; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(fd);
            if (up)
                return true;
            if (waitpid(mPid, nullptr, WNOHANG) == mPid) {
                mPid = -1;
                return false;
            }
            std::this_thread::sleep_for(milliseconds(50));
        }
        return false;
    }

    void Pause()
    {
        if (mPid > 0)
            kill(mPid, SIGSTOP);
    }

    void Stop()
    {
        if (mPid <= 0)
            return;
        kill(mPid, SIGCONT);
        kill(mPid, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(mPid, nullptr, WNOHANG) == mPid) {
                mPid = -1;
                return;
            }
            std::this_thread::sleep_for(milliseconds(50));
        }
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        mPid = -1;
    }

    std::string Socket() const { return mFolder + "/native"; }

    // The client's settings: this server, no cookie or server started from
    // the user's folders.
    void Use(GameProgram& program) const
    {
        std::ofstream(mFolder + "/client.conf") << "autospawn = no\n";
        program.environment = {{"SDL_AUDIODRIVER", "pulseaudio"},
                               {"PULSE_SERVER", "unix:" + Socket()},
                               {"PULSE_CLIENTCONFIG", mFolder + "/client.conf"},
                               {"PULSE_COOKIE", mFolder + "/cookie"}};
    }

    // What `pactl list <what>` says of the server (it answers).
    std::string List(const char* what) const
    {
        const std::string command = "PULSE_SERVER='unix:" + Socket() + "' PULSE_CLIENTCONFIG='" + mFolder +
                                    "/client.conf' PULSE_COOKIE='" + mFolder + "/cookie' HOME='" + mFolder +
                                    "' pactl list " + what + " 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                out.append(buffer, n);
            pclose(pipe);
        }
        return out;
    }

private:
    std::string mFolder;
    pid_t mPid = -1;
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

TEST(StalledSoundServer, EndsWithinItsBoundSaved)
{
    TempFolder user;
    TempFolder sound;
    SoundServer pulse;
    ASSERT_TRUE(pulse.Start(sound.Path())) << sound.Read("pulseaudio.log");
    xvfb::Session session;
    ASSERT_TRUE(session.Start("1280x1024x24", {.manager = "openbox", .quiet = true})) << session.Reason();
    Display* x = session.x;

    user.Write(std::string(kGameFolder) + "/config.xml", "<config>\n\t<video.window value=\"true\"/>\n</config>");
    const std::string content = user.File("content");
    fs::copy(GameHarness::DemoFolder(), content, fs::copy_options::recursive);
    const std::string errors = user.File("stderr.txt");
    const std::string folder = user.File(kGameFolder);
    GameProgram program;
    pulse.Use(program);
    ASSERT_TRUE(program.Start(session.Name(), user.Path(), content, {"-location", "pantry"}, errors));
    const pid_t pid = program.Pid();

    // In play: its window shown, a player to save, and its sound going to
    // this server.
    Window window = 0;
    const std::string client = "application.process.id = \"" + std::to_string(pid) + "\"";
    bool playing = false;
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < until && program.Running() && !playing) {
        window = xvfb::FindWindow(x, DefaultRootWindow(x), "");
        if (window && xvfb::WindowGeometry(x, window).width == 1024 && fs::exists(folder + "/profile_desc.info"))
            playing = pulse.List("sink-inputs").find(client) != std::string::npos;
        if (!playing)
            std::this_thread::sleep_for(milliseconds(100));
    }
    ASSERT_TRUE(playing) << "not in play with its sound on the test's server: " << user.Read("stderr.txt");
    // A few frames more, then the save files look old.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    DateBack(folder);
    ASSERT_EQ(SavesWritten(folder), 0);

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

    switch (gWay) {
    case Way::Signal:
        program.Signal(SIGTERM);
        break;
    case Way::Close:
        CloseThroughManager(x, window);
        break;
    case Way::Server:
        x = nullptr;
        session.Stop();
        break;
    }
    // The bound counts from the end of the exit save, which the lock's
    // removal follows: the save's own time is the disk's.
    const Clock::time_point acted = Clock::now();
    const std::string lock = folder + "/Kelvash_Morvance_applicationId.lock";
    while (fs::exists(lock) && program.Running() && Clock::now() < acted + std::chrono::seconds(60))
        std::this_thread::sleep_for(milliseconds(10));
    const Clock::time_point saved = Clock::now();
    // Ended once its main thread is gone: the kernel's release of a large
    // (sanitizer) address space afterwards takes what the machine's load
    // makes it take.
    bool ended = false;
    while (!ended && Clock::now() < saved + milliseconds(int(kEndBound * 1000))) {
        ended = MainThreadGone(program);
        if (!ended)
            std::this_thread::sleep_for(milliseconds(10));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - saved).count();
    const double sinceAsked = std::chrono::duration<double>(Clock::now() - acted).count();
    if (ended && !program.WaitFor(std::chrono::seconds(60)))
        ended = false;
    std::printf("%s %.2f s after the save (%.2f s after the end was asked)\n", ended ? "ended" : "still running",
                seconds, sinceAsked);
    if (!ended)
        program.Kill();
    pulse.Stop();
    session.Close();

    const std::string said = user.Read("stderr.txt");
    std::printf("the program's standard error:\n%s\n", said.c_str());
    ASSERT_TRUE(ended) << "still running " << kEndBound << " s after the save (hung)";
    const int raw = program.RawStatus();
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
    EXPECT_EQ(WEXITSTATUS(raw), gWay == Way::Server ? 1 : 0);
    EXPECT_GE(SavesWritten(folder), 1) << "the player's game was not saved";
    EXPECT_TRUE(WrittenSince(folder + "/config.xml")) << "the settings were not saved";
    EXPECT_FALSE(fs::exists(lock)) << "the one-copy lock stayed";
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string way = argc > 1 ? argv[1] : "";
    gWay = way == "close" ? Way::Close : way == "server" ? Way::Server : Way::Signal;
    if (const std::string missing = xvfb::Missing({.manager = "openbox"}); !missing.empty())
        return xvfb::Skip(missing);
    if (access(kPulseAudio, X_OK) != 0)
        return xvfb::Skip("no PulseAudio");
    return RUN_ALL_TESTS();
}

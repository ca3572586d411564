/*
 * Answers the engine's questions about the user's desktop from the environment and the system:
 * where the data, home and pictures folders are, which language is set, and how to open an
 * address. Folder lookups read XDG variables first, treat relative values as unset and fall back
 * to the home folder. The data and pictures folders then go through Finish, which trims them,
 * checks them, registers them with KeepUserFolder and creates them. The opener program is one
 * shared string under its own mutex, read by OpenUrl and replaced by SetUrlOpener.
 */
#include "PlatShell.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "PlatCrashInternal.h"
#include "PlatFolders.h"
#include "PlatPath.h"

extern char** environ;

namespace plat {

namespace {

// An unset variable and one set to the empty text both give an empty string, so callers treat the
// two alike.
std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// HOME, else the home folder the system's user list gives this user; the
// name of where it came from in `source`.
std::string HomeFolder(const char** source = nullptr)
{
    // `source` is set to HOME first and overwritten only when the lookup falls through to the user
    // list; it points at a string literal, so it stays valid after return.
    std::string home = Env("HOME");
    if (source)
        *source = "HOME";
    if (!home.empty())
        return home;
    if (source)
        *source = "the system's user list; HOME names no folder";
    struct passwd pw;
    struct passwd* result = nullptr;
    // When getpwuid_r fails (for example because this buffer is too small for the entry) or finds
    // no entry, the result is an empty string rather than an error.
    char buf[4096];
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return std::string();
}

// The folder made and kept as the user named it; its engine path. Empty
// when it cannot be made, with the reason in `why`.
std::string Finish(std::string& native, std::string* why = nullptr)
{
    // Trailing slashes go but a lone "/" stays, so "/home/u//" becomes "/home/u"; the trimmed
    // spelling is left in `native` for the caller.
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    if (native.empty() || native[0] != '/') {
        if (why)
            *why = "'" + native + "' is not an absolute path";
        return std::string();
    }
    // The folder is kept before its engine path is used, so that ToNativePath turns that path back
    // into this exact spelling even when it holds a backslash.
    const std::string engine = KeepUserFolder(native);
    if (!MakeFolderPath(engine, false, why))
        return std::string();
    return engine;
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: a quoted path that
// may begin with $HOME.
std::string PicturesFromUserDirs(const std::string& home)
{
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') {
        if (home.empty())
            return std::string();
        config = home + "/.config";
    }
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        // Leading blanks are skipped. The first XDG_PICTURES_DIR line decides, and a malformed
        // value there gives an empty string without looking at later lines.
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value = line.substr(start + key.size());
        if (value.size() < 2 || value.front() != '"')
            return std::string();
        size_t close = value.find('"', 1);
        if (close == std::string::npos)
            return std::string();
        value = value.substr(1, close - 1);
        // With home "/home/u", "$HOME/Pics" becomes "/home/u/Pics"; anything that is not absolute
        // after this is refused.
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty())
                return std::string();
            value = home + value.substr(5);
        }
        return value.empty() || value[0] != '/' ? std::string() : value;
    }
    return std::string();
}

std::mutex& OpenerLock()
{
    static std::mutex m;
    return m;
}

std::string& Opener()
{
    // Read and written only while OpenerLock is held.
    static std::string program = "xdg-open";
    return program;
}

} // namespace

std::string GetAppDataFolder(std::string* why)
{
    std::string data = Env("XDG_DATA_HOME");
    const char* source = "XDG_DATA_HOME";
    // The XDG rules ignore relative values.
    if (data.empty() || data[0] != '/') {
        // `source` follows the fallback, so that a failure names where the path came from, as in
        // "... (from HOME)".
        std::string home = HomeFolder(&source);
        if (home.empty()) {
            if (why)
                *why = "neither XDG_DATA_HOME nor HOME names a folder, and the system knows no home folder of this user";
            return std::string();
        }
        data = home + "/.local/share";
    }
    std::string reason;
    std::string folder = Finish(data, &reason);
    // Only a folder that was made is passed on, with both its engine path and the trimmed native
    // spelling that Finish left in `data`.
    if (!folder.empty())
        CrashKeepUserFolder(folder, data);
    else if (why)
        *why = reason + " (from " + source + ")";
    return folder;
}

std::string GetHomeFolder()
{
    // Unlike the data and pictures folders, the home folder is only converted here; it is neither
    // kept nor created.
    std::string home = HomeFolder();
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    if (home.empty() || home[0] != '/')
        return std::string();
    return ToEnginePath(home);
}

std::string GetPicturesFolder()
{
    std::string pictures = Env("XDG_PICTURES_DIR");
    // Home is looked up even when XDG_PICTURES_DIR is set, because both later fallbacks need it.
    std::string home = HomeFolder();
    if (pictures.empty() || pictures[0] != '/')
        pictures = PicturesFromUserDirs(home);
    if (pictures.empty()) {
        if (home.empty())
            return std::string();
        pictures = home + "/Pictures";
    }
    return Finish(pictures);
}

std::string GetSystemLanguage()
{
    std::string value;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        value = Env(name);
        if (!value.empty())
            break;
    }
    // "C" is too short and "C.UTF-8" has no second letter, so both give "en"; "de_DE.UTF-8" gives
    // "de".
    if (value.size() < 2 || !std::isalpha(static_cast<unsigned char>(value[0])) ||
        !std::isalpha(static_cast<unsigned char>(value[1])))
        return "en"; // C, POSIX, unset, or not a language
    // POSIX begins with two letters and would otherwise give "po".
    if (value == "POSIX" || value.rfind("POSIX.", 0) == 0)
        return "en";
    std::string code;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(value[0])));
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(value[1])));
    return code;
}

void SetUrlOpener(const std::string& program)
{
    std::lock_guard<std::mutex> guard(OpenerLock());
    Opener() = program.empty() ? std::string("xdg-open") : program;
}

int OpenUrl(const std::string& address)
{
    std::string program;
    {
        std::lock_guard<std::mutex> guard(OpenerLock());
        // The program is copied under the lock, so a SetUrlOpener call during the spawn cannot
        // change it.
        program = Opener();
    }
    // argv needs writable char pointers, hence the local copies. posix_spawnp looks the program up
    // in PATH, and the child gets this process's environment.
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    // What the game ignores (a closed pipe, the file-size limit) ends the
    // opener as usual.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv, environ);
    ::posix_spawnattr_destroy(&attributes);
    // posix_spawnp returns the error code itself rather than setting errno.
    if (rc != 0)
        return rc;
    // The opener may keep running (some start the viewer themselves): collect
    // it in the background so that it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        // waitpid is retried when a signal interrupts it; the status itself is not used.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 0;
}

bool ApplyDesktopWallpaper(const std::string&)
{
    return false;
}

bool ApplyScreensaver(const std::string&)
{
    return false;
}

} // namespace plat

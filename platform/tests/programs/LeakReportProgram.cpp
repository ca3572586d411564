// The sanitizer build's leak report with the list built into its programs:
// "project" leaks a block in this program's own code, which must be
// reported; "system" makes the session bus library leak its buffer (no
// session bus to reach, a display named for it to start one on), which must
// be left out. Status 77 where that library is not installed.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Kept out of reach of the optimiser and of every root the leak check scans.
char* volatile gBlock = nullptr;

__attribute__((noinline)) void PlantLeakInTheProject()
{
    gBlock = new char[64];
    std::memset(gBlock, 1, 64);
    gBlock = nullptr;
}

// The library's own error record, as its header lays it out.
struct BusError
{
    const char* name;
    const char* message;
    unsigned int dummy : 5;
    void* padding;
};

int LeakInTheSessionBusLibrary()
{
    void* library = dlopen("libdbus-1.so.3", RTLD_NOW);
    if (!library)
        return 77;
    using Init = int (*)();
    using ErrorFn = void (*)(BusError*);
    using Get = void* (*)(int, BusError*);
    const auto threads = reinterpret_cast<Init>(dlsym(library, "dbus_threads_init_default"));
    const auto errorInit = reinterpret_cast<ErrorFn>(dlsym(library, "dbus_error_init"));
    const auto errorFree = reinterpret_cast<ErrorFn>(dlsym(library, "dbus_error_free"));
    const auto getPrivate = reinterpret_cast<Get>(dlsym(library, "dbus_bus_get_private"));
    if (!threads || !errorInit || !errorFree || !getPrivate)
        return 77;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
    setenv("DISPLAY", ":65000", 1);
    threads();
    BusError error{};
    errorInit(&error);
    void* connection = getPrivate(0 /* the session bus */, &error);
    std::printf("session bus: %s\n", connection ? "reached" : "none");
    std::fflush(stdout); // before the leak check's report at the exit
    errorFree(&error);
    return connection ? 77 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const char* way = argc > 1 ? argv[1] : "";
    if (std::strcmp(way, "project") == 0) {
        PlantLeakInTheProject();
        std::printf("planted\n");
        std::fflush(stdout);
        return 0;
    }
    if (std::strcmp(way, "system") == 0)
        return LeakInTheSessionBusLibrary();
    std::fprintf(stderr, "usage: %s project|system\n", argv[0]);
    return 2;
}

// Installs the crash reporter while statics are initialised, before any
// other static of the program is built, so that faults in the rest of the
// start-up are reported too. Its restore step is registered first and so
// runs last at exit.
#include <cstdlib>

#include "cCrashReporter.h"

namespace {

struct cCrashStartup
{
    cCrashStartup()
    {
        std::atexit(&cCrashReporter::RestoreAtExit);
        cCrashReporter::Install();
    }
};

__attribute__((init_priority(101))) cCrashStartup gCrashStartup;

} // namespace

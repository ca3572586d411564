// Installs the crash reporter while statics are initialised, before any
// other static of the program is built, so that faults in the rest of the
// start-up are reported too. Its restore step is registered first and so
// runs last at exit. Before it, standard streams closed at launch are
// opened on /dev/null: the reporter's pipe would take their numbers.
#include <cstdlib>

#include "PlatStandardStreams.h"
#include "cCrashReporter.h"

namespace {

struct cCrashStartup
{
    cCrashStartup()
    {
        plat::OpenClosedStandardStreams();
        std::atexit(&cCrashReporter::RestoreAtExit);
        cCrashReporter::Install();
    }
};

__attribute__((init_priority(101))) cCrashStartup gCrashStartup;

} // namespace

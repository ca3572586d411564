// Start-up and exit order: the crash reporter is active before any other
// static is built and until the last singleton is gone.
#include <cstdio>

#include "PlatCrash.h"
#include "cSingleton.h"

namespace {

int Active()
{
    return plat::IsCrashHandlerInstalled() ? 1 : 0;
}

struct cStatic
{
    cStatic() { std::printf("static: active %d\n", Active()); }
    ~cStatic() { std::printf("static gone: active %d\n", Active()); }
};

cStatic gStatic;

class cLastSingleton : public tSingleton<cLastSingleton>
{
    friend class tSingleton<cLastSingleton>;

public:
    const char* GetClassName() const override { return "cLastSingleton"; }
    ~cLastSingleton() override { std::printf("singleton gone: active %d\n", Active()); }
};

} // namespace

int main()
{
    std::printf("entry: active %d\n", Active());
    cLastSingleton::Instance();
    return 0;
}

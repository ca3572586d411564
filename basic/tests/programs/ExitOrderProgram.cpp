// Exit order: statics created while the program runs go first, then the
// singletons (newest first), and names stay readable until the very end.
#include <cstdio>
#include <string>

#include "cName.h"
#include "cSingleton.h"

namespace {

struct RunTimeStatic
{
    ~RunTimeStatic() { std::printf("destroy run-time static\n"); }
};

RunTimeStatic& Registry()
{
    static RunTimeStatic registry;
    return registry;
}

class cEarly : public tSingleton<cEarly>
{
    friend class tSingleton<cEarly>;

public:
    const char* GetClassName() const override { return "cEarly"; }
    ~cEarly() override { std::printf("destroy cEarly, name '%s'\n", cName::FromId(mId).c_str()); }
    int32_t mId = cName("still readable").GetId();
};

class cLate : public tSingleton<cLate>
{
    friend class tSingleton<cLate>;

public:
    const char* GetClassName() const override { return "cLate"; }
    ~cLate() override { std::printf("destroy cLate, early alive %d\n", cEarly::IsAlive() ? 1 : 0); }
};

} // namespace

int main()
{
    cEarly::Instance();
    Registry();
    cLate::Instance();
    std::printf("exit\n");
    return 0;
}

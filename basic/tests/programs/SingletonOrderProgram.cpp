// Prints the order in which the registry destroys singletons at exit.
#include <cstdio>

#include "cSingleton.h"

#define DECLARE_TEST_SINGLETON(N)                                                  \
    class N : public tSingleton<N>                                                 \
    {                                                                              \
        friend class tSingleton<N>;                                                \
        N() = default;                                                             \
                                                                                   \
    public:                                                                        \
        const char* GetClassName() const override { return #N; }                   \
        void OnCreate() override { std::printf("create " #N "\n"); }               \
        ~N() override { std::printf("destroy " #N "\n"); }                         \
    };

DECLARE_TEST_SINGLETON(cA)
DECLARE_TEST_SINGLETON(cB)
DECLARE_TEST_SINGLETON(cC)
DECLARE_TEST_SINGLETON(cScene)
DECLARE_TEST_SINGLETON(cProfiles)
DECLARE_TEST_SINGLETON(cLate)
DECLARE_TEST_SINGLETON(cGone)
DECLARE_TEST_SINGLETON(cLoose)

int main()
{
    cA::Instance();
    cScene::Instance();
    cB::Instance();
    cProfiles::Instance();
    // The profiles go before the scene even with later singletons between.
    cSingleton::SetDestroyOrder(cProfiles::Instance(), cScene::Instance());
    cC::Instance();
    cGone::Instance();
    delete cGone::Instance(); // explicit delete: not destroyed again at exit
    std::printf("gone alive %d\n", cGone::IsAlive() ? 1 : 0);
    cLate::Instance();
    cLate::Instance(); // second call: no second OnCreate
    cLoose::Instance();
    // `first` unregistered: cB moves to the back and goes first.
    cSingleton::SetDestroyOrder(nullptr, cB::Instance());
    std::printf("exit\n");
    return 0;
}

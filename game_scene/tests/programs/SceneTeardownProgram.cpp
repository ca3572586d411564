// The scene's teardown: objects still queued are attached (and their
// handlers run) before the tree goes, and an object handed over while the
// tree is being destroyed is deleted at once instead of leaking.
#include <cstdio>

#include "EngineNames.h"
#include "cGameScene.h"

namespace {
class cNoisy : public cGameObject
{
public:
    cNoisy(const cName& name, const char* text) : cGameObject(name, nullptr), mText(text) {}
    ~cNoisy() override { std::printf("%s\n", mText); }

private:
    const char* mText;
};
} // namespace

int main()
{
    cGameScene* scene = cGameScene::Instance();
    auto* child = new cGameObject(cName("child"), &scene->GetRoot());
    child->SetEventHandler(kNameOnDelete, MakeFunctionCallback<void(cGameObject*)>([](cGameObject*) {
        std::printf("root child gone\n");
    }));
    // The pending object's own deletion hands a new object over: by then the
    // scene no longer accepts, so that one dies at once.
    auto* pending = new cGameObject(cName("pending"), nullptr);
    pending->SetEventHandler(kNameOnDelete, MakeFunctionCallback<void(cGameObject*)>([scene](cGameObject*) {
        scene->AttachLater(new cNoisy(cName("late"), "late object deleted at once, accepting over"), nullptr);
    }));
    scene->AttachLater(pending, &scene->GetRoot(),
                       MakeFunctionCallback<void(cGameObject*)>([](cGameObject* o) {
                           std::printf("attached pending under %s\n", o->GetParent()->GetName().c_str());
                       }));
    std::printf("queued\n");
    cSingleton::DestroyAll();
    std::printf("exit\n");
    std::fflush(stdout);
    return 0;
}

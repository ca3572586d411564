#include "cSceneLoaderBase.h"

#include <atomic>

#include "cCallback.h"
#include "cGameScene.h"
#include "cLoadingWindow.h"

namespace {

std::atomic<int32_t> gLoaders{0};
cLoadingWindow* gLoadingWindow = nullptr;
// Set while a worker deletes its own loader.
thread_local bool tDeletingOnWorker = false;

void HideLoadingWindow(cLoadingWindow* window)
{
    if (window && window == gLoadingWindow && window->IsWindowVisible()) {
        int32_t state = window->GetShowState();
        if (state == 1 || state == 2)
            window->Hide();
    }
}

} // namespace

cSceneLoaderBase::cSceneLoaderBase(bool showLoadingWindow)
{
    gLoaders.fetch_add(1);
    if (gLoadingWindow && showLoadingWindow && !gLoadingWindow->IsWindowVisible())
        gLoadingWindow->Show();
}

cSceneLoaderBase::~cSceneLoaderBase()
{
    if (cLoadingWindow* window = gLoadingWindow) {
        if (tDeletingOnWorker) {
            // Scene objects change only on the main thread: the hide goes
            // there through the attach queue.
            cGameScene::Instance()->AttachLater(
                nullptr, nullptr,
                MakeFunctionCallback<void(cGameObject*)>([window](cGameObject*) { HideLoadingWindow(window); }));
        } else {
            HideLoadingWindow(window);
        }
    }
    gLoaders.fetch_sub(1);
}

void cSceneLoaderBase::OnFinished()
{
    tDeletingOnWorker = true;
    delete this;
    tDeletingOnWorker = false;
}

void cSceneLoaderBase::Delete(cSceneLoaderBase* loader)
{
    if (!loader)
        return;
    loader->Stop();
    delete loader;
}

bool IsLoading()
{
    return gLoaders.load() > 0;
}

void SetLoadingWindow(cLoadingWindow* window)
{
    gLoadingWindow = window;
}

cLoadingWindow* GetLoadingWindow()
{
    return gLoadingWindow;
}

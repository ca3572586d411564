#pragma once
#include <atomic>
#include <functional>

#include "cCallback.h"
#include "cName.h"
#include "cSceneLoaderBase.h"

class cGameObject;
class cWindow;

// Builds one window on a loader thread and hands it to the scene's attach
// queue; on the main thread, once attached, it calls the completion handler
// with the window (null when none could be built), shows the window and deletes itself (which clears the
// loading flag). The worker touches nothing of the scene but the queue.
class cWindowLoader : public cSceneLoaderBase
{
public:
    using Creator = std::function<cWindow*(const cName& name, cGameObject* parent)>;
    using Completion = cSharedPtr<cCallback<void(cWindow*)>>;

    cWindowLoader(const cName& name, cGameObject* parent, Creator creator, Completion completion,
                  bool showLoadingWindow);
    ~cWindowLoader() override;

    // Deleted on the main thread by its attach handler, not by its worker.
    void OnFinished() override {}
    bool Step() override;

    // The owner goes away first: no completion will run. Main thread.
    void DropCompletion() { mCompletion = Completion(); }
    // The window the step built (null until then); read after the worker
    // has stopped.
    cWindow* GetWindow() const { return mWindow.load(); }
    bool IsAttached() const { return mAttached; }

private:
    void OnAttached(cGameObject* window);

    cName mName;
    cGameObject* mParent;
    Creator mCreator;
    std::atomic<cWindow*> mWindow{nullptr};
    Completion mCompletion;
    bool mAttached = false;
};

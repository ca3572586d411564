#pragma once
#include <functional>

#include "cGameObject.h"
#include "cSceneLoaderBase.h"

// Builds one main location on its own thread and hands it to the scene's
// attach queue. On the main thread, once attached, the location is
// published (handle and current main location), the done callback runs
// and the location is shown; then the loader deletes itself, which clears
// the loading flag.
class cLocationLoader : public cSceneLoaderBase
{
public:
    using Done = cGameObject::HandlerPtr;
    // More work for the same worker, done before the location is handed over.
    using Alongside = std::function<void()>;

    cLocationLoader(const cName& name, cGameObject* parent, Done done, bool showLoadingWindow,
                    Alongside alongside = {});
    ~cLocationLoader() override;

    bool Step() override;
    // Deleted by its attach step on the main thread, not by its worker.
    void OnFinished() override {}

private:
    void OnAttached(cGameObject* object);

    cName mName;
    cGameObject* mParent;
    cGameObject* mBuilt = nullptr;
    Done mDone;
    Alongside mAlongside;
};

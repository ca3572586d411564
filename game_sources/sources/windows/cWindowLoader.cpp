/*
 * Runs the creator once on a worker through Step and finishes on the main thread in OnAttached,
 * after the scene's attach queue has taken the window.
 */
#include "windows/cWindowLoader.h"

#include "cGameScene.h"
#include "windows/cWindow.h"

cWindowLoader::cWindowLoader(const cName& name, cGameObject* parent, Creator creator, Completion completion,
                             bool showLoadingWindow)
    : cSceneLoaderBase(showLoadingWindow), mName(name), mParent(parent), mCreator(std::move(creator)),
      mCompletion(std::move(completion))
{
}

cWindowLoader::~cWindowLoader()
{
    // The step uses the members: the worker leaves before they die.
    Stop();
}

bool cWindowLoader::Step()
{
    // A null creator or a failed build still queues the attach, so OnAttached still runs and
    // reports null.
    cWindow* window = mCreator ? mCreator(mName, nullptr) : nullptr;
    mWindow = window;
    cGameScene::Instance()->AttachLater(window, mParent, MakeCallback(this, &cWindowLoader::OnAttached));
    return false;
}

void cWindowLoader::OnAttached(cGameObject*)
{
    mAttached = true;
    cWindow* window = mWindow.load();
    // The local copy keeps the completion alive while it runs.
    Completion completion = mCompletion;
    if (completion)
        completion->Invoke(window);
    if (window)
        window->Show();
    // Last step: nothing after this touches the loader.
    cSceneLoaderBase::Delete(this);
}

/*
 * Builds a named window on its first Show and keeps it until the window deletes itself. Show takes
 * the first of these: the held window, a window a build-ahead job finished, a new cWindowLoader
 * when the creator runs on a loader thread, or the creator called right here. Every new window
 * goes through OnWindowCreated, which binds the holder's on_delete handler so OnWindowDeleted can
 * forget it. The build-ahead job and the holder share a BuiltAhead under its mutex, so whichever
 * side comes second decides who owns the window.
 */
#include "windows/cWindowHolder.h"

#include <mutex>

#include "cGameScene.h"
#include "state/GameReportSites.h"
#include "windows/WindowTeardown.h"
#include "windows/cNamedWindow.h"
#include "windows/cWindow.h"
#include "windows/cWindowLoader.h"

namespace {

const cName& OnDeleteName()
{
    static const cName name("on_delete");
    return name;
}

} // namespace

// Shared by the holder and the work: whichever comes second takes the
// window, or, when the holder gave up on it, hands it to the scene to
// delete.
struct cWindowHolder::BuiltAhead
{
    std::mutex lock;
    cWindow* window = nullptr;
    bool abandoned = false;
};

cWindowHolder::cWindowHolder()
    : mOnDeleted(MakeCallback(this, &cWindowHolder::OnWindowDeleted)), mCreator(&cNamedWindow::Create)
{
}

cWindowHolder::~cWindowHolder()
{
    cWindowTeardownScope teardown;
    // Marks any build ahead as abandoned, so a job still running deletes its own window, and
    // deletes one that already finished.
    delete TakeBuiltAhead();
    if (mLoader) {
        // Its window is not in the scene yet: it goes with the loader.
        mLoader->DropCompletion();
        mLoader->Stop();
        cWindow* pending = mLoader->GetWindow();
        cSceneLoaderBase::Delete(mLoader);
        mLoader = nullptr;
        delete pending;
    }
    if (mWindow) {
        cWindow* window = mWindow;
        mWindow = nullptr;
        // Detaches the holder's on_delete handler before the held window is deleted.
        window->SetEventHandler(OnDeleteName(), cGameObject::HandlerPtr());
        delete window;
    }
}

void cWindowHolder::Set(std::string_view name, cGameObject* parent, bool loadingWindow)
{
    mName = cName(name);
    mParent = parent;
    mLoadingWindow = loadingWindow;
}

void cWindowHolder::SetCreator(Creator creator, bool onLoaderThread)
{
    mCreator = std::move(creator);
    mOnLoaderThread = onLoaderThread;
}

void cWindowHolder::SetBuildAhead(Creator build, WindowHandler finish)
{
    mBuildAhead = std::move(build);
    mFinishAhead = std::move(finish);
}

std::function<void()> cWindowHolder::TakeBuildAheadJob()
{
    // Empty when no builder is set, a window is held, a loader is pending, or a job was already
    // handed out and not yet taken.
    if (!mBuildAhead || mWindow || mLoader || mAhead)
        return {};
    mAhead = std::make_shared<BuiltAhead>();
    // The job holds its own share of the BuiltAhead, so it can finish after the holder is gone; it
    // builds detached, with a null parent.
    return [ahead = mAhead, build = mBuildAhead, name = mName] {
        cWindow* window = build(name, nullptr);
        {
            std::lock_guard<std::mutex> guard(ahead->lock);
            // Not given up on: the window, or null when the build failed, waits here for
            // TakeBuiltAhead.
            if (!ahead->abandoned) {
                ahead->window = window;
                return;
            }
        }
        // Given up on: deleted where scene objects are (outside the lock,
        // which a Show inside the scene's attach pass may hold).
        if (cGameScene* scene = window ? cGameScene::Existing() : nullptr)
            scene->DeleteLater(window);
        else
            delete window;
    };
}

cWindow* cWindowHolder::TakeBuiltAhead()
{
    if (!mAhead)
        return nullptr;
    cWindow* window = nullptr;
    {
        std::lock_guard<std::mutex> guard(mAhead->lock);
        window = mAhead->window;
        mAhead->window = nullptr;
        // Once this is set, a job that finishes later deletes its own window; a null window from a
        // failed build makes Show fall back to the creator.
        mAhead->abandoned = true;
    }
    mAhead.reset();
    return window;
}

void cWindowHolder::Show()
{
    if (mWindow) {
        mWindow->Show();
        if (mOnShown)
            mOnShown->Invoke(mWindow);
        return;
    }
    if (cWindow* ahead = TakeBuiltAhead()) {
        if (mFinishAhead)
            mFinishAhead->Invoke(ahead);
        OnWindowCreated(ahead);
        ahead->Show();
        // The window was built detached, so it reaches the parent through the scene's attach
        // queue.
        cGameScene::Instance()->AttachLater(ahead, mParent);
        return;
    }
    if (!mCreator)
        return;
    if (mOnLoaderThread) {
        if (mLoader)
            return; // the window is on its way
        // This path does not call Show: the loader shows the window itself after it is attached,
        // and reports back through OnLoaderCompleted.
        mLoader = new cWindowLoader(mName, mParent, mCreator, MakeCallback(this, &cWindowHolder::OnLoaderCompleted),
                                    mLoadingWindow);
        mLoader->Start();
        return;
    }
    cWindow* window = mCreator(mName, nullptr);
    // A failed build leaves nothing held, so the next Show tries again.
    if (!window) {
        ENGINE_REPORT(REPORT_ERROR, kSiteWindowNotBuilt, "Window '%s' could not be built\n", mName.c_str());
        return;
    }
    OnWindowCreated(window);
    window->Show();
    cGameScene::Instance()->AttachLater(window, mParent);
}

void cWindowHolder::OnLoaderCompleted(cWindow* window)
{
    mLoader = nullptr; // it deletes itself right after this
    if (!window) {
        ENGINE_REPORT(REPORT_ERROR, kSiteWindowNotBuilt, "Window '%s' could not be built\n", mName.c_str());
        return;
    }
    OnWindowCreated(window);
}

void cWindowHolder::OnWindowCreated(cWindow* window)
{
    // The window is held and its on_delete handler bound before the handlers run, so they already
    // see it through GetWindow; mOnShown covers the first show here.
    mWindow = window;
    window->SetEventHandler(OnDeleteName(), mOnDeleted);
    if (mOnCreated)
        mOnCreated->Invoke(window);
    if (mOnShown)
        mOnShown->Invoke(window);
}

void cWindowHolder::OnWindowDeleted(cGameObject*)
{
    // With no window held, the next Show builds a new one.
    mWindow = nullptr;
}

#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "cCallback.h"
#include "cName.h"

class cGameObject;
class cWindow;
class cWindowLoader;

// Keeps one named window that is built on first use: the first Show builds
// it (on the main thread, or on a loader thread when the holder says so),
// later Shows show the same window again, and when the window deletes
// itself after closing the holder forgets it so the next Show builds anew.
// Which class it builds is the holder's creator (a plain cNamedWindow until
// another is installed).
class cWindowHolder
{
public:
    using Creator = std::function<cWindow*(const cName& name, cGameObject* parent)>;
    using WindowHandler = cSharedPtr<cCallback<void(cWindow*)>>;

    cWindowHolder();
    ~cWindowHolder();
    cWindowHolder(const cWindowHolder&) = delete;
    cWindowHolder& operator=(const cWindowHolder&) = delete;

    // Interns the name and stores the three values; a held window stays.
    void Set(std::string_view name, cGameObject* parent, bool loadingWindow);
    // The class the holder builds and where; a null creator builds nothing.
    void SetCreator(Creator creator, bool onLoaderThread);
    // A first window built ahead of its Show, off the main thread: `build`
    // makes it detached on a loader thread; the first Show takes it in
    // place of the creator and hands it to `finish` on the main thread,
    // then goes on as with a window the creator just built.
    void SetBuildAhead(Creator build, WindowHandler finish);
    // The work that builds it, for a loader to run beside its own; empty
    // when there is nothing to build (a window, or one on its way). A Show
    // that comes before the work is done builds as usual, and what the work
    // makes then is deleted. Main thread.
    std::function<void()> TakeBuildAheadJob();
    // Called once with each new window, right after it was built.
    void SetOnCreated(WindowHandler handler) { mOnCreated = std::move(handler); }
    // Called with the window after creation and again on every later Show.
    void SetOnShown(WindowHandler handler) { mOnShown = std::move(handler); }

    void Show();
    void OnWindowCreated(cWindow* window);
    void OnWindowDeleted(cGameObject* window);

    cWindow* GetWindow() const { return mWindow; }
    const cName& GetName() const { return mName; }
    cGameObject* GetParent() const { return mParent; }
    bool IsLoadingWindow() const { return mLoadingWindow; }
    bool IsBuiltOnLoaderThread() const { return mOnLoaderThread; }
    // A loader of this holder has not attached its window yet.
    bool IsLoaderPending() const { return mLoader != nullptr; }

private:
    struct BuiltAhead;

    void OnLoaderCompleted(cWindow* window);
    // The window built ahead, or null (then none will be taken).
    cWindow* TakeBuiltAhead();

    cName mName = cName::FromId(-1);
    cGameObject* mParent = nullptr;
    bool mLoadingWindow = false;
    cWindow* mWindow = nullptr;
    cSharedPtr<cCallback<void(cGameObject*)>> mOnDeleted;
    WindowHandler mOnCreated;
    WindowHandler mOnShown;
    Creator mCreator;
    bool mOnLoaderThread = false;
    cWindowLoader* mLoader = nullptr;
    Creator mBuildAhead;
    WindowHandler mFinishAhead;
    std::shared_ptr<BuiltAhead> mAhead; // a build ahead not taken yet
};

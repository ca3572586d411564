#pragma once
#include <functional>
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
    void OnLoaderCompleted(cWindow* window);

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
};

#pragma once
#include <string>

#include "windows/cModalWindow.h"
#include "windows/cWindowHolder.h"

// "comics": plays the pages of the player state's comics list one after
// another. Each page is a named window built on a loader thread from the
// scene resource of its name (through the page holder); it closes on the
// next click and deletes itself, which empties the holder. The list's first
// entry is removed only after its page has closed. When the list is empty
// the game event "on_end_comics" fires once and the window closes (and is
// deleted). No page starts while a background loader runs.
class cComicsWindow : public cModalWindow
{
public:
    cComicsWindow(const cName& name, cGameObject* parent);
    ~cComicsWindow() override;

    void Update(float dt) override;
    void Show() override;
    void Hide() override;

    // Whether a page window is up.
    bool HasPage() const { return mPageHolder.GetWindow() != nullptr; }
    const std::string& GetCurrentPage() const { return mCurrentPage; }
    const cWindowHolder& GetPageHolder() const { return mPageHolder; }

    // The comics window that exists, or null.
    static cComicsWindow* Current();
    // Whether the existing comics window has a page up (the player waits).
    static bool IsPageShown();
    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    // Deleted with this window's own part, before its children: it takes
    // the page (or the page still being built) with it.
    cWindowHolder mPageHolder;
    std::string mCurrentPage;
};

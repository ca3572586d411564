#pragma once
#include <string>

#include "cModalWindow.h"

// "comics": plays the pages of the player state's comics list one after
// another. Each page is a window built from the scene resource of its name
// that closes on the next click and deletes itself; the list's first entry
// is removed only after its page has closed. When the list is empty the
// game event "on_end_comics" fires once and the window closes (and is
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
    bool HasPage() const { return mPage != nullptr; }
    const std::string& GetCurrentPage() const { return mCurrentPage; }

    // The comics window that exists, or null.
    static cComicsWindow* Current();
    static cGameObject* Create(const cName& name, cGameObject* parent);

private:
    void ShowPage(const std::string& name);

    cWindow* mPage = nullptr;
    std::string mCurrentPage;
};

#include "cComicsWindow.h"

#include <new>

#include "cMenuServices.h"
#include "cPlayerState.h"
#include "cSceneLoaderBase.h"
#include "cWin32Data.h"
#include "cWin32Input.h"

namespace {
cComicsWindow*& CurrentComics()
{
    static cComicsWindow* current = nullptr;
    return current;
}

// One page: its own scene, closed by the next primary-button click,
// deleted after closing.
class cComicsPage : public cModalWindow
{
public:
    cComicsPage(const cName& name, cGameObject* parent) : cModalWindow(name, parent)
    {
        LoadOwnScene();
        SetDeleteWhenClosed(true);
    }
    bool HandleInput() override
    {
        cWin32Input* input = cWin32Input::Existing();
        if (input && input->WasPressed(cWin32Input::kMousePrimary) && GetState() != kDisappearing)
            Hide();
        return cWindow::HandleInput();
    }
};
} // namespace

cComicsWindow* cComicsWindow::Current()
{
    return CurrentComics();
}

cComicsWindow::cComicsWindow(const cName& name, cGameObject* parent) : cModalWindow(name, parent)
{
    CurrentComics() = this;
    SetDeleteWhenClosed(true);
}

cComicsWindow::~cComicsWindow()
{
    // The page goes with this window's children, after this part of it.
    if (mPage)
        mPage->SetEventHandler(cName("on_delete"), {});
    if (CurrentComics() == this)
        CurrentComics() = nullptr;
}

cGameObject* cComicsWindow::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cComicsWindow(name, parent);
}

void cComicsWindow::Show()
{
    cWindow::Show();
}

void cComicsWindow::Hide()
{
    cWindow::Hide();
}

void cComicsWindow::Update(float dt)
{
    cWindow::Update(dt);
    if (mPage || IsLoading() || GetState() != kShown)
        return;
    cPlayerState* state = cPlayerState::Current();
    if (state && !mCurrentPage.empty() && !state->comics.empty())
        state->comics.erase(state->comics.begin());
    if (state && !state->comics.empty()) {
        mCurrentPage = state->comics.front();
        ShowPage(mCurrentPage);
        return;
    }
    cMenuServices::Get().FireGameEvent("on_end_comics");
    Hide();
}

void cComicsWindow::ShowPage(const std::string& name)
{
    auto* page = new cComicsPage(cName(name), this);
    mPage = page;
    page->SetEventHandler(cName("on_delete"),
                          MakeFunctionCallback<void(cGameObject*)>([this](cGameObject*) { mPage = nullptr; }));
    page->Show();
    cWin32Data::Instance()->ResetFrameClock();
}

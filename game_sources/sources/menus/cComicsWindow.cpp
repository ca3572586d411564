/*
 * Runs the comics window. One static pointer names the live instance: it is set on construction
 * and cleared only when that same instance is destroyed. On each update, once no page is up, no
 * loader is running and the window is shown, the finished page is dropped from the player's comics
 * list and the next one opens through the page holder. When the list is empty, "on_end_comics"
 * fires and the window hides.
 */
#include "menus/cComicsWindow.h"

#include <new>

#include "cSceneLoaderBase.h"
#include "state/cPlayerState.h"
#include "state/iGamePlay.h"
#include "windows/cNamedWindow.h"

namespace {
// A function-local static, so the pointer exists before any window is built.
cComicsWindow*& CurrentComics()
{
    static cComicsWindow* current = nullptr;
    return current;
}
} // namespace

cComicsWindow* cComicsWindow::Current()
{
    return CurrentComics();
}

bool cComicsWindow::IsPageShown()
{
    cComicsWindow* comics = Current();
    return comics && comics->HasPage();
}

cComicsWindow::cComicsWindow(const cName& name, cGameObject* parent) : cModalWindow(name, parent)
{
    CurrentComics() = this;
    SetDeleteWhenClosed(true);
    mPageHolder.SetCreator(&cNamedWindow::Create, true);
}

cComicsWindow::~cComicsWindow()
{
    // Compared first so that destroying an older window does not clear a newer one's entry.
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
    // A page on its way sets the loading flag until it is attached and up.
    if (HasPage() || IsLoading() || GetState() != kShown)
        return;
    cPlayerState* state = cPlayerState::Current();
    // A non-empty mCurrentPage means a page was already shown, so the front entry is finished and
    // removed. On the first pass nothing is removed.
    if (state && !mCurrentPage.empty() && !state->comics.empty())
        state->comics.erase(state->comics.begin());
    if (state && !state->comics.empty()) {
        mCurrentPage = state->comics.front();
        mPageHolder.Set(mCurrentPage, this, false);
        mPageHolder.Show();
        return;
    }
    GamePlay().FireEvent("on_end_comics");
    Hide();
}

#include "cComicsWindow.h"
#include "cGame.h"

// The game object's seam that the comics own.
bool cGame::IsComicsPageShown() const
{
    cComicsWindow* comics = cComicsWindow::Current();
    return comics && comics->HasPage();
}

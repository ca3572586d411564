/*
 * Gives the base loader cNamedWindow::Create as its builder and passes the completion and
 * loading-window flag through unchanged.
 */
#include "windows/cNamedWindowLoader.h"

#include "windows/cNamedWindow.h"

cNamedWindowLoader::cNamedWindowLoader(const cName& name, cGameObject* parent, Completion completion,
                                       bool showLoadingWindow)
    : cWindowLoader(name, parent, &cNamedWindow::Create, std::move(completion), showLoadingWindow)
{
}

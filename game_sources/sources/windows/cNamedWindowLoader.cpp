#include "cNamedWindowLoader.h"

#include "cNamedWindow.h"

cNamedWindowLoader::cNamedWindowLoader(const cName& name, cGameObject* parent, Completion completion,
                                       bool showLoadingWindow)
    : cWindowLoader(name, parent, &cNamedWindow::Create, std::move(completion), showLoadingWindow)
{
}

/*
 * Pushes the window onto the scene's modal stack when it appears or is shown, unless it is already
 * the top, and removes it when it is hidden or disappearing.
 */
#include "windows/cModalWindow.h"

#include "cGameScene.h"

void cModalWindow::SetState(int32_t state)
{
    cWindow::SetState(state);
    cGameScene& scene = *cGameScene::Instance();
    if (state == kAppearing || state == kShown) {
        if (scene.TopModal() != this)
            scene.SetModal(this, true);
    } else if (state == kHidden || state == kDisappearing) {
        scene.SetModal(this, false);
    }
}

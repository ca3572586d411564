/*
 * Builds and shows the intro logo window under the menu camera. The two optional logos are queued
 * only when their splash textures resolve, the three fixed intro logos always follow, and the
 * window's main-menu event sends the game to the main menu.
 */
#include "menus/IntroSequence.h"

#include "cTextureResource.h"
#include "menus/cLogoWindow.h"
#include "menus/iMenuGame.h"
#include "windows/MenuUtil.h"

namespace {
// A texture counts as present when looking it up by name leaves the resource pointer set.
bool HasTexture(const char* name)
{
    cResourcePtr<cTextureResource> texture;
    SetTextureByName(texture, cName(name));
    return bool(texture);
}
} // namespace

cLogoWindow* StartIntroSequence()
{
    auto* logos = new cLogoWindow(cName("logo_manager"), MenuUtil::CameraObject());
    if (HasTexture("splash_1024x768"))
        logos->AddLogo(cName("intro_vzq"));
    if (HasTexture("splash_1024x768_additional"))
        logos->AddLogo(cName("intro_additional"));
    for (const char* name : {"intro_1", "intro_2", "intro_3"})
        logos->AddLogo(cName(name));
    logos->SetEventHandler(cLogoWindow::OnMainMenuName(), MakeFunctionCallback<void(cGameObject*)>([](cGameObject*) {
                               MenuGame().ToMainMenu();
                           }));
    logos->Show();
    return logos;
}

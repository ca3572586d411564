/*
 * Keeps track of the open in-game menu through a file-static pointer that the constructor sets and
 * the destructor clears, and exposes it through the iGameMenu port. Open builds a menu only when
 * none is current, shows it and queues it under the camera object. The buttons only hide the
 * window; because it deletes itself once closed, the destructor is where a requested exit actually
 * leads to the main menu. The options window is built on the first click and reused after that.
 */
#include "menus/cGameMenuWindow.h"

#include <new>

#include "cGameScene.h"
#include "menus/cOptionsWindow.h"
#include "menus/iGameMenu.h"
#include "menus/iMenuGame.h"
#include "windows/MenuUtil.h"
#include "windows/WindowTeardown.h"

namespace {
// A function-local static, so the pointer exists before any menu is built; it names the menu
// constructed last until that menu is destroyed.
cGameMenuWindow*& CurrentMenu()
{
    static cGameMenuWindow* current = nullptr;
    return current;
}
} // namespace

cGameMenuWindow* cGameMenuWindow::Current()
{
    return CurrentMenu();
}

namespace {
// Lets code that holds only the iGameMenu interface reach the current menu and open one.
class cGameMenuPort : public iGameMenu
{
public:
    cGameObject* Window() const override { return cGameMenuWindow::Current(); }
    void Open() override { cGameMenuWindow::Open(); }
};
} // namespace

iGameMenu& GameMenuPort()
{
    static cGameMenuPort port;
    return port;
}

void cGameMenuWindow::Open()
{
    // A second press while a menu is open does nothing.
    if (Current())
        return;
    auto* menu = static_cast<cGameMenuWindow*>(Create(cName("window_game_menu"), nullptr));
    // Create returns null when allocation fails, and then nothing opens.
    if (!menu)
        return;
    menu->Show();
    cGameScene::Instance()->AttachLater(menu, MenuUtil::CameraObject());
}

cGameMenuWindow::cGameMenuWindow(const cName& name, cGameObject* parent) : cModalWindow(name, parent)
{
    // Set before the scene loads, so Current() already reports this menu while it is being built.
    CurrentMenu() = this;
    LoadOwnScene();
    SetDeleteWhenClosed(true);
    static const cName onClick("on_click");
    BindChildEvent(cName("exit"), onClick, MakeCallback(this, &cGameMenuWindow::OnExit));
    BindChildEvent(cName("game"), onClick, MakeCallback(this, &cGameMenuWindow::OnGame));
    BindChildEvent(cName("options"), onClick, MakeCallback(this, &cGameMenuWindow::OnOptions));
    SetSound("window");
    SetSort(290, true);
}

cGameMenuWindow::~cGameMenuWindow()
{
    // A menu deleted with the game (teardown) leads nowhere.
    if (mExitRequest && !IsWindowTeardown()) {
        // Reached only when OnExit got a non-null argument; the panel is hidden before going to
        // the main menu.
        MenuGame().HidePanel();
        MenuGame().ToMainMenu();
    }
    // Cleared only when this is still the registered menu, so a newer menu's registration survives
    // an older one's deletion.
    if (CurrentMenu() == this)
        CurrentMenu() = nullptr;
}

cGameObject* cGameMenuWindow::Create(const cName& name, cGameObject* parent)
{
    return new (std::nothrow) cGameMenuWindow(name, parent);
}

void cGameMenuWindow::Show()
{
    cWindow::Show();
    MenuGame().CloseCurrentMessageBox();
}

void cGameMenuWindow::Hide()
{
    cWindow::Hide();
}

void cGameMenuWindow::OnExit(cGameObject* argument)
{
    // A null argument just hides the menu, like "game"; the request is acted on only at deletion.
    mExitRequest = argument != nullptr;
    Hide();
}

void cGameMenuWindow::OnGame(cGameObject*)
{
    Hide();
}

void cGameMenuWindow::OnOptions(cGameObject*)
{
    if (!mOptions) {
        mOptions = new cOptionsWindow(cName("window_options"), nullptr);
        // One above the menu's sort, so the options draw over it.
        mOptions->SetSort(GetSort() + 1, true);
        cGameScene::Instance()->AttachLater(mOptions, this);
    }
    mOptions->Show();
}

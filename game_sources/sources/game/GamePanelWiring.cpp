#include "game/GamePanelWiring.h"

#include "books/cDiary.h"
#include "bricks/cArcanoid.h"
#include "cCursor.h"
#include "cMoviePlayer.h"
#include "game/cGame.h"
#include "menus/cComicsWindow.h"
#include "menus/cDifficultyWindow.h"
#include "menus/cMainMenu.h"
#include "menus/iGameMenu.h"
#include "panel/cGamePanel.h"
#include "search/cBrickBreaker.h"
#include "windows/cNamedWindow.h"
#include "windows/cWindowHolder.h"

namespace {
class cGameArcanoidHost : public iArcanoidHost
{
public:
    explicit cGameArcanoidHost(const iGameMenu& menu) : mMenu(menu) {}
    bool IsGameMenuOpen() const override { return mMenu.IsOpen(); }

private:
    const iGameMenu& mMenu;
};

const iArcanoidHost& ArcanoidHost()
{
    static const cGameArcanoidHost host(GameMenuPort());
    return host;
}
} // namespace

void InstallGameHolderCreators(cGame& game)
{
    // The menu and the comics are built behind the loading flag, the rest at
    // once.
    auto window = [](cGameObject* (*create)(const cName&, cGameObject*)) {
        return [create](const cName& name, cGameObject* parent) { return static_cast<cWindow*>(create(name, parent)); };
    };
    game.GetMainMenuHolder().SetCreator(window(&cMainMenu::Create), true);
    game.GetComicsHolder().SetCreator(window(&cComicsWindow::Create), true);
    game.GetPanelHolder().SetCreator(
        [&game](const cName& name, cGameObject* parent) { return CreateGamePanel(name, parent, game.PanelPorts()); },
        false);
    // The first panel is built by the first location's loader.
    game.GetPanelHolder().SetBuildAhead(
        [&game](const cName& name, cGameObject*) { return BuildGamePanelDetached(name, game.PanelPorts()); },
        MakeFunctionCallback<void(cWindow*)>([](cWindow* panel) { ConnectGamePanel(panel); }));
    game.GetDiaryHolder().SetCreator(&cDiary::Create, false);
    game.GetDifficultyHolder().SetCreator(window(&cDifficultyWindow::Create), false);
    // The hidden-object search opens the brick-breaker through this.
    cBrickBreaker::SetCreator([](cGameObject* parent, iBrickBreakerSearch& search) {
        return cArcanoid::Create(parent, search, ArcanoidHost());
    });
}

void LinkMovieCursor()
{
    // A movie hides the cursor; the player brings it back once skipping is allowed.
    cMoviePlayer::SetShowCursorHook([](bool on) {
        if (cCursor* cursor = cCursor::Existing())
            cursor->Show(on);
    });
}

void UnlinkMovieCursor()
{
    cMoviePlayer::SetShowCursorHook(nullptr);
}

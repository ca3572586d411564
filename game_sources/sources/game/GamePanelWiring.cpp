#include "game/GamePanelWiring.h"

#include "books/cBookGameLink.h"
#include "books/cDiary.h"
#include "books/cGuideWindow.h"
#include "bricks/cArcanoid.h"
#include "cCursor.h"
#include "cMoviePlayer.h"
#include "cScriptResource.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "menus/cComicsWindow.h"
#include "menus/cDifficultyWindow.h"
#include "menus/cMainMenu.h"
#include "menus/iGameMenu.h"
#include "panel/cGamePanel.h"
#include "panel/cPanelGameLink.h"
#include "search/cBrickBreaker.h"
#include "search/cPanelSearch.h"
#include "windows/MessageBoxes.h"
#include "windows/cNamedWindow.h"
#include "windows/cWindowHolder.h"

namespace {
void CallSpecialHandler(const std::string& button)
{
    cResourcePtr<cScriptResource> main;
    SetScriptByName(main, "main");
    if (main && main->GetState()) {
        main->GetState()->QueueStringArg(button);
        main->GetState()->Call("onGameSpecial");
    }
}
} // namespace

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
    game.GetPanelHolder().SetCreator(&CreateGamePanel, false);
    // The first panel is built by the first location's loader.
    game.GetPanelHolder().SetBuildAhead(&BuildGamePanelDetached,
                                        MakeFunctionCallback<void(cWindow*)>([](cWindow* panel) { ConnectGamePanel(panel); }));
    game.GetDiaryHolder().SetCreator(&cDiary::Create, false);
    game.GetDifficultyHolder().SetCreator(window(&cDifficultyWindow::Create), false);
    // The hidden-object search opens the brick-breaker through this.
    cBrickBreaker::SetCreator([](cGameObject* parent, iBrickBreakerSearch& search) {
        return cArcanoid::Create(parent, search, ArcanoidHost());
    });
}

void LinkPanelToGame(cGame& game)
{
    cPanelGameLink& link = PanelGameLink();
    link.isInputFree = [&game] { return game.IsInputFree(); };
    link.fireEvent = [&game](const std::string& event) { game.FireEvent(event); };
    link.setPanel = [&game](cGamePanel* panel) { game.SetPanel(panel); };
    link.openDiary = [&game] { game.OpenDiary(); };
    link.isDiaryShown = [&game] { return game.IsDiaryShown(); };
    link.hasGuidePack = [&game] { return game.HasGuidePack(); };
    link.currentLocation = [&game]() -> cGameObject* { return game.GetCurrentLocation(); };
    link.closeMessageBox = [] { CloseCurrentMessageBox(); };
    iGameMenu& menu = GameMenuPort();
    link.gameMenuWindow = [&menu] { return menu.Window(); };
    link.callSpecialHandler = &CallSpecialHandler;
    link.search = &PanelSearchPort();

    cBookGameLink& books = BookGameLink();
    books.currentLocationName = [&game]() -> std::string {
        cGameObject* location = game.GetCurrentLocation();
        return location ? std::string(location->GetName().c_str()) : std::string();
    };
    books.openDiary = [&game] { game.OpenDiary(); };
    // A movie hides the cursor; the player brings it back once skipping is allowed.
    cMoviePlayer::SetShowCursorHook([](bool on) {
        if (cCursor* cursor = cCursor::Existing())
            cursor->Show(on);
    });
    link.guideCreator = &cGuideWindow::Create;
    link.isMoviePlaying = [&game] {
        cWindow* player = game.GetMoviePlayer();
        return player && player->IsOpen();
    };
}

void LinkPanelMenuButton()
{
    cPanelGameLink& link = PanelGameLink();
    iGameMenu& menu = GameMenuPort();
    link.openGameMenu = [&menu] { menu.Open(); };
    link.isGameMenuOpen = [&menu] { return menu.IsOpen(); };
}

void UnlinkPanelFromGame()
{
    PanelGameLink() = cPanelGameLink{};
    BookGameLink() = cBookGameLink{};
    cMoviePlayer::SetShowCursorHook(nullptr);
}

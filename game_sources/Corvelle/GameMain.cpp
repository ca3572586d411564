#include "GameMain.h"

#include <ctime>

#include "ErrorReport.h"
#include "FileFolders.h"
#include "GameCreators.h"
#include "GameGlobals.h"
#include "ObjectTypeNames.h"
#include "Random.h"
#include "VideoStartup.h"
#include "cCursor.h"
#include "cDirectGraphics.h"
#include "cGame.h"
#include "cGameScene.h"
#include "cScriptServer.h"
#include "cSettings.h"
#include "cSnd.h"
#include "cTextManager.h"
#include "cWin32Data.h"
#include "cWin32Input.h"
#include "win32.h"

namespace {
// Where these reports say they come from.
constexpr cReportSite kSiteBuildTime{"game_sources\\Corvelle\\GameMain", 60};
} // namespace

namespace {

std::function<void(std::string_view)>& Observer()
{
    static std::function<void(std::string_view)> observer;
    return observer;
}

void Step(std::string_view name)
{
    if (Observer())
        Observer()(name);
}

// The game's run between the settings and their saving.
void RunGame(cSettings& settings)
{
    cDirectGraphics* graphics = cDirectGraphics::Instance();
    cDisplayMode wanted = cDirectGraphics::ModeFromSettings(settings.GetRequestedMode());
    Step("graphics");
    if (!graphics->Init(wanted, 0, 0, 1024, 768, 0, 0))
        return;
    const plat::GfxPresentParameters& present = graphics->GetPresentParameters();
    if (int32_t(present.backBufferWidth) == 1024 && int32_t(present.backBufferHeight) == 768) {
        graphics->SetWantedTextureFilter(1);
        graphics->SetTextureFilter(1);
    }
    graphics->SetDepthTest(false);
    cWin32Input::Instance()->Init();
    Step("input");

    cTextManager::Instance();
    cGameScene* scene = cGameScene::Instance();
    cScriptServer::Instance();
    VideoStartup();
    Step("services");
    cCursor::Instance()->Show(true);

    scene->GetCreators()[TypeNameInventory()] = &CreateInventoryCell;
    scene->GetCreators()[TypeNameDiaryButton()] = &CreateDiaryButton;
    Step("creators");
    InventoryPageSize = 7;

    cGame game;
    Step("game");
    cCursor::Instance()->SetCursor(cName("cursor"));
    if (game.Run()) {
        Step("loop");
        cWin32Data::Instance()->Run(&game);
    }
    game.Shutdown();
    Step("shutdown");
    if (game.SaveProfileAtExit())
        Step("profile saved");
}

} // namespace

void SetStartupObserver(std::function<void(std::string_view step)> observer)
{
    Observer() = std::move(observer);
}

std::string BuildTimeString()
{
    return std::string(__DATE__) + " " + __TIME__;
}

int32_t WinMain(const char* commandLine)
{
    std::string folder = FindUserDataFolder();
    PlaceLog();
    SetUserDataFolder(AppendBackslash(folder));
    cStartupInfo startup;
    startup.commandLine = commandLine;
    SRand(uint32_t(std::time(nullptr)));
    return GameMain(startup);
}

int32_t GameMain(const cStartupInfo& startup)
{
    StartLog();
    cWin32Data* window = cWin32Data::Instance();
    if (!window->Create(startup, "Kelvash_Morvance", true))
        return 0;
    plat::CatchTerminationSignals();
    Step("window");
    cCursor::Instance()->SetSystemMode(false);
    {
        cSettings settings("velkorine", GetProductId(), false);
        Step("settings");
        cDirectGraphics::BindSettings(settings);
        cCursor::Instance()->HookSettings();
        cSnd::Instance();
        ENGINE_REPORT(REPORT_PLAIN, kSiteBuildTime, "Build time: %s\n", BuildTimeString().c_str());
        Step("build time");
        RunGame(settings);
    }
    Step("settings saved");
    return 0;
}

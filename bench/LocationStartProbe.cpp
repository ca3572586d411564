// The program's start as the entry runs it (PrepareProcess, the session's
// start steps, the main loop paced to 60 frames a second like
// cWin32Data::Run), watched after every frame: once a frame has drawn the
// current main location shown it writes "location <name> <frames>" to
// standard output and ends as the program does. Run by location_start with
// the command line's words as its arguments, in the content folder.
//
// With PROBE_WAIT=menu it waits for the main menu instead and writes
// "menu <frames> <player>" (player "-" when the menu asks for a name) once
// a frame has drawn the menu shown. PROBE_LOGOS=click skips the intro logos
// the one way the program allows, a primary-button press (on every other
// frame while the logo sequence is up, the pointer in the window's corner);
// otherwise they play through.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "GameMain.h"
#include "PlatHeadlessWindow.h"
#include "cGameScene.h"
#include "cGameSession.h"
#include "cWin32Data.h"
#include "game/cGame.h"
#include "location/cGameLocation.h"
#include "menus/cMainMenuBase.h"
#include "menus/cProfileWindow.h"
#include "menus/iMenuGame.h"
#include "state/cProfile.h"
#include "state/cProfileManager.h"
#include "windows/cWindowHolder.h"

namespace {

bool EnvIs(const char* name, const char* value)
{
    const char* v = std::getenv(name);
    return v && std::string(v) == value;
}

std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

// The main menu once it is shown; null before.
cMainMenuBase* ShownMenu(cGame& game)
{
    cWindow* menu = game.GetMainMenuHolder().GetWindow();
    return menu && menu->GetState() == cWindow::kShown && menu->IsVisible() ? dynamic_cast<cMainMenuBase*>(menu)
                                                                             : nullptr;
}

bool LogosUp()
{
    cGameScene* scene = cGameScene::Instance();
    cGameObject* camera = scene->GetCamera() ? scene->GetCamera() : &scene->GetRoot();
    return camera->FindChild(cName("logo_manager")) != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string line = JoinArguments(argc, argv);
    const bool waitForMenu = EnvIs("PROBE_WAIT", "menu");
    const bool clickLogos = EnvIs("PROBE_LOGOS", "click");
    // The backend the program picks headless, kept at hand for the clicks.
    plat::HeadlessWindow* window = nullptr;
    if (clickLogos) {
        auto backend = std::make_unique<plat::HeadlessWindow>();
        window = backend.get();
        cWin32Data::Instance()->SetWindowBackend(std::move(backend));
    }
    PrepareProcess(uint32_t(std::time(nullptr)));
    cStartupInfo startup;
    startup.commandLine = line.c_str();

    cGameSession session;
    if (!session.Start(startup)) {
        session.Shutdown();
        return 0; // "-pack" and the like: no loop follows
    }
    session.BeginFrames();
    if (window)
        window->SetCursorPosition(2, 2);
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::nanoseconds(1000000000 / 60);
    auto last = Clock::now();
    auto frameStart = Clock::time_point{};
    int frames = 0;
    bool reported = false;
    bool pressed = false;
    for (;;) {
        if (frameStart != Clock::time_point{})
            std::this_thread::sleep_until(frameStart + period);
        frameStart = Clock::now();
        const float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        if (window) {
            pressed = !pressed && LogosUp();
            window->SetButton(0, pressed);
        }
        if (!session.Frame(dt))
            break;
        ++frames;
        cGame* game = session.GetGame();
        if (!game)
            break;
        if (waitForMenu) {
            if (cMainMenuBase* menu = ShownMenu(*game)) {
                const cProfile* player = cProfileManager::Instance()->GetCurrent();
                const bool asking = !player || MenuGame().IsMessageBoxOpen() ||
                                    (menu->GetProfileWindow() && menu->GetProfileWindow()->IsOpen());
                std::printf("menu %d %s\n", frames, asking ? "-" : Narrow(player->GetPlayerName()).c_str());
                std::fflush(stdout);
                reported = true;
                break;
            }
        } else {
            cGameLocation* location = game->GetCurrentLocation();
            if (location && game->IsCurrentLocationShown() && location->IsVisible() && !game->IsLoadingScreenOpen()) {
                std::printf("location %s %d\n", location->GetName().GetString().c_str(), frames);
                std::fflush(stdout);
                reported = true;
                break;
            }
        }
        if (frames > 60 * 30)
            break;
    }
    session.Shutdown();
    return reported ? 0 : 1;
}

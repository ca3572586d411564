#pragma once
#include "menus/cMenuServices.h"

class cGame;

// The menus' services while a game runs: the flow requests go to the game.
// Puts itself in on construction and the previous services back on
// destruction.
class cGameMenuServices : public cMenuServices
{
public:
    explicit cGameMenuServices(cGame& game);
    ~cGameMenuServices() override;
    cGameMenuServices(const cGameMenuServices&) = delete;
    cGameMenuServices& operator=(const cGameMenuServices&) = delete;

    void StartGame(cWindow* menu) override;
    void ToMainMenu() override;
    void FireGameEvent(const std::string& event) override;
    void HidePanel() override;
    void RunMinigame(const std::string& type) override;
    void CallMainScript(const std::string& function) override;

private:
    cGame& mGame;
    cMenuServices* mPrevious;
};

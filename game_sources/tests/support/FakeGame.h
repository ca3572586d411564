#pragma once
// The game as a test stands in for it: the events it is sent, the location
// and whether the player may act as the test sets them, and the panel's side
// (the search it hands in, the menu, diary and special-handler calls).
#include <string>
#include <vector>

#include "panel/iPanelGame.h"
#include "state/iGamePlay.h"

struct FakeGamePlay : iGamePlay
{
    std::vector<std::string> events;
    cGameObject* location = nullptr;
    bool free = true;

    FakeGamePlay() { GamePlaySlot().Set(this); }
    ~FakeGamePlay() override { GamePlaySlot().Unset(this); }
    FakeGamePlay(const FakeGamePlay&) = delete;
    FakeGamePlay& operator=(const FakeGamePlay&) = delete;

    cGameObject* CurrentLocation() const override { return location; }
    void FireEvent(const std::string& event) override { events.push_back(event); }
    bool IsInputFree() const override { return free; }
};

// Writes down "menu" and "special:<button>".
struct FakePanelGame : cNoGamePanel
{
    std::vector<std::string> calls;
    iPanelSearch* search = nullptr;
    bool diaryShown = false;
    bool boxOpen = false;

    FakePanelGame() { PanelGameSlot().Set(this); }
    ~FakePanelGame() override { PanelGameSlot().Unset(this); }
    FakePanelGame(const FakePanelGame&) = delete;
    FakePanelGame& operator=(const FakePanelGame&) = delete;

    void OpenGameMenu() override { calls.push_back("menu"); }
    bool IsDiaryShown() const override { return diaryShown; }
    bool IsMessageBoxOpen() const override { return boxOpen; }
    void CallSpecialHandler(const std::string& button) override { calls.push_back("special:" + button); }
    iPanelSearch* Search() const override { return search; }
};

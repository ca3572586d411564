#pragma once
// Menus driven through the scene rig: window scenes written as resource
// folders, the message boxes and the game's flow answered by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game_scene/tests/WidgetRig.h"
#include "StringUtils.h"
#include "TempFolder.h"
#include "cTextManager.h"
#include "menus/iMenuGame.h"
#include "state/cPlayerState.h"
#include "state/cProfileManager.h"
#include "state/iGamePlay.h"
#include "win32.h"

// Records every box and flow request; a box stays open until the test
// answers it, and a request while one is open is dropped, as the game's
// boxes do.
struct FakeMenuServices : iMenuGame, iGamePlay
{
    struct Box
    {
        std::string kind; // "ok", "yn", "text"
        std::u16string title, message, initial;
        Answer first, second; // ok / yes / accept, then no / close
    };
    std::vector<Box> boxes;
    bool open = false;
    std::u16string entered;
    std::vector<std::string> flow;
    // Minigame types RunMinigame answers as having nothing to create.
    std::vector<std::string> missingMinigames;

    FakeMenuServices()
    {
        MenuGameSlot().Set(this);
        GamePlaySlot().Set(this);
    }
    ~FakeMenuServices() override
    {
        GamePlaySlot().Unset(this);
        MenuGameSlot().Unset(this);
    }

    void ShowOkBox(const std::u16string& t, const std::u16string& m, const Answer& onOk) override
    {
        if (!open)
            Push({"ok", t, m, {}, onOk, {}});
    }
    void ShowYesNoBox(const std::u16string& t, const std::u16string& m, const Answer& y, const Answer& n) override
    {
        if (!open)
            Push({"yn", t, m, {}, y, n});
    }
    void ShowTextInputBox(const std::u16string& t, const std::u16string& m, const std::u16string& i, const Answer& a,
                          const Answer& c) override
    {
        if (!open)
            Push({"text", t, m, i, a, c});
    }
    std::u16string GetTextInputBoxText() override { return entered; }
    void CloseCurrentMessageBox() override
    {
        if (open)
            flow.push_back("close_box");
        open = false;
    }
    bool IsMessageBoxOpen() override { return open; }
    void StartGame(cWindow*) override { flow.push_back("start_game"); }
    void ToMainMenu() override { flow.push_back("to_main_menu"); }
    void FireEvent(const std::string& e) override { flow.push_back("event:" + e); }
    cGameObject* CurrentLocation() const override { return nullptr; }
    bool IsInputFree() const override { return true; }
    void HidePanel() override { flow.push_back("hide_panel"); }
    bool RunMinigame(const std::string& type) override
    {
        flow.push_back("minigame:" + type);
        return std::find(missingMinigames.begin(), missingMinigames.end(), type) == missingMinigames.end();
    }
    void CallMainScript(const std::string& function) override { flow.push_back("script:" + function); }
    // Whether the save before leaving fails.
    bool saveFails = false;
    bool SaveBeforeLeaving() override
    {
        flow.push_back(saveFails ? "save_failed" : "saved");
        return !saveFails;
    }
    void Quit(const char*) override { flow.push_back("quit"); }

    void Push(Box box)
    {
        boxes.push_back(std::move(box));
        open = true;
    }
    const Box& Last() const { return boxes.back(); }
    // The title of the last box, "<kind>:<title>".
    std::string LastBox() const { return boxes.empty() ? "" : boxes.back().kind + ":" + Utf16ToUtf8(boxes.back().title); }
    // Answers the open box with its first or second callback.
    void Answer1()
    {
        ASSERT_TRUE(open);
        open = false;
        Answer a = boxes.back().first;
        if (a)
            a->Invoke();
    }
    void Answer2()
    {
        ASSERT_TRUE(open);
        open = false;
        Answer a = boxes.back().second;
        if (a)
            a->Invoke();
    }
    void Accept(const std::u16string& text)
    {
        entered = TrimWhitespace(text);
        Answer1();
    }
    std::string TakeFlow()
    {
        std::string out;
        for (const std::string& s : flow)
            out += (out.empty() ? "" : " ") + s;
        flow.clear();
        return out;
    }
};

// A profiles folder of its own under a temporary user folder.
struct MenuProfiles
{
    TempFolder user;
    explicit MenuProfiles()
    {
        std::string folder = user.Path();
        std::replace(folder.begin(), folder.end(), '/', '\\');
        SetUserDataFolder(folder);
        std::filesystem::create_directories(user.Path() + "/velkorine/Ostrid_Morvance");
        Restart();
    }
    ~MenuProfiles()
    {
        delete cProfileManager::Existing();
        SetUserDataFolder("");
    }
    cProfileManager& Restart()
    {
        delete cProfileManager::Existing();
        cProfileManager* m = cProfileManager::Instance();
        m->SetCheatMode(false);
        m->Init("velkorine", "Ostrid_Morvance", [] { return new cPlayerState; }, nullptr, 1);
        return *m;
    }
    static cProfileManager& M() { return *cProfileManager::Instance(); }
    static std::u16string CurrentName()
    {
        cProfile* p = M().GetCurrent();
        return p ? p->GetPlayerName() : u"";
    }
    static std::string Names()
    {
        std::string out;
        for (const auto& entry : M().GetProfiles())
            out += (out.empty() ? "" : ",") + Utf16ToUtf8(entry.first);
        return out;
    }
};

// Window scenes: objects placed on a 256 x 192 screen, each marked with
// its own name.
struct MenuScene
{
    SceneDescFixture f;
    explicit MenuScene(const std::string& name)
    {
        f.sceneName = name;
        f.AddSolidTexture("mn_white", 0xFFFFFFFF);
        GSceneFixture& g = f.GScene("mn_models");
        SceneDescFixture::AddQuadModel(g, "quad", 0, 0, 32, 16, "mn_white");
        SceneDescFixture::AddQuadModel(g, "track", 0, 0, 120, 20, "mn_white");
        SceneDescFixture::AddQuadModel(g, "knob", 0, 0, 20, 20, "mn_white");
        SceneDescFixture::AddQuadModel(g, "screen", 0, 0, 256, 192, "mn_white");
    }
    SceneFixtureNode& Add(SceneFixtureNode& parent, const std::string& type, const std::string& name, float x = 0,
                          float y = 0, const std::string& model = "quad")
    {
        SceneFixtureNode& n = SceneDescFixture::Object(parent, type, name);
        n.marker = name;
        if (!model.empty())
            SceneDescFixture::Set(n, "model", "mn_models", model);
        SceneDescFixture::Place(n, x, y);
        return n;
    }
    SceneFixtureNode& Add(const std::string& type, const std::string& name, float x = 0, float y = 0,
                          const std::string& model = "quad")
    {
        return Add(f.root, type, name, x, y, model);
    }
    // A slider with 100 units of travel: its knob is at its left end.
    SceneFixtureNode& Slider(const std::string& name, float x, float y)
    {
        SceneFixtureNode& s = Add("slider", name, x, y, "track");
        SceneFixtureNode& knob = SceneDescFixture::Object(s, "geometry", name + "_knob");
        SceneDescFixture::Set(knob, "model", "mn_models", "knob");
        SceneDescFixture::Set(knob, "object", "button");
        return f.root.children.back();
    }
};

// Text tables for the menus' keys: every key reads as its own name.
inline void LoadMenuTexts(const std::vector<std::string>& keys)
{
    std::vector<cTextRecord> records;
    for (const std::string& key : keys)
        records.push_back(cTextRecord{cName("default"), cName("default"), cName(key), Utf8ToWide(key)});
    cTextManager::Instance()->Load(records);
}

inline cGameObject* Child(cGameObject* root, const std::string& marker)
{
    cGameObject* found = root->FindByMarker(cName(marker));
    EXPECT_NE(found, nullptr) << marker;
    return found;
}

// A click as the button reports it (the button is the argument).
inline void Click(cGameObject* root, const std::string& marker)
{
    if (cGameObject* button = Child(root, marker))
        button->FireEvent(cName("on_click"));
}

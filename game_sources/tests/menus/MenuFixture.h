/*
 * Builds a main-menu test setup from small scenes over its own profiles folder. MountMenuScenes
 * mounts three folders into the rig: the main menu with its buttons, welcome text and menu sound;
 * a profile window whose list holds three slots; and an options window with two sliders, four
 * check buttons and ok/cancel. MenuTest's SetUp loads the menu texts and a default player name,
 * resets the first-show state and mounts the scenes. Open then creates the menu, watches the
 * profile window's create and select events, shows it and idles twice. Slots and Welcome read what
 * is on screen and dereference menu and window, so they need Open to have run first.
 */
#pragma once
// The main menu with its options and profile windows, built from small
// scenes, over a profiles folder of its own.
#include "support/MenuTestUtil.h"
#include "cButtonMenu.h"
#include "cTextMaterial.h"
#include "menus/cMainMenu.h"
#include "menus/cProfileWindow.h"
#include "windows/MenuUtil.h"

inline const std::vector<std::string> kMenuKeys = {
    "create_profile_title", "create_profile_message", "profile_eos_title", "profile_eos_message",
    "empty_name_title", "empty_name_message", "already_exists_title", "already_exists_message",
    "delete_title", "delete_message1", "delete_message2", "rename_title", "rename_message",
    "profile_corrupted_title", "profile_corrupted_message", "profile1", "profile2", "exit_title", "exit_message",
    "card_disabled", "saving_off_title", "saving_off_message", "save_failed_title", "save_failed_leave_message"};

// The three windows of the main menu. The profile list has three slots.
inline void MountMenuScenes(WidgetRig& rig)
{
    MenuScene menu("main_menu");
    for (const char* button : {"start", "option", "exit", "profile", "credits"})
        menu.Add("button", button);
    menu.Add("text", "welcome", 0, 0, "");
    WidgetRig::AddSound(menu.f, "track00menu");
    rig.MountFolder(menu.f, "main_menu");

    MenuScene profiles("window_profile");
    SceneFixtureNode& list = profiles.Add("geometry", "profile", 0, 0, "");
    for (int i = 0; i < 3; ++i) {
        // Each slot sits 20 units below the previous one (0, 20, 40), and each gets a selection
        // geometry as a child.
        SceneFixtureNode& slot = profiles.Add(list, "button_menu", "user_text_" + std::to_string(i), 0, 20.0f * i);
        profiles.Add(slot, "geometry", "selection", 0, 0);
    }
    for (const char* button : {"ok", "create", "delete", "edit"})
        profiles.Add("button", button);
    rig.MountFolder(profiles.f, "window_profile");

    MenuScene options("window_options");
    options.Slider("sound", 20, 40);
    options.Slider("music", 20, 80);
    for (const char* check : {"fullscreen", "widescreen", "cursor", "low_quality"})
        options.Add("button_check", check);
    for (const char* button : {"ok", "cancel"})
        options.Add("button", button);
    WidgetRig::AddSound(options.f, "button");
    rig.MountFolder(options.f, "window_options");
}

struct MenuTest : ::testing::Test
{
    FakeMenuServices services;
    MenuProfiles profiles;
    WidgetRig rig;
    cMainMenu* menu = nullptr;
    cProfileWindow* window = nullptr;

    void SetUp() override
    {
        LoadMenuTexts(kMenuKeys);
        cTextManager::Instance()->Load({{cName("default"), cName("default"), cName("default_player"), u"Kite"}});
        cMainMenuBase::ResetFirstShow();
        MountMenuScenes(rig);
    }
    // Cheat mode is switched off after each test, so a test that turns it on does not carry it
    // into the next test.
    void TearDown() override { cProfileManager::Instance()->SetCheatMode(false); }
    void Open()
    {
        menu = new cMainMenu(cName("main_menu"), cGameScene::Instance()->GetCamera());
        window = menu->GetProfileWindow();
        rig.Watch(window, {"on_create_new", "on_select"});
        menu->Show();
        rig.Idle();
        rig.Idle();
    }
    // "name*" for the marked slot, "-" for a disabled one.
    std::string Slots() const
    {
        std::string out;
        for (cGameObject* slot : window->GetSlots()) {
            auto* button = static_cast<cButtonMenu*>(slot);
            const std::string text = Utf16ToUtf8(static_cast<cTextMaterial*>(button->GetDrawable())->GetText());
            out += out.empty() ? "" : ",";
            // For example, if the first slot shows "Kite" and is marked and the other two are
            // disabled, the result is "Kite*,-,-".
            out += slot->IsEnabled() ? text + (button->IsMenuSelected() ? "*" : "") : "-";
            // While reading, each slot's id text must equal its drawn text; a mismatch is reported
            // but the string is still built.
            EXPECT_EQ(MenuUtil::GetText(slot, cName("id")), text);
        }
        return out;
    }
    std::string Welcome() const
    {
        cGameObject* welcome = menu->FindByMarkerName("welcome");
        return Utf16ToUtf8(static_cast<cTextMaterial*>(welcome->GetDrawable())->GetText());
    }
};


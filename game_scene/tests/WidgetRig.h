#pragma once
// Widgets driven the way a player drives them: a scripted headless window
// feeds the input devices, each step runs one input poll, the scene's input
// pass and one frame. A headless sound system records what is played.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlatAudio.h"
#include "PlatHeadlessWindow.h"
#include "SceneDrawRig.h"
#include "SoundFixtures.h"
#include "cSnd.h"
#include "cWin32Input.h"

struct WidgetRig : SceneDrawRig
{
    plat::HeadlessWindow* window;
    cWin32Input& input;
    std::unique_ptr<cSnd> snd;
    std::vector<std::string> log;
    size_t soundsSeen = 0;
    int32_t mouseX = 0, mouseY = 0;
    bool mouseDown = false;
    // Run after each input poll, before the input pass (the game's frame
    // does its own work there).
    std::function<void()> beforeInput;

    explicit WidgetRig(uint32_t w = 256, uint32_t h = 192)
        : SceneDrawRig(w, h), window(InputWindow()), input(*cWin32Input::Instance())
    {
        EXPECT_TRUE(input.Init(window));
        snd = std::make_unique<cSnd>(std::make_unique<plat::HeadlessAudioDevice>(false));
        // Start from rest: no button held, no key down.
        Step([](plat::HeadlessWindow& hw) {
            hw.SetButton(0, false);
        });
    }
    ~WidgetRig()
    {
        // Voices hold their sounds: they go before the folders are unmounted.
        snd->GetSoundGroup().Clear();
        Clear();
        snd.reset();
    }

    static plat::HeadlessWindow* InputWindow() { return TestInputWindow(); }

    // A short sound "<name>.wav" in the fixture.
    static void AddSound(SceneDescFixture& f, const std::string& name)
    {
        f.files.push_back({name, "wav", "sound", WriteWavFixture(1, 22050, 16, PcmRamp(2205, 1, 16))});
    }

    // One poll, the input pass and a frame of dt seconds.
    void Step(const std::function<void(plat::HeadlessWindow&)>& step, float dt = 1.0f / 60)
    {
        window->ScriptPoll(step);
        input.Update(dt);
        if (beforeInput)
            beforeInput();
        cGameScene::Instance()->ProcessInput();
        Frame(dt);
        RecordSounds();
    }
    // The pointer at world (x, y) of the screen camera (rows count down).
    void Mouse(int32_t x, int32_t y, bool down, float dt = 1.0f / 60)
    {
        mouseX = x;
        mouseY = y;
        mouseDown = down;
        const int32_t row = int32_t(height) - y;
        Step(
            [&](plat::HeadlessWindow& w) {
                w.SetCursorPosition(x, row);
                w.SetButton(0, down);
            },
            dt);
    }
    void Idle(float dt = 1.0f / 60) { Mouse(mouseX, mouseY, mouseDown, dt); }
    void Key(uint8_t key, bool down, const std::u16string& text = {}, float dt = 1.0f / 60)
    {
        Step([&](plat::HeadlessWindow& w) { w.SetKey(key, down, text); }, dt);
    }

    // Every new voice of the effects group, as "snd:<name>".
    void RecordSounds()
    {
        const auto& voices = snd->GetSoundGroup().GetVoices();
        size_t index = 0;
        for (const auto& voice : voices) {
            if (index++ < soundsSeen)
                continue;
            cSndResource* r = voice->GetResource();
            log.push_back("snd:" + (r ? r->GetName().GetString() : std::string("?")));
        }
        soundsSeen = voices.size();
    }
    // Appends "<object>:<event>" to the log whenever the event fires.
    void Watch(cGameObject* object, const std::vector<std::string>& events)
    {
        for (const std::string& e : events)
            object->SetEventHandler(cName(e), MakeFunctionCallback<void(cGameObject*)>([this, e](cGameObject* o) {
                                        log.push_back(o->GetName().GetString() + ":" + e);
                                    }));
    }
    std::string TakeLog()
    {
        std::string out;
        for (const std::string& s : log)
            out += (out.empty() ? "" : " ") + s;
        log.clear();
        return out;
    }
};

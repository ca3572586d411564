#pragma once
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ScopedCurrentFolder.h"
#include "TempFolder.h"
#include "PlatHeadlessWindow.h"
#include "cGameApplication.h"
#include "cWin32Data.h"

// A game application whose game-side hooks are recorded.
class cRecordingApplication : public cGameApplication
{
public:
    std::vector<std::string> calls;
    std::vector<std::string> startWords;
    std::u16string title, message;
    bool answerYes = true;

    bool Update(float) override { return true; }
    void IdleUpdate(float) override {}
    void Render() override {}
    bool Start(const std::vector<std::string>& words) override
    {
        calls.push_back("start");
        startWords = words;
        return cGameApplication::Start(words);
    }

protected:
    void CreateMessageBoxes() override { calls.push_back("message boxes"); }
    void ShowYesNoBox(const std::u16string& t, const std::u16string& m, const Answer& onYes,
                      const Answer& onNo) override
    {
        calls.push_back("yes/no");
        title = t;
        message = m;
        const Answer& answer = answerYes ? onYes : onNo;
        if (answer)
            answer->Invoke();
    }
};

// The application window on a headless backend, made with a command line;
// the log and the current folder are a fresh temporary folder.
struct AppWindow
{
    LogCapture log;
    TempFolder dir;
    ScopedCurrentFolder cwd{dir.Path()};
    plat::HeadlessWindow* window = nullptr;
    std::string commandLine;

    explicit AppWindow(std::string line = "") : commandLine(std::move(line))
    {
        sCurrent = this;
        cWin32Data* data = cWin32Data::Instance();
        // One window per process: later cases of a program reuse it.
        window = static_cast<plat::HeadlessWindow*>(data->GetWindow());
        if (!window) {
            auto w = std::make_unique<plat::HeadlessWindow>();
            window = w.get();
            data->SetWindowBackend(std::move(w));
        }
        cStartupInfo startup;
        startup.commandLine = commandLine.c_str();
        EXPECT_TRUE(data->Create(startup, "AppTestWindow", false));
    }
    ~AppWindow() { sCurrent = nullptr; }
    static inline AppWindow* sCurrent = nullptr;
};

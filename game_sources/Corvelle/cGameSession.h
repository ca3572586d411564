#pragma once
#include <cstdint>
#include <memory>

#include "cStartupInfo.h"

class cGame;
class cSettings;

// The program's run cut into the steps the entry takes: the start-up (the
// engine services in their fixed order, the game object, its start step),
// the main loop or single frames of it, and the shutdown. GameMain runs
// them with the paced main loop; the play harness runs the same steps with
// frames of its own.
class cGameSession
{
public:
    cGameSession();
    // Shuts down when that has not been done.
    ~cGameSession();
    cGameSession(const cGameSession&) = delete;
    cGameSession& operator=(const cGameSession&) = delete;

    // Everything up to and including the game's start step. False when no
    // main loop is to follow: another copy runs, the window or the device
    // could not be made, or the start step ended the run ("-pack").
    // Shutdown is due either way.
    bool Start(const cStartupInfo& startup);
    // The paced main loop until the window closes or the game quits.
    void RunMainLoop();
    // Instead of RunMainLoop: the loop begins, and Frame runs one frame of
    // it at a time, with the frame time given.
    void BeginFrames();
    // The waiting window events, then one frame (the idle one while the
    // window is inactive). False once the game has asked to quit.
    bool Frame(float frameTime);
    // The game's shutdown, the profile saved at exit (never the cheat
    // profile), the game object, then the settings (writing "config.xml").
    // Runs once; later calls do nothing.
    void Shutdown();

    // What the program ends with: 0, kExitNoDisplay when the display named
    // could not be used or went away during the run (the game was saved
    // then, as on a close), kExitNoDevice when the graphics device could
    // not be made (the reports say why), kExitNoContent when the content
    // was not found, kExitUnknownName when an author option named
    // something the content lacks (nothing was played or saved),
    // kExitNotSaved (whatever else happened) when the exit save of the
    // profile, the profile list or "config.xml" could not be written.
    int32_t ExitStatus() const;
    static constexpr int32_t kExitNoDisplay = 1;
    static constexpr int32_t kExitNoDevice = 1;
    static constexpr int32_t kExitNoContent = 1;
    static constexpr int32_t kExitUnknownName = 2;
    static constexpr int32_t kExitNotSaved = 3;
    // WinMain's, before a session exists: the user folder cannot be used.
    static constexpr int32_t kExitNoUserFolder = 1;

    // Null before the game object is built and after the shutdown.
    cGame* GetGame() const { return mGame.get(); }

private:
    bool RunGame();

    std::unique_ptr<cSettings> mSettings;
    std::unique_ptr<cGame> mGame;
    bool mFramesBegun = false;
    bool mShutDown = false;
    bool mNoContent = false;
    bool mOptionRefused = false;
    bool mNoDevice = false;
    bool mExitSaveFailed = false;
};

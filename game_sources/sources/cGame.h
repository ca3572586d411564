#pragma once
#include "cGameApplication.h"

class cDirectGraphics;
class cGameObject;

// The game object the main loop drives. For now it sets up the profiles and
// runs the scene, the input, the sound and the cursor over the start scene;
// the game's own parts (scripts, windows, panel, locations) join it later.
class cGame : public cGameApplication
{
public:
    cGame();
    ~cGame() override;

    bool Update(float frameTime) override;
    void IdleUpdate(float frameTime) override;
    void Render() override;
    // Shows the start scene ("start") under the scene's camera.
    bool Start(const std::vector<std::string>& words) override;
    // After the main loop: leaves what the game shows.
    void Shutdown();
    // Saves the current profile unless it is the cheat profile; false when
    // nothing was saved (no profile, the cheat profile, or a failed write).
    bool SaveProfileAtExit();

    cGameObject* GetStartScene() const { return mStartScene; }

protected:
    void CreateMessageBoxes() override;
    void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const Answer& onYes,
                      const Answer& onNo) override;

private:
    void SaveFrameShot(cDirectGraphics& graphics);

    cGameObject* mStartScene = nullptr;
    bool mFrameShotDone = false;
};

#pragma once
#include <string>

#include "windows/cModalWindow.h"

class cEditBox;
class cOptionsWindow;
class cProfileWindow;

// The engine's main menu: owns the options and profile windows, shows the
// welcome line with the current player's name, asks for a first profile
// when there is none, reports damaged profiles, confirms leaving, and takes
// a hidden cheat entry (F10 opens an edit box; typing the cheat sequence
// anywhere in it switches cheat mode on).
class cMainMenuBase : public cModalWindow
{
public:
    cMainMenuBase(const cName& name, cGameObject* parent);
    ~cMainMenuBase() override;

    bool HandleInput() override;
    void Update(float dt) override;
    void SetState(int32_t state) override;
    void Show() override;
    void Hide() override;

    virtual void OnStart();
    virtual void OnOptions();
    virtual void OnExit();
    virtual void OnProfile();
    virtual void OnProfileCreated();
    virtual void OnProfileSelected();
    virtual void OnCheatText();

    void SetWindowSound(const std::string& name);
    void CheckProfile();

    cOptionsWindow* GetOptionsWindow() const { return mOptions; }
    cProfileWindow* GetProfileWindow() const { return mProfiles; }
    cEditBox* GetCheatBox() const { return mCheatBox; }

    // The first full show of a run checks the sound device once.
    static void ResetFirstShow();

protected:
    std::string mCheatSequence;

private:
    cGameObject* mWelcome = nullptr;
    cOptionsWindow* mOptions = nullptr;
    cProfileWindow* mProfiles = nullptr;
    cEditBox* mCheatBox = nullptr;
    std::u16string mShownName;
    std::string mWindowSound;
};

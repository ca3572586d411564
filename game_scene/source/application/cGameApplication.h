#pragma once
#include <string>
#include <vector>

#include "cApplication.h"
#include "cCallback.h"
#include "cName.h"

class cXmlNode;

// The engine's side of the game: mounts the resource containers, applies
// the "config" resource (fonts, cursors, text tables, window title) and runs
// the start step with its "-pack" mode. The game object derives from it.
class cGameApplication : public cApplication
{
public:
    using Answer = cSharedPtr<cCallback<void()>>;

    // Mounts "game_pack", the extra packs, the language pack, "audio_pack"
    // and "splash" (in that order, from the current folder), then applies
    // "config".
    cGameApplication();
    ~cGameApplication() override;

    bool IsDeviceReady() override;
    // The game's start with the command line's words; the base returns true.
    virtual bool Start(const std::vector<std::string>& words);

    // The start step: "-pack" writes the packs into "packed" and returns
    // false (no main loop); otherwise the message boxes are made and the
    // game's Start runs.
    bool Run();
    // Asks "exit_title" / "exit_message"; yes ends the main loop.
    void ConfirmQuit();

    // Applies a configuration document's root: "fonts", "cursors", "texts"
    // and "title" sections, in document order.
    static void ApplyConfig(const cXmlNode& root);

protected:
    // The game's message boxes (made from its scene resources).
    virtual void CreateMessageBoxes() = 0;
    // Shows the yes/no box; without one the answer is yes at once.
    virtual void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const Answer& onYes,
                              const Answer& onNo) = 0;

private:
    void OnQuitConfirmed();
};

// base + "." + language when a folder or file of that name is in the current
// folder, else base. The language is the setting "lang", else the system's.
std::string FindLanguagePack(const std::string& base);
// Writes every folder of the current folder whose name starts with `base`
// as the pack "packed\<name>".
void BuildPacks(const std::string& base);

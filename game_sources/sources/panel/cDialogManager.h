#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cName.h"
#include "cSndResource.h"
#include "windows/cWindow.h"

class cPlayerState;
class iGamePlay;

// Plays the dialogues the scripts queue: each phrase is a speech window of
// one speaker (the scene "dialog_window_<speaker>") with a text, a pose and
// an optional voice, advanced by a click. The queue lives in the player
// state, so a dialogue queued or showing when the game is saved plays again
// after loading; an entry leaves it when its last phrase is dismissed.
class cDialogManager
{
public:
    struct Phrase
    {
        cName window;
        cName pose;
        std::string text;
        std::string sound;
    };
    using Dialogues = std::map<std::string, std::map<std::string, std::vector<Phrase>>>;

    // Reads the XML resource "dialogues". The end of a dialogue is told to
    // `play`, handed in by the game; without, to the one set process-wide.
    cDialogManager();
    explicit cDialogManager(iGamePlay& play);
    ~cDialogManager();
    cDialogManager(const cDialogManager&) = delete;
    cDialogManager& operator=(const cDialogManager&) = delete;

    // The manager of the running game; null while there is none.
    static cDialogManager* Current();
    // Appends (group, name) to the queue unless it is queued already.
    static void Queue(cPlayerState& state, const std::string& group, const std::string& name);

    bool HasDialogue(const std::string& group, const std::string& name);
    // The remark on an item used where it does nothing: the line of group
    // "wrong_click" keyed "<item>_<object>" when there is one, else one of
    // the generic "wrong_0", "wrong_1", ... at random. Queued in the state.
    void QueueWrongItemRemark(cPlayerState& state, const std::string& item, const std::string& object);
    // How many generic remarks there are (counted once per run).
    int32_t GenericRemarkCount();
    // A click that went down in this poll advances the shown dialogue.
    void OnClick();
    void Step(float dt);
    // Ends the shown dialogue at once without events; the queue is kept.
    void Stop();
    // The shown dialogue holds the player up: its windows are open and it is
    // locked, or more than one phrase is left.
    bool IsBlocking() const;

    // A speech window going away by other hands leaves the open windows.
    void Forget(cWindow* window);

    const Dialogues& GetDialogues() const { return mDialogues; }
    const std::map<cName, cWindow*>& GetOpenWindows() const { return mOpen; }
    const std::vector<Phrase>& GetRemaining() const { return mRemaining; }
    bool IsLocked() const { return mLocked; }
    bool IsAdvancePending() const { return mAdvance; }

    // Splits a phrase name: "Girl.Smile" -> window dialog_window_girl, pose smile.
    static void ParseSpeaker(const std::string& name, cName& window, cName& pose);

private:
    void Advance();
    void CloseWindows();
    void StartNext();
    void EndDialogue();
    void UpdatePanel();

    iGamePlay* mPlay = nullptr;
    Dialogues mDialogues;
    cSndResourcePtr mSound;
    std::vector<Phrase> mRemaining;
    std::map<cName, cWindow*> mOpen;
    bool mAdvance = false;
    bool mLastShown = false;
    bool mLocked = false;
    bool mPanelWanted = true;
    bool mPanelPending = false;
    int32_t mGenericRemarks = 0;
};

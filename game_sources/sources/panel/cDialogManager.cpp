/*
 * Loads every dialogue from the XML resource "dialogues" into a group, name and phrases map, and
 * plays the player state's queue one entry at a time. Step drives it: StartNext opens one speech
 * window per speaker of the front entry that has phrases, Advance shows those phrases, the first
 * without a click and each further one on a click, the last click plays "dialog_stop", and
 * CloseWindows waits out each "move_out" before EndDialogue fires "on_dialog_end" and brings the
 * panel back. Windows and manager are linked both ways, since a cDialogWindow's destructor calls
 * Forget on the current manager.
 */
#include "panel/cDialogManager.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "Random.h"
#include "cGameScene.h"
#include "cSnd.h"
#include "cWin32Input.h"
#include "cXmlResource.h"
#include "panel/cGamePanel.h"
#include "state/GameReportSites.h"
#include "state/cPlayerState.h"
#include "state/iGamePlay.h"

namespace {
// Set by each manager as it is built and cleared only by the manager it still names, so destroying
// an older manager does not unset a newer one.
cDialogManager*& CurrentManager()
{
    static cDialogManager* manager = nullptr;
    return manager;
}

const cName& MoveIn()
{
    static const cName name("move_in");
    return name;
}
const cName& MoveOut()
{
    static const cName name("move_out");
    return name;
}
const cName& DialogStart()
{
    static const cName name("dialog_start");
    return name;
}
const cName& DialogStop()
{
    static const cName name("dialog_stop");
    return name;
}

std::string Attribute(const cXmlNode& node, const char* name)
{
    const cXmlNode* attribute = node.FindAttribute(cName(name));
    return attribute ? attribute->GetText() : std::string();
}

// A speaker's window: deletes itself when closed and tells the manager when
// it goes.
class cDialogWindow : public cWindow
{
public:
    cDialogWindow(const cName& name, cGameObject* parent) : cWindow(name, parent) { SetDeleteWhenClosed(true); }
    ~cDialogWindow() override
    {
        if (cDialogManager* manager = cDialogManager::Current())
            manager->Forget(this);
    }
};
} // namespace

cDialogManager* cDialogManager::Current()
{
    return CurrentManager();
}

void cDialogManager::ParseSpeaker(const std::string& name, cName& window, cName& pose)
{
    // The prefix is added before lowercasing and splitting; it holds no dot, so the first dot
    // found is the speaker's own: "Boy" gives dialog_window_boy with pose "default", "A.b.c" gives
    // dialog_window_a with pose "b.c".
    std::string full = "dialog_window_" + name;
    std::transform(full.begin(), full.end(), full.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const size_t dot = full.find('.');
    window = cName(full.substr(0, dot));
    pose = cName(dot == std::string::npos ? std::string("default") : full.substr(dot + 1));
}

cDialogManager::cDialogManager(iGamePlay& play) : cDialogManager()
{
    mPlay = &play;
}

cDialogManager::cDialogManager()
{
    // Registered before loading, so the manager is current even when the resource is missing and
    // the constructor returns early.
    CurrentManager() = this;
    cResourcePtr<cXmlResource> file;
    static const cName dialogues("dialogues");
    SetXmlResource(file, dialogues);
    const cXmlDocument* document = file ? file->GetDocument() : nullptr;
    if (!document)
        return;
    if (!document->GetLastError().empty())
        ENGINE_REPORT(REPORT_ERROR, kSiteDialoguesDamaged, "Dialogues not readable: %s\n",
                      document->GetLastError().c_str());
    // Three levels: groups, their dialogues, their phrases. operator[] merges groups of the same
    // name, and phrases of a repeated dialogue name are appended to the same list.
    for (const cXmlNode* group = document->GetRoot().GetFirstChild(); group; group = group->GetNext()) {
        auto& byName = mDialogues[Attribute(*group, "name")];
        for (const cXmlNode* dialogue = group->GetFirstChild(); dialogue; dialogue = dialogue->GetNext()) {
            auto& phrases = byName[Attribute(*dialogue, "name")];
            for (const cXmlNode* node = dialogue->GetFirstChild(); node; node = node->GetNext()) {
                Phrase phrase;
                ParseSpeaker(Attribute(*node, "name"), phrase.window, phrase.pose);
                phrase.text = Attribute(*node, "text");
                phrase.sound = Attribute(*node, "sound");
                phrases.push_back(std::move(phrase));
            }
        }
    }
}

cDialogManager::~cDialogManager()
{
    if (CurrentManager() == this)
        CurrentManager() = nullptr;
    Stop();
}

void cDialogManager::Queue(cPlayerState& state, const std::string& group, const std::string& name)
{
    const std::pair<std::string, std::string> entry{group, name};
    // The search is linear; an equal pair anywhere in the queue, even the entry now playing,
    // leaves it unchanged.
    if (std::find(state.dialogQueue.begin(), state.dialogQueue.end(), entry) == state.dialogQueue.end())
        state.dialogQueue.push_back(entry);
}

bool cDialogManager::HasDialogue(const std::string& group, const std::string& name)
{
    auto it = mDialogues.find(group);
    return it != mDialogues.end() && it->second.count(name) != 0;
}

int32_t cDialogManager::GenericRemarkCount()
{
    // Counts "wrong_0", "wrong_1", ... up to the first gap: with wrong_0, wrong_1 and wrong_3 the
    // count is 2. A result of 0 is not cached and is counted again on each call.
    if (mGenericRemarks == 0)
        while (HasDialogue("wrong_click", "wrong_" + std::to_string(mGenericRemarks)))
            ++mGenericRemarks;
    return mGenericRemarks;
}

void cDialogManager::QueueWrongItemRemark(cPlayerState& state, const std::string& item, const std::string& object)
{
    const std::string specific = item + "_" + object;
    if (HasDialogue("wrong_click", specific)) {
        Queue(state, "wrong_click", specific);
        return;
    }
    const int32_t count = GenericRemarkCount();
    // With no generic remarks "wrong_0" is queued anyway, and StartNext drops it as an entry
    // without phrases.
    Queue(state, "wrong_click", "wrong_" + std::to_string(count > 0 ? RandomInt(0, count) : 0));
}

void cDialogManager::OnClick()
{
    if (!mOpen.empty() && cWin32Input::Instance()->WasPressed(cWin32Input::kMousePrimary))
        mAdvance = true;
}

bool cDialogManager::IsBlocking() const
{
    return !mOpen.empty() && (mLocked || mRemaining.size() > 1);
}

void cDialogManager::Forget(cWindow* window)
{
    for (auto it = mOpen.begin(); it != mOpen.end(); ++it)
        if (it->second == window) {
            mOpen.erase(it);
            return;
        }
}

void cDialogManager::Stop()
{
    if (cSnd* snd = cSnd::Current())
        if (mSound)
            snd->GetSoundGroup().Stop(mSound);
    mSound.Reset();
    // mOpen is emptied before any window is handed over, so Forget, called from a window's
    // destructor, finds nothing to erase. Without a scene the windows only leave the map.
    std::map<cName, cWindow*> open;
    open.swap(mOpen);
    if (cGameScene* scene = cGameScene::Existing()) {
        for (auto& [name, window] : open)
            scene->DeleteLater(window);
    }
    mRemaining.clear();
    mAdvance = false;
    mLastShown = false;
}

void cDialogManager::Step(float)
{
    // A requested advance moves through three stages: show the next phrase; after the last one,
    // drop the finished entry from the queue and play "dialog_stop"; then close the windows.
    // mAdvance stays set after the last two, so closing repeats on each step until every window is
    // gone.
    if (!mOpen.empty() && mAdvance) {
        if (!mRemaining.empty())
            Advance();
        else if (mLastShown) {
            if (cPlayerState* state = cPlayerState::Current())
                if (!state->dialogQueue.empty())
                    state->dialogQueue.erase(state->dialogQueue.begin());
            for (auto& [name, window] : mOpen)
                window->GetAnimations().Play(DialogStop());
            mLastShown = false;
        } else {
            CloseWindows();
        }
    }
    if (mOpen.empty())
        StartNext();
    UpdatePanel();
}

void cDialogManager::Advance()
{
    const Phrase& phrase = mRemaining.front();
    auto it = mOpen.find(phrase.window);
    if (it == mOpen.end()) { // its window went away: the phrase is skipped
        mRemaining.erase(mRemaining.begin());
        mLastShown = mRemaining.empty();
        return;
    }
    cWindow* window = it->second;
    cAnimationList& animations = window->GetAnimations();
    if (!animations.IsCurrent(phrase.pose))
        animations.Play(phrase.pose);
    // While the window still moves in, the phrase waits; mAdvance stays set, so it is tried again
    // next step, which is how the first phrase appears once its window has arrived.
    if (animations.IsPlaying(MoveIn()))
        return;
    static const cObjectPath textPath("cloud\\text");
    static const cName textName("text");
    if (cGameObject* text = window->FindChildByPath(textPath))
        SetPropertyString(text->GetProperties().Get(textName), phrase.text);
    // The previous voice is stopped even when this phrase has none, so it does not run on into a
    // silent phrase.
    cSnd* snd = cSnd::Current();
    if (snd && mSound)
        snd->GetSoundGroup().Stop(mSound);
    mSound.Reset();
    if (!phrase.sound.empty()) {
        SetSoundByName(mSound, cName(phrase.sound));
        if (snd && mSound)
            snd->GetSoundGroup().Play(mSound, false);
    }
    if (!animations.IsCurrent(DialogStart()))
        animations.Play(DialogStart());
    mRemaining.erase(mRemaining.begin());
    mLastShown = mRemaining.empty();
    mAdvance = false;
}

void cDialogManager::CloseWindows()
{
    // A window still at "dialog_stop" switches to "move_out"; one playing "move_out" is kept for a
    // later step; any other is erased before Hide, so Forget finds no entry of it should hiding
    // delete it.
    for (auto it = mOpen.begin(); it != mOpen.end();) {
        cWindow* window = it->second;
        cAnimationList& animations = window->GetAnimations();
        if (animations.IsCurrent(DialogStop()))
            animations.Play(MoveOut());
        // A window without "move_out" would wait for it for ever.
        if (animations.IsPlaying(MoveOut())) {
            ++it;
            continue;
        }
        it = mOpen.erase(it);
        window->Hide();
    }
    if (mOpen.empty())
        EndDialogue();
}

// Reached both when the windows have closed and when StartNext finds only entries without phrases.
// The panel returns only if it is hidden and the player state wants it shown.
void cDialogManager::EndDialogue()
{
    if (cSnd* snd = cSnd::Current())
        if (mSound)
            snd->GetSoundGroup().Stop(mSound);
    mSound.Reset();
    (mPlay ? *mPlay : GamePlay()).FireEvent("on_dialog_end");
    cGamePanel* panel = cGamePanel::Current();
    cPlayerState* state = cPlayerState::Current();
    if (panel && !panel->IsVisible() && state && state->panelShown) {
        mPanelPending = false;
        panel->SetState(cWindow::kAppearing);
    }
}

void cDialogManager::StartNext()
{
    cPlayerState* state = cPlayerState::Current();
    if (!state || state->dialogQueue.empty())
        return;
    mRemaining.clear();
    // Entries without phrases are dropped in one go: erasing them one by one
    // from the front would move the whole queue each time.
    auto& queue = state->dialogQueue;
    // The first entry with phrases is copied into mRemaining and stays queued until its last
    // phrase is dismissed; every entry before it is erased. Queue [a, b, c] with phrases only in
    // b: a goes, b plays, c waits.
    auto first = queue.begin();
    for (; first != queue.end(); ++first) {
        auto g = mDialogues.find(first->first);
        if (g != mDialogues.end()) {
            auto d = g->second.find(first->second);
            if (d != g->second.end())
                mRemaining = d->second;
        }
        if (!mRemaining.empty())
            break;
    }
    queue.erase(queue.begin(), first);
    if (mRemaining.empty()) {
        EndDialogue();
        return;
    }
    cGameScene* scene = cGameScene::Instance();
    cGameObject* parent = scene->GetCamera() ? scene->GetCamera() : &scene->GetRoot();
    static const cName lock("lock"), hidePanel("hide_game_panel");
    // One window per distinct speaker, all opened at once with their pose and "move_in". mLocked
    // and mPanelWanted are overwritten per phrase, so the last phrase's window, by its "lock" and
    // "hide_game_panel" markers, decides both.
    for (const Phrase& phrase : mRemaining) {
        cWindow*& window = mOpen[phrase.window];
        if (!window) {
            window = new cDialogWindow(phrase.window, parent);
            window->LoadOwnScene();
            window->Show();
            window->GetAnimations().Play(phrase.pose);
            window->GetAnimations().Play(MoveIn());
        }
        mLocked = window->FindByMarker(lock) != nullptr;
        mPanelWanted = window->FindByMarker(hidePanel) == nullptr;
        mPanelPending = true;
    }
    mAdvance = true;
    mLastShown = false;
}

void cDialogManager::UpdatePanel()
{
    cGamePanel* panel = cGamePanel::Current();
    cPlayerState* state = cPlayerState::Current();
    if (!panel || !mPanelPending || !state || !state->panelShown)
        return;
    if (panel->IsVisible() == mPanelWanted)
        return;
    mPanelPending = false;
    panel->SetState(mPanelWanted ? cWindow::kAppearing : cWindow::kDisappearing);
}

#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "cColor.h"
#include "cRay.h"
#include "cSndResource.h"
#include "windows/cWindow.h"

// The base of every puzzle minigame: a window built from the scene named
// like its type, opened over the running location. It fades in and out as
// one layer, offers help on "b_info", can be skipped with the charged hint
// button or left through the panel's "exit", and once solved plays "win",
// fires "on_minigame_complete", waits at least a second (and for "win" and
// any queued dialogue) and fires "on_minigame_won" before it fades out and
// its parent deletes it.
//
// A subclass (through cMinigameOf) finds its children in its constructor,
// moves or takes clicks only while in play, calls Complete once when
// solved, and ends its HandleInput with this one's.
class cMinigame : public cWindow
{
public:
    cMinigame(const cName& type, cGameObject* parent);
    ~cMinigame() override;

    bool HandleInput() override;
    void CollectRender(RenderList& list, cRenderContext*& context) override;
    void Render() override;
    bool AppearStep(float dt) override;
    bool ShownStep(float dt) override;
    bool DisappearStep(float dt) override;
    void SetState(int32_t state) override;
    void Show() override;
    void Hide() override;
    virtual bool IsWinAnimationDone();
    // The puzzle is solved. A second call before the next Show does nothing.
    virtual void Complete();

    void Won();
    void ShowHelp(cGameObject* = nullptr);
    void Skip(cGameObject* = nullptr);

    // The minigame that exists now (at most one); null when none does.
    static cMinigame* Current();
    // True when the scene resource a minigame of this type is built from
    // exists; creators check it first and make nothing without it.
    static bool HasScene(const cName& type);
    // The creator every registered class uses: null without the scene.
    template <class T>
    static cMinigame* CreateOf(const cName& type, cGameObject* parent)
    {
        if (!HasScene(type))
            return nullptr;
        return new T(type, parent);
    }

    // Back to the main menu: hides it but keeps the location record's
    // in-progress name, so the location starts it again when it runs.
    void HideKeepingProgress();

    float GetFadeTime() const { return mFadeTime; }
    float GetWinTimer() const { return mWinTimer; }
    const cColor& GetFadeColour() const { return mFadeColour; }
    bool IsHelpShown() const { return mHelpShown; }
    bool IsWonPending() const { return mWonPending; }
    bool IsOverExit() const { return mOverExit; }
    bool IsExitPressed() const { return mExitPressed; }
    bool IsSolved() const { return mSolved; }
    // Clicks made while the puzzle was busy that it has not acted on yet.
    std::size_t KeptClickCount() const { return mKeptClicks.size(); }

protected:
    // Shown and not solved yet: the puzzle takes moves and goes on by itself.
    bool IsInPlay() const { return GetState() == kShown && !IsSolved(); }
    // The left button went down / came up this frame on a puzzle in play,
    // and the help does not hold the click (IsInputHeldByHelp).
    bool PressTaken() const;
    bool ReleaseTaken() const;
    // The same in any state: a click the help holds is no click here.
    bool MousePressed() const;
    bool MouseReleased() const;
    // The help takes every click while it is up, and the one that closes it
    // up to its release: the puzzle and the parts under the help never see
    // it. This window's HandleInput closes the help after the subclass's
    // part, so a subclass asks before it does.
    bool IsInputHeldByHelp() const;
    // Every click a puzzle takes (on the press or on the release of the left
    // button) goes through here, in the order made: act runs for it, with
    // the hit tests seeing the pointer where that click was made, as soon
    // as the puzzle is shown, ready() holds and the help is down. A click
    // made while the puzzle fades in or a turn or a move is under way waits
    // for its end, so none is lost. Show, Hide and the win forget waiting
    // clicks.
    enum class ClickEdge
    {
        kPress,
        kRelease,
    };
    void ServeClicks(ClickEdge edge, const std::function<bool()>& ready, const std::function<void()>& act);
    void ForgetKeptClicks() { mKeptClicks.clear(); }

    // The named child, or null with an error that the scene lacks it:
    // "Minigame '<type>' has no <what>'<name>'".
    cGameObject* FindPart(const std::string& name, const char* what = "") const;
    // An error that the scene lacks a part; the text follows
    // "Minigame '<type>'".
    void ReportMissingPart(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    // Plays a sound the scene loaded, once; a sound that did not load, or no
    // sound system, plays nothing.
    static void PlaySound(const cSndResourcePtr& sound, bool unlessPlaying = false);

    // The shared part of Show and Hide that enables or disables the panel's
    // "note" and the location's "back".
    void EnableNoteAndBack(bool enabled);
    void ClearProgressRecord();

private:
    RenderList mDrawList;
    float mFadeTime = 0.0f;
    float mWinTimer = 0.0f;
    cColor mFadeColour{1.0f, 1.0f, 1.0f, 1.0f};
    bool mHelpShown = false;
    bool mWonPending = false;
    bool mOverExit = false;
    bool mExitPressed = false;
    bool mSolved = false;
    bool mKeepProgress = false;
    // The press that closed the help, until its release.
    bool mHelpPressHeld = false;
    // Pointer rays of the clicks waiting for the puzzle.
    std::deque<cRay> mKeptClicks;
    bool mPressSeen = false;
};

// The base of a registered minigame class T, which names its type once as
// T::kType; gives T the creator the registry keeps and the type as a name.
template <class T>
class cMinigameOf : public cMinigame
{
public:
    using cMinigame::cMinigame;

    static cMinigame* Create(const cName& type, cGameObject* parent) { return CreateOf<T>(type, parent); }
    static const cName& MinigameType()
    {
        static const cName type(T::kType);
        return type;
    }
};

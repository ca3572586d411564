/*
 * Phase n plays the animation "help_n" and records n in the player's variables. SetState resumes a
 * stored phase whenever the window becomes shown. HandleInput advances on a primary click, and
 * Update advances when the phase's animation stops playing. A phase whose animation does not start
 * ends the help and stores an empty value.
 */
#include "windows/cHelpPhases.h"

#include <cstdlib>

#include "StringUtils.h"
#include "cWin32Input.h"
#include "state/cPlayerState.h"

cHelpPhases::cHelpPhases(const cName& name, cGameObject* parent) : cModalWindow(name, parent) {}

cHelpPhases::~cHelpPhases() = default;

void cHelpPhases::Show()
{
    cWindow::Show();
}

void cHelpPhases::Hide()
{
    cWindow::Hide();
}

void cHelpPhases::OnHelpPhase(int32_t) {}

void cHelpPhases::SetPhase(int32_t phase)
{
    // The old target belonged to the previous phase; OnHelpPhase may set a new one below.
    mHelpTarget = nullptr;
    cAnimationList& animations = GetAnimations();
    // A previous phase still playing jumps to its end and plays its hide animation; for example,
    // "help_2" is followed by "help_2_hide".
    if (mHelpPhase > 0 && !mAnimationName.empty() && animations.IsPlaying(cName(mAnimationName))) {
        const cName current(mAnimationName);
        animations.SetProgress(current, 1.0f);
        animations.Stop(current);
        animations.Play(cName(mAnimationName + "_hide"));
    }
    mHelpPhase = phase;
    mAnimationName = FormatStdString("help_%i", phase);
    const cName next(mAnimationName);
    animations.Play(next);
    // An animation that does not start leaves help inactive; for example, moving past the last
    // phase finds no "help_n" to play.
    mHelpActive = animations.IsPlaying(next);
    if (cPlayerState* state = cPlayerState::Current())
        state->variables[GetName()]["phase"] = mHelpActive ? FormatStdString("%i", phase) : "";
    OnHelpPhase(phase);
}

void cHelpPhases::SetState(int32_t state)
{
    cModalWindow::SetState(state);
    if (state != kShown)
        return;
    cPlayerState* player = cPlayerState::Current();
    if (!player)
        return;
    auto section = player->variables.find(GetName());
    if (section == player->variables.end())
        return;
    auto entry = section->second.find("phase");
    if (entry == section->second.end() || entry->second.empty())
        return;
    // Leading digits, as the C library reads them.
    const int32_t phase = int32_t(std::strtol(entry->second.c_str(), nullptr, 10));
    // Setting this to the stored value first means the hide step in SetPhase runs only when that
    // value is positive.
    mHelpPhase = phase;
    SetPhase(phase);
}

bool cHelpPhases::HandleInput()
{
    if (!mHelpActive)
        return cWindow::HandleInput();
    cWin32Input* input = cWin32Input::Existing();
    if (input && input->WasPressed(cWin32Input::kMousePrimary)) {
        if (mHelpTarget) {
            if (mHelpTarget->HitTestShape()) {
                // The target takes the click before the phase advances.
                mHelpTarget->HandleInput();
                SetPhase(mHelpPhase + 1);
            }
        } else {
            SetPhase(mHelpPhase + 1);
        }
    }
    // While help runs, every input is taken, so the window's own controls get nothing.
    return true;
}

void cHelpPhases::Update(float dt)
{
    cWindow::Update(dt);
    if (mHelpActive && !GetAnimations().IsPlaying(cName(mAnimationName)))
        SetPhase(mHelpPhase + 1);
}

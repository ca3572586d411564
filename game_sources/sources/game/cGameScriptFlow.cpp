// Script functions for game flow, events, variables and messages.
#include "GameReportSites.h"
#include "LocationScriptArgs.h"
#include "cEventReporter.h"
#include "cGame.h"
#include "cGameLocation.h"
#include "cPlayerState.h"
#include "cSnd.h"

using namespace script_args;

// The player's previous and current location names are updated even when no location is live. The
// live location is left and dropped only when its name differs, so running "hall" while in "hall"
// keeps it but still sets previousLocation to "hall". DialogueClick runs in every case.
void cGame::game_location_run(cScriptCall* call)
{
    const std::string name = Text(call, 1);
    cPlayerState* player = cPlayerState::Current();
    if (player) {
        player->previousLocation = player->currentLocation;
        player->currentLocation = name;
    }
    if (mCurrentLocation && mCurrentLocation->GetName().GetString() != name) {
        mCurrentLocation->Leave();
        mCurrentLocation = nullptr;
    }
    DialogueClick();
}

void cGame::game_set_event(cScriptCall* call)
{
    if (cPlayerState* player = cPlayerState::Current())
        player->gameEvents[Text(call, 1)] = Text(call, 2);
}

void cGame::game_comics_run(cScriptCall* call)
{
    cPlayerState* player = cPlayerState::Current();
    if (!player)
        return;
    // Argument 1 becomes the on_end_comics handler, and arguments 2 to n are appended after any
    // comics already queued.
    player->gameEvents["on_end_comics"] = Text(call, 1);
    for (int i = 2, n = Count(call); i <= n; ++i)
        player->comics.push_back(Text(call, i));
}

void cGame::game_set_var(cScriptCall* call)
{
    // Variables are keyed by scope name, then by variable name; operator[] creates missing
    // entries.
    if (cPlayerState* player = cPlayerState::Current())
        player->variables[cName(Text(call, 1))][Text(call, 2)] = Text(call, 3);
}

void cGame::game_get_var(cScriptCall* call)
{
    // Reading a missing variable inserts an empty entry and returns "".
    if (cPlayerState* player = cPlayerState::Current())
        PushText(call, player->variables[cName(Text(call, 1))][Text(call, 2)]);
    else
        PushText(call, std::string());
}

void cGame::game_restart(cScriptCall*)
{
    if (cPlayerState* player = cPlayerState::Current())
        player->restart = true;
}

void cGame::game_restart_loc(cScriptCall* call)
{
    if (cPlayerState* player = cPlayerState::Current())
        player->RestartLocation(Text(call, 1));
}

void cGame::game_to_main_menu(cScriptCall*)
{
    ToMainMenu();
}

void cGame::game_movie(cScriptCall* call)
{
    const std::string name = Text(call, 1);
    if (cPlayerState* player = cPlayerState::Current())
        player->pendingMovie = name;
    if (mCurrentLocation && mCurrentLocation->IsVisible())
        PlayMovie(name);
}

void cGame::game_music(cScriptCall* call)
{
    const std::string location = Text(call, 1);
    const std::string music = Text(call, 2);
    // The third argument is optional and defaults to true.
    const bool remember = Count(call) > 2 ? Bool(call, 3) : true;
    // Nothing happens unless the named location is the current one and a music name is given.
    if (!mCurrentLocation || mCurrentLocation->GetName().GetString() != location || music.empty())
        return;
    cSnd* snd = cSnd::Current();
    cSndResourcePtr resource;
    SetSoundByName(resource, cName(music));
    if (remember) {
        // Remembered music is stored in the location record even when no sound system or resource
        // is available.
        mCurrentLocation->GetRecord().music = music;
        if (snd && resource)
            snd->GetMusicGroup().Play(resource, true);
        return;
    }
    // One-shot music is skipped when it is already playing.
    if (!snd || !resource || snd->GetMusicGroup().IsPlaying(resource))
        return;
    if (cSndVoice* voice = snd->GetMusicGroup().CreateVoice(resource)) {
        // The voice is set not to loop and is paused right after starting if the sound system is
        // inactive.
        voice->GetCursor().loop = false;
        voice->Play();
        if (!snd->IsActive())
            voice->Pause();
    }
}

void cGame::game_message_box(cScriptCall* call)
{
    if (cPlayerState* player = cPlayerState::Current())
        player->pendingMessageBox = {Text(call, 1), Text(call, 2), Bool(call, 3)};
}

void cGame::game_report(cScriptCall* call)
{
    if (cEventReporter* reporter = cEventReporter::Instance())
        reporter->OnReport(Text(call, 1), Text(call, 2));
}

void cGame::game_mouse_lock(cScriptCall*)
{
    // Marks the current click as handled.
    mClickHandled = true;
}

void cGame::game_get_location(cScriptCall* call)
{
    if (Count(call) < 1) {
        // With no argument the current location's handle is returned, or 0 when there is none.
        PushInt(call, mCurrentLocation ? mCurrentLocation->GetHandle() : 0);
        return;
    }
    const cName name(Text(call, 1));
    // Linear search by name; 0 is pushed when no live location matches.
    for (const auto& [handle, location] : mLocations)
        if (location && location->GetName() == name) {
            PushInt(call, handle);
            return;
        }
    PushInt(call, 0);
}

void cGame::game_disable(cScriptCall* call)
{
    ENGINE_REPORT(REPORT_PLAIN, kSiteGameDisable,
                  "game_disable is obsolete. Please do not use this. Use loc_exit_lock instead.");
    // A true argument disables the location and a false one enables it.
    if (mCurrentLocation)
        mCurrentLocation->SetEnabled(!Bool(call, 1));
}

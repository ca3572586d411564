// The game object's own script functions: game flow, events, variables and
// messages.
#include "game/GameFlowScripts.h"

#include "cEventReporter.h"
#include "cSnd.h"
#include "game/cGame.h"
#include "location/LocationScriptArgs.h"
#include "location/cGameLocation.h"
#include "panel/PanelSteps.h"
#include "state/GameReportSites.h"
#include "state/cPlayerState.h"

using namespace script_args;

namespace {

// The player state records the new and the previous location name; running the location already
// shown keeps it, since only one with another name is left and cleared. Example: current "hall",
// call with "hall": previousLocation becomes "hall" and the location stays.
void game_location_run(cGame& game, cScriptCall* call)
{
    const std::string name = Text(call, 1);
    cPlayerState* player = cPlayerState::Current();
    if (player) {
        player->previousLocation = player->currentLocation;
        player->currentLocation = name;
    }
    if (game.GetCurrentLocation() && game.GetCurrentLocation()->GetName().GetString() != name) {
        game.GetCurrentLocation()->Leave();
        game.SetCurrentLocation(nullptr);
    }
    // Runs whatever the location did, with or without a player state.
    PanelSteps::DialogueClick(game.GetDialogManager());
}

void game_set_event(cGame&, cScriptCall* call)
{
    // One handler per event name; a second call replaces the first, and FireEvent later runs it
    // once and clears it.
    if (cPlayerState* player = cPlayerState::Current())
        player->gameEvents[Text(call, 1)] = Text(call, 2);
}

void game_comics_run(cGame&, cScriptCall* call)
{
    cPlayerState* player = cPlayerState::Current();
    if (!player)
        return;
    // The first argument is the handler for the end of the comics; arguments 2 to Count are
    // appended to the comics list, not put in place of it.
    player->gameEvents["on_end_comics"] = Text(call, 1);
    for (int i = 2, n = Count(call); i <= n; ++i)
        player->comics.push_back(Text(call, i));
}

void game_set_var(cGame&, cScriptCall* call)
{
    if (cPlayerState* player = cPlayerState::Current())
        player->variables[cName(Text(call, 1))][Text(call, 2)] = Text(call, 3);
}

void game_get_var(cGame&, cScriptCall* call)
{
    if (cPlayerState* player = cPlayerState::Current())
        PushText(call, player->variables[cName(Text(call, 1))][Text(call, 2)]);
    else
        PushText(call, std::string());
}

void game_restart(cGame&, cScriptCall*)
{
    // Only marks the restart; acting on it is left to whoever reads the flag.
    if (cPlayerState* player = cPlayerState::Current())
        player->restart = true;
}

void game_restart_loc(cGame&, cScriptCall* call)
{
    if (cPlayerState* player = cPlayerState::Current())
        player->RestartLocation(Text(call, 1));
}

void game_to_main_menu(cGame& game, cScriptCall*)
{
    game.ToMainMenu();
}

void game_movie(cGame& game, cScriptCall* call)
{
    const std::string name = Text(call, 1);
    // The movie is always recorded as pending, but played at once only when the current location
    // is visible.
    if (cPlayerState* player = cPlayerState::Current())
        player->pendingMovie = name;
    if (game.GetCurrentLocation() && game.GetCurrentLocation()->IsVisible())
        game.PlayMovie(name);
}

void game_music(cGame& game, cScriptCall* call)
{
    const std::string location = Text(call, 1);
    const std::string music = Text(call, 2);
    // The third argument is optional; without it the music is remembered.
    const bool remember = Count(call) > 2 ? Bool(call, 3) : true;
    // Acts only when the named location is the current one and a music name is given.
    if (!game.GetCurrentLocation() || game.GetCurrentLocation()->GetName().GetString() != location || music.empty())
        return;
    cSnd* snd = cSnd::Current();
    cSndResourcePtr resource;
    SetSoundByName(resource, cName(music));
    if (remember) {
        // Remembered music is stored on the location's record and played looping through the music
        // group.
        game.GetCurrentLocation()->GetRecord().music = music;
        if (snd && resource)
            snd->GetMusicGroup().Play(resource, true);
        return;
    }
    // One-off music is skipped when it is already playing, or when there is no sound object or
    // resource.
    if (!snd || !resource || snd->GetMusicGroup().IsPlaying(resource))
        return;
    if (cSndVoice* voice = snd->GetMusicGroup().CreateVoice(resource)) {
        voice->GetCursor().loop = false;
        voice->Play();
        // While the sound system is not active the voice is created paused.
        if (!snd->IsActive())
            voice->Pause();
    }
}

void game_message_box(cGame&, cScriptCall* call)
{
    if (cPlayerState* player = cPlayerState::Current())
        player->pendingMessageBox = {Text(call, 1), Text(call, 2), Bool(call, 3)};
}

void game_report(cGame&, cScriptCall* call)
{
    if (cEventReporter* reporter = cEventReporter::Instance())
        reporter->OnReport(Text(call, 1), Text(call, 2));
}

void game_mouse_lock(cGame& game, cScriptCall*)
{
    // Marks the current click as handled.
    game.SetClickHandled(true);
}

void game_get_location(cGame& game, cScriptCall* call)
{
    if (Count(call) < 1) {
        // Without an argument it gives the current location's handle, or 0 when there is none.
        PushInt(call, game.GetCurrentLocation() ? game.GetCurrentLocation()->GetHandle() : 0);
        return;
    }
    const cName name(Text(call, 1));
    // With a name it gives the first location found under that name; 0 means none matched.
    for (const auto& [handle, location] : game.GetLocations())
        if (location && location->GetName() == name) {
            PushInt(call, handle);
            return;
        }
    PushInt(call, 0);
}

void game_disable(cGame& game, cScriptCall* call)
{
    // Reported on each call, and it still acts.
    ENGINE_REPORT(REPORT_PLAIN, kSiteGameDisable,
                  "game_disable is obsolete. Please do not use this. Use loc_exit_lock instead.");
    if (game.GetCurrentLocation())
        game.GetCurrentLocation()->SetEnabled(!Bool(call, 1));
}

} // namespace

void AddGameFlowScriptFunctions(cScriptFunctionSet& set, cGame& game)
{
    // Each function holds the game by reference, so the game must outlive the registered
    // functions.
    set.Add("game_location_run", [&game](cScriptCall* call) { game_location_run(game, call); });
    set.Add("game_set_event", [&game](cScriptCall* call) { game_set_event(game, call); });
    set.Add("game_comics_run", [&game](cScriptCall* call) { game_comics_run(game, call); });
    set.Add("game_set_var", [&game](cScriptCall* call) { game_set_var(game, call); });
    set.Add("game_get_var", [&game](cScriptCall* call) { game_get_var(game, call); });
    set.Add("game_restart", [&game](cScriptCall* call) { game_restart(game, call); });
    set.Add("game_restart_loc", [&game](cScriptCall* call) { game_restart_loc(game, call); });
    set.Add("game_to_main_menu", [&game](cScriptCall* call) { game_to_main_menu(game, call); });
    set.Add("game_movie", [&game](cScriptCall* call) { game_movie(game, call); });
    set.Add("game_music", [&game](cScriptCall* call) { game_music(game, call); });
    set.Add("game_message_box", [&game](cScriptCall* call) { game_message_box(game, call); });
    set.Add("game_report", [&game](cScriptCall* call) { game_report(game, call); });
    set.Add("game_mouse_lock", [&game](cScriptCall* call) { game_mouse_lock(game, call); });
    set.Add("game_get_location", [&game](cScriptCall* call) { game_get_location(game, call); });
    set.Add("game_disable", [&game](cScriptCall* call) { game_disable(game, call); });
}

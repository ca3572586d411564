/*
 * Registers the search's script functions. Each one reads its arguments through script_args and
 * finds its data in one of these places: the current player state (a hidden-object record named by
 * argument 1, the hint list and charge, the bonus counts), or a location record prepared by the
 * iSearchGame port. When there is no player state, the functions that read it simply return.
 * AddSearchScriptFunctions wraps every function in UnderStateLock before adding it, so each body
 * runs while holding the player state's lock. The enable and show functions bind the search game
 * by reference, and the bonus counter binds iGamePlay the same way.
 */
#include "search/SearchScripts.h"

#include <algorithm>
#include <cmath>

#include "cScopedLock.h"
#include "location/LocationScriptArgs.h"
#include "location/cGameLocation.h"
#include "panel/cGamePanel.h"
#include "search/cBonusItemsPanel.h"
#include "search/cPanelSearch.h"
#include "search/iSearchGame.h"
#include "state/cLocationState.h"
#include "state/cPlayerState.h"
#include "state/cScriptFunctionSet.h"
#include "state/iGamePlay.h"

using namespace script_args;

namespace {

// ---- Hidden-object lists and the brick-breaker's setup --------------------

cIspyRecord* Record(cScriptCall* call)
{
    // Argument 1 names the hidden-object record. Without a player state this returns null, and
    // every caller takes that as a sign to do nothing.
    cPlayerState* state = cPlayerState::Current();
    return state ? &state->Ispy(Text(call, 1)) : nullptr;
}

void MarkListsChanged()
{
    if (cPlayerState* state = cPlayerState::Current())
        state->listsChanged = true;
}

// Appends each name from argument 2 onward that the record does not hold yet, so a name repeated
// within one call is added once. Example: addedNames {a} and a call (L, a, b, b) give {a, b}. The
// lists are marked changed only when something was appended.
void game_add_items(cScriptCall* call)
{
    cIspyRecord* record = Record(call);
    if (!record)
        return;
    bool added = false;
    for (int i = 2; i <= Count(call); ++i) {
        const std::string item = Text(call, i);
        if (std::find(record->addedNames.begin(), record->addedNames.end(), item) == record->addedNames.end()) {
            record->addedNames.push_back(item);
            added = true;
        }
    }
    if (added)
        MarkListsChanged();
}

void game_set_ispy_field(cScriptCall* call)
{
    if (cIspyRecord* record = Record(call))
        record->fieldLayout = Text(call, 2);
}

// Replaces the interactive list with arguments 2 onward, dropping repeats. It always marks the
// lists changed, even when the new list is empty or equal to the old one.
void game_set_interactives(cScriptCall* call)
{
    cIspyRecord* record = Record(call);
    if (!record)
        return;
    record->interactiveNames.clear();
    for (int i = 2; i <= Count(call); ++i) {
        const std::string item = Text(call, i);
        auto& names = record->interactiveNames;
        if (std::find(names.begin(), names.end(), item) == names.end())
            names.push_back(item);
    }
    MarkListsChanged();
}

// Each named item removes its first match, and names not held are ignored. The changed flag is set
// only when something was removed.
void game_remove_interactives(cScriptCall* call)
{
    cIspyRecord* record = Record(call);
    if (!record)
        return;
    bool removed = false;
    for (int i = 2; i <= Count(call); ++i) {
        auto& names = record->interactiveNames;
        auto it = std::find(names.begin(), names.end(), Text(call, i));
        if (it != names.end()) {
            names.erase(it);
            removed = true;
        }
    }
    if (removed)
        MarkListsChanged();
}

void game_arcanoid_map(cScriptCall* call)
{
    cIspyRecord* record = Record(call);
    if (!record)
        return;
    // Appends and never replaces. Each argument keeps only its low eight bits, so 300 is stored as
    // 44 and -1 as 255.
    for (int i = 2; i <= Count(call); ++i)
        record->cellCodes.push_back(uint8_t(uint32_t(Int(call, i)) & 0xFF));
}

void game_arcanoid_bonus(cScriptCall* call)
{
    cIspyRecord* record = Record(call);
    if (!record)
        return;
    // Argument 3 is clamped to 0..100 and kept in thousandths, truncated: 12.5 becomes 12500, 150
    // becomes 100000 and -3 becomes 0. Argument 2 is the table key, so a repeated key overwrites
    // the earlier value.
    float percent = Float(call, 3);
    percent = percent > 0.0f ? std::min(percent, 100.0f) : 0.0f; // NaN reads as 0
    record->bonuses[Text(call, 2)] = int32_t(std::trunc(percent * 1000.0f));
}

// ---- Stored object states of any location ---------------------------------

template <class Set>
void SetObjectFlags(iSearchGame& game, cScriptCall* call, Set set)
{
    // Argument 1 names the location and argument 2 gives the flag. Every name from argument 3
    // onward gets that flag through the member function Set. Without a prepared record nothing
    // changes.
    const std::string location = Text(call, 1);
    const bool on = Bool(call, 2);
    cLocationState* record = game.PrepareLocationRecord(location);
    if (!record)
        return;
    for (int i = 3; i <= Count(call); ++i)
        (record->*set)(Text(call, i), on);
}

void game_enable_object(iSearchGame& game, cScriptCall* call)
{
    SetObjectFlags(game, call, &cLocationState::SetObjectEnabled);
}

void game_show_object(iSearchGame& game, cScriptCall* call)
{
    SetObjectFlags(game, call, &cLocationState::SetObjectVisible);
}

// ---- Hints and bonus items ------------------------------------------------

void game_hints_show(cScriptCall* call)
{
    // The flag is kept in the player state whether or not a search is on screen. The live hint
    // button is told only while its panel is open.
    const bool shown = Bool(call, 1);
    if (cPlayerState* state = cPlayerState::Current())
        state->hintsShown = shown;
    cPanelSearch* search = cPanelSearch::Current();
    if (search && search->panel->IsOpen())
        search->hints.SetShown(shown);
}

void game_set_hint(cScriptCall* call)
{
    if (cPlayerState* state = cPlayerState::Current())
        state->hintCharge = Float(call, 1);
}

void game_add_hint(cScriptCall* call)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    // Arguments 5 and 6 are optional; when absent, the target is empty and the value is 0. AddHint
    // receives argument 3 before argument 2.
    const std::string target = Count(call) > 4 ? Text(call, 5) : std::string();
    const int32_t value = Count(call) > 5 ? Int(call, 6) : 0;
    state->AddHint(Text(call, 1), Text(call, 3), Int(call, 2), Text(call, 4), target, value);
}

void game_remove_hint(cScriptCall* call)
{
    if (cPlayerState* state = cPlayerState::Current())
        state->RemoveHint(Text(call, 1), Int(call, 2));
}

void game_bonus_max(cScriptCall* call)
{
    // The total is clamped into 0..kMaxCount, so a negative total is stored as 0.
    if (cPlayerState* state = cPlayerState::Current())
        state->bonusTotal = std::clamp(Int(call, 1), 0, cPlayerState::kMaxCount);
}

void game_bonus_found(iGamePlay& play, cScriptCall*)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    // The count grows by one through AddToCount and never drops below 0. A new bonus window opens
    // under the current location only when none is visible, because an open window rewrites its
    // own line in Update.
    state->bonusFound = std::max(0, cPlayerState::AddToCount(state->bonusFound, 1));
    if (!cBonusItemsPanel::IsOpenNow())
        cBonusItemsPanel::Open(play.CurrentLocation());
}

// Each of these reads or changes the player state. A location built on a
// loader thread holds the state's lock for its whole build, and the calls
// its load script leaves for the game thread's next frame may come while
// the loader still runs: they wait for that build instead of racing it.
cScriptFunctionSet::Function UnderStateLock(cScriptFunctionSet::Function function)
{
    return [function = std::move(function)](cScriptCall* call) {
        cPlayerState* state = cPlayerState::Current();
        // Without a player state the lock is handed null and the function still runs. The
        // functions that read the state then return.
        cScopedLock lock(state ? &state->GetLock() : nullptr);
        function(call);
    };
}

} // namespace

void AddSearchScriptFunctions(cScriptFunctionSet& set, iSearchGame& game, iGamePlay& play)
{
    // Every registration goes through UnderStateLock, so a function registered without add would
    // run unlocked.
    auto add = [&set](const char* name, cScriptFunctionSet::Function function) {
        set.Add(name, UnderStateLock(std::move(function)));
    };
    // Turns a function that takes the search-game port into a plain script function, holding the
    // port by reference.
    auto withGame = [&game](void (*function)(iSearchGame&, cScriptCall*)) {
        return [&game, function](cScriptCall* call) { function(game, call); };
    };
    add("game_add_items", &game_add_items);
    add("game_set_ispy_field", &game_set_ispy_field);
    add("game_set_interactives", &game_set_interactives);
    add("game_remove_interactives", &game_remove_interactives);
    add("game_arcanoid_map", &game_arcanoid_map);
    add("game_arcanoid_bonus", &game_arcanoid_bonus);
    add("game_enable_object", withGame(&game_enable_object));
    add("game_show_object", withGame(&game_show_object));
    add("game_hints_show", &game_hints_show);
    add("game_set_hint", &game_set_hint);
    add("game_add_hint", &game_add_hint);
    add("game_remove_hint", &game_remove_hint);
    add("game_bonus_max", &game_bonus_max);
    // play is captured by reference, the same way game is in withGame.
    add("game_bonus_found", [&play](cScriptCall* call) { game_bonus_found(play, call); });
}

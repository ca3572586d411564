// Script functions that fill the hidden-object lists, give the
// brick-breaker its field and bonus table, and change the stored states of
// objects of any location.
#include <algorithm>
#include <cmath>

#include "LocationScriptArgs.h"
#include "cGame.h"
#include "cGameLocation.h"
#include "cLocationState.h"
#include "cPlayerState.h"

using namespace script_args;

namespace {

cIspyRecord* Record(cScriptCall* call)
{
    cPlayerState* state = cPlayerState::Current();
    return state ? &state->Ispy(Text(call, 1)) : nullptr;
}

void MarkListsChanged()
{
    if (cPlayerState* state = cPlayerState::Current())
        state->listsChanged = true;
}

// The record of a location with its object image: a location never built
// is built once (scene, script, "onLoadLocation") and deleted again, which
// stores its objects' states in the record.
cLocationState* PrepareLocationRecord(cGame& game, const std::string& name)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return nullptr;
    const cName id(name);
    // Only a record without an image triggers the build. Later calls for that location take the
    // record as it is.
    if (!state->Location(id).HasImage()) {
        cGameLocation* before = game.GetCurrentLocation();
        // The location object exists only for this statement; the current location is passed to
        // its constructor.
        delete new cGameLocation(id, before);
        // When no location was current before the build, the current location is set back to null
        // afterwards.
        if (!before)
            game.SetCurrentLocation(nullptr);
    }
    // The record is looked up again after the build, so the reference reflects what the build
    // stored.
    return &state->Location(id);
}

template <class Set>
void SetObjectFlags(cGame& game, cScriptCall* call, Set set)
{
    // Argument 1 names the location and argument 2 gives the flag. Each name from argument 3
    // onward gets that flag through the member function Set.
    const std::string location = Text(call, 1);
    const bool on = Bool(call, 2);
    cLocationState* record = PrepareLocationRecord(game, location);
    if (!record)
        return;
    for (int i = 3; i <= Count(call); ++i)
        (record->*set)(Text(call, i), on);
}

} // namespace

void cGame::game_add_items(cScriptCall* call)
{
    cIspyRecord* record = Record(call);
    if (!record)
        return;
    bool added = false;
    // New names are appended once each, even if repeated in one call: addedNames {a} plus (L, a,
    // b, b) gives {a, b}. The changed flag is set only when something was appended.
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

void cGame::game_set_ispy_field(cScriptCall* call)
{
    if (cIspyRecord* record = Record(call))
        record->fieldLayout = Text(call, 2);
}

void cGame::game_set_interactives(cScriptCall* call)
{
    cIspyRecord* record = Record(call);
    if (!record)
        return;
    // The list is replaced, not merged, and marked changed even when empty.
    record->interactiveNames.clear();
    for (int i = 2; i <= Count(call); ++i) {
        const std::string item = Text(call, i);
        auto& names = record->interactiveNames;
        if (std::find(names.begin(), names.end(), item) == names.end())
            names.push_back(item);
    }
    MarkListsChanged();
}

void cGame::game_remove_interactives(cScriptCall* call)
{
    cIspyRecord* record = Record(call);
    if (!record)
        return;
    bool removed = false;
    // Each name removes its first match, and unknown names are ignored.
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

void cGame::game_arcanoid_map(cScriptCall* call)
{
    cIspyRecord* record = Record(call);
    if (!record)
        return;
    // Each argument keeps only its low eight bits and is appended: 256 is stored as 0 and -2 as
    // 254.
    for (int i = 2; i <= Count(call); ++i)
        record->cellCodes.push_back(uint8_t(uint32_t(Int(call, i)) & 0xFF));
}

void cGame::game_arcanoid_bonus(cScriptCall* call)
{
    cIspyRecord* record = Record(call);
    if (!record)
        return;
    // The percentage is clamped to 0..100 and stored in thousandths, truncated: 0.0125 becomes 12
    // and 100 becomes 100000.
    float percent = Float(call, 3);
    percent = percent > 0.0f ? std::min(percent, 100.0f) : 0.0f; // NaN reads as 0
    record->bonuses[Text(call, 2)] = int32_t(std::trunc(percent * 1000.0f));
}

// The location named by argument 1 is prepared first, and built once if it has no image, before
// its objects are changed.
void cGame::game_enable_object(cScriptCall* call)
{
    SetObjectFlags(*this, call, &cLocationState::SetObjectEnabled);
}

void cGame::game_show_object(cScriptCall* call)
{
    SetObjectFlags(*this, call, &cLocationState::SetObjectVisible);
}

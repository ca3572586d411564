/*
 * Checks what the start options name against the content and gives the message to show, or an
 * empty string when the name is fine. Each check looks in the resource registries, the global map,
 * the debug script or the player state. Each message names the option and, where it can, lists
 * what the content does have. Lists are sorted and comma-joined by Listed, and an empty one reads
 * "none".
 */
#include "game/OptionNames.h"

#include <algorithm>

#include "StringUtils.h"
#include "books/cGlobalMap.h"
#include "cMovieResource.h"
#include "cName.h"
#include "cSceneResource.h"
#include "cScriptResource.h"
#include "cScriptState.h"
#include "minigames/cMinigame.h"
#include "state/cPlayerState.h"

namespace {

// Takes the names by value so the sort does not reorder the caller's list; {"b", "a"} gives "a,
// b".
std::string Listed(std::vector<std::string> names)
{
    if (names.empty())
        return "none";
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::vector<std::string> NamesOf(const cResourceRegistry& registry)
{
    std::vector<std::string> names;
    for (const auto& entry : registry)
        names.push_back(entry.first.GetString());
    return names;
}

bool SceneReadable(const cName& name)
{
    cResourcePtr<cSceneResource> scene;
    SetSceneResource(scene, name);
    // Readable means the scene resource exists and has a root description.
    return scene && scene->GetRoot();
}

// Also for a scene whose (packed) description is damaged: the log has said
// what is wrong with it. `there` lists what the option could name.
std::string MissingSceneFor(const char* option, const std::string& name, std::string (*there)())
{
    const cName id(name);
    // Three outcomes: readable gives "", registered but unreadable says the log has the reason,
    // and unregistered lists what there() returns.
    if (SceneReadable(id))
        return {};
    if (FindRegisteredResource(SceneResourceRegistry(), id))
        return std::string(option) + ": the scene '" + name + "' cannot be read (the log says why)";
    return std::string(option) + ": the content has no scene '" + name + "'; " + there();
}

std::string Scenes()
{
    return "it has: " + Listed(NamesOf(SceneResourceRegistry()));
}

// The places of the global map are the rooms a story stands in (close-ups
// and the map itself are scenes with scripts too); without a map, the
// scenes an author means as rooms are those with a script of their name.
std::vector<std::string> MapRooms()
{
    // Only places that are also registered scenes count, in the order the map gives them.
    std::vector<std::string> rooms;
    for (const std::string& place : cGlobalMap::Places())
        if (FindRegisteredResource(SceneResourceRegistry(), cName(place)))
            rooms.push_back(place);
    return rooms;
}

std::string Rooms()
{
    const std::vector<std::string> rooms = MapRooms();
    // With map rooms these are listed; without any, the scenes that have a script of the same name
    // are listed.
    if (!rooms.empty())
        return "the rooms are: " + Listed(rooms);
    std::vector<std::string> scripted;
    for (const auto& entry : SceneResourceRegistry())
        if (FindRegisteredResource(ScriptRegistry(), entry.first))
            scripted.push_back(entry.first.GetString());
    return "the scenes with a script of their name are: " + Listed(scripted);
}

} // namespace

std::string MissingDebugFunction(cScriptState* debug, const std::string& function)
{
    if (!debug)
        return "-script: the content has no script 'debug' to call '" + function + "' in";
    const std::vector<std::string> names = debug->GetScriptFunctionNames();
    // binary_search only finds the name when the list of function names is sorted.
    if (std::binary_search(names.begin(), names.end(), function))
        return {};
    return "-script: the debug script has no function '" + function + "'; it has: " + Listed(names);
}

std::string MissingScene(const std::string& name)
{
    return MissingSceneFor("-form", name, &Scenes);
}

std::string MissingRoom(const std::string& name)
{
    std::string missing = MissingSceneFor("-location", name, &Rooms);
    if (!missing.empty())
        return missing;
    const std::vector<std::string> rooms = MapRooms();
    // With no map rooms any readable scene passes; with some, the name must be one of them. Map
    // rooms {"hall", "attic"} turn away a readable "closeup".
    if (rooms.empty() || std::find(rooms.begin(), rooms.end(), name) != rooms.end())
        return {};
    return "-location: '" + name + "' is no room a story can stand in; " + Rooms();
}

std::string MissingGame()
{
    const cPlayerState* player = cPlayerState::Current();
    if (!player)
        return "-load: there is no game to continue, as there is no player yet (start without -load)";
    // A player whose current location is empty has no game to continue.
    if (player->currentLocation.empty())
        return "-load: there is no game to continue: the player '" + Utf16ToUtf8(player->GetPlayerName()) +
               "' has not begun one (start without -load)";
    return {};
}

std::string MissingMovie(const std::string& name)
{
    cMovieResourcePtr movie;
    movie.Assign(MovieRegistry(), cName(name));
    if (!movie)
        return "-movie: the content has no movie '" + name + "'; it has: " + Listed(NamesOf(MovieRegistry()));
    const cMovieClip* clip = movie->GetMovieClip();
    // A movie needs a clip with a picture or a sound; one with neither is refused.
    if (!clip || (!clip->HasVideo() && !clip->HasAudio()))
        return "-movie: the movie '" + name + "' cannot be played: neither picture nor sound can be read from it";
    return {};
}

std::string MissingMinigame(const std::string& type, const std::vector<std::string>& types)
{
    // A minigame is made from the scene of its type's name.
    std::vector<std::string> made;
    // Only the types that have a scene are kept, in the given order, so a type without one is
    // refused like an unknown type and left out of the listing.
    for (const std::string& each : types)
        if (cMinigame::HasScene(cName(each)))
            made.push_back(each);
    // The requested type must be one of those kept.
    if (std::find(made.begin(), made.end(), type) != made.end())
        return {};
    return "-minigame: the game has no minigame '" + type + "'; it has: " + Listed(made);
}

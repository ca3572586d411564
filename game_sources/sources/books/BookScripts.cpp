/*
 * Registers the diary's script functions and "open_special_url", keeping the diary's page,
 * background and map lists in the current player state. Each list is a vector of names used as an
 * ordered set: AddOnce keeps duplicates out and RemoveFirst drops one entry. Map pages live in
 * three lists: known, new (not yet revealed on the global map) and disabled. The script functions
 * keep these three lists in step. Every function does nothing when there is no current player
 * state. The special address is read from a file in the game folder, and it goes to the opener
 * only after IsOpenableAddress accepts it.
 */
#include "books/BookScripts.h"

#include <algorithm>
#include <cctype>

#include "books/iBookGame.h"
#include "cMemoryStream.h"
#include "state/GameReportSites.h"
#include "state/ScriptArgs.h"
#include "state/cPlayerState.h"
#include "state/cScriptFunctionSet.h"
#include "win32.h"

namespace {

using NameList = std::vector<std::string>;

// Linear search by exact, case-sensitive match.
bool Holds(const NameList& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A name is added at most once, so repeating a script call leaves the list as it was.
void AddOnce(NameList& list, const std::string& name)
{
    if (!Holds(list, name))
        list.push_back(name);
}

// Only the first match goes, and a missing name is ignored.
void RemoveFirst(NameList& list, const std::string& name)
{
    auto it = std::find(list.begin(), list.end(), name);
    if (it != list.end())
        list.erase(it);
}

// Argument 1 is the page name. Pages keep the order they were first added in, and cDiary::Show
// pairs them into spreads in that order.
void AddPage(cScriptCall* call)
{
    if (cPlayerState* state = cPlayerState::Current())
        AddOnce(state->diaryPages, cScriptArgs(call).Text(1));
}

// Arguments: 1 is the spread index, 2 and 3 are the left and right background names. Example:
// index 300 is reported and stored at 255, while index -1 is reported and dropped.
void SetBack(cScriptCall* call)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    cScriptArgs args(call);
    int32_t index = args.Int(1);
    if (index < 0) {
        ENGINE_REPORT(REPORT_ERROR, kSiteDiaryBackIndex, "diary_set_back: index %d is below 0, ignored\n", index);
        return;
    }
    if (index > BookScripts::kMaxDiaryBack) {
        ENGINE_REPORT(REPORT_ERROR, kSiteDiaryBackIndex, "diary_set_back: index %d capped to %d\n", index,
                      BookScripts::kMaxDiaryBack);
        index = BookScripts::kMaxDiaryBack;
    }
    auto& backs = state->diaryBacks;
    // Grows the list so the index exists. Example: index 3 on a list of size 1 makes it size 4,
    // with entries 1 and 2 left as empty name pairs.
    if (size_t(index) >= backs.size())
        backs.resize(size_t(index) + 1);
    backs[size_t(index)] = {args.Text(2), args.Text(3)};
}


// A new map page goes into both the known and the new list. The global map later reveals it and
// removes it from the new list.
void AddMap(cScriptCall* call)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    const std::string name = cScriptArgs(call).Text(1);
    AddOnce(state->mapPages, name);
    AddOnce(state->newMapPages, name);
}

void RemoveMap(cScriptCall* call)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    cScriptArgs args(call);
    // With no arguments every map page is forgotten, together with its new and disabled marks.
    if (args.Count() == 0) {
        state->mapPages.clear();
        state->newMapPages.clear();
        state->disabledMapPages.clear();
        return;
    }
    // Each named page leaves all three lists, so no stale new or disabled mark survives a later
    // re-add.
    for (int i = 1; i <= args.Count(); ++i) {
        const std::string name = args.Text(i);
        RemoveFirst(state->mapPages, name);
        RemoveFirst(state->newMapPages, name);
        RemoveFirst(state->disabledMapPages, name);
    }
}

// Argument 1 is the flag, and any further arguments name pages.
void EnableMap(cScriptCall* call)
{
    cPlayerState* state = cPlayerState::Current();
    if (!state)
        return;
    cScriptArgs args(call);
    const bool enabled = args.Bool(1);
    // Flag alone: true enables every page, false disables every page known now. Pages added later
    // start enabled, since the disabled list is a copy.
    if (args.Count() <= 1) {
        state->disabledMapPages.clear();
        if (!enabled)
            state->disabledMapPages = state->mapPages;
        return;
    }
    for (int i = 2; i <= args.Count(); ++i) {
        const std::string name = args.Text(i);
        if (enabled)
            RemoveFirst(state->disabledMapPages, name);
        else
            AddOnce(state->disabledMapPages, name);
    }
}

// Reads the whole file and cuts the text to the bytes actually read. An unreadable file gives an
// empty string.
std::string ReadText(const char* path)
{
    cMemoryStream stream;
    if (!ReadFileToStream(path, nullptr, stream))
        return std::string();
    std::string text(size_t(stream.GetSize()), '\0');
    if (!text.empty())
        text.resize(stream.Read(text.data(), uint32_t(text.size())));
    return text;
}

// Strips whitespace at both ends. Bytes are tested as unsigned, so high bytes never reach isspace
// as negative values.
std::string Trim(std::string text)
{
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && space(text.back()))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && space(text[start]))
        ++start;
    return text.substr(start);
}

// Script arguments are ignored, because the address comes only from the game folder's files.
void OpenSpecialUrl(cScriptCall*)
{
    const std::string address = BookScripts::SpecialAddress();
    if (!BookScripts::IsOpenableAddress(address)) {
        ENGINE_REPORT(REPORT_ERROR, kSiteSpecialUrlRefused,
                      "open_special_url: '%s' is not a web or mail address, nothing opened\n", LogText(address).c_str());
        return;
    }
    OpenUrl(address);
}

} // namespace

namespace BookScripts {

std::string SpecialAddress()
{
    // An internet shortcut is "[InternetShortcut]" with a "URL=" line; the
    // address is taken from it instead of handing the file to a shell.
    const std::string shortcut = ReadText("url.url");
    // A non-empty url.url wins even when it holds no URL line; then the result is empty and
    // url.txt is not read.
    if (!shortcut.empty()) {
        size_t at = 0;
        while (at < shortcut.size()) {
            // Lines are split on '\n'. Trim also removes a trailing '\r', so CRLF files work.
            size_t end = shortcut.find('\n', at);
            if (end == std::string::npos)
                end = shortcut.size();
            const std::string line = Trim(shortcut.substr(at, end - at));
            // The key matches in any case, so "url=x" and "URL=x" both give "x". A bare "URL=" has
            // size 4 and is skipped.
            if (line.size() > 4 && std::equal(line.begin(), line.begin() + 4, "URL=",
                                              [](char a, char b) { return std::toupper((unsigned char)a) == b; }))
                return Trim(line.substr(4));
            at = end + 1;
        }
        return std::string();
    }
    std::string text = ReadText("url.txt");
    // find gives npos when there is no zero byte, so min keeps the whole text. Otherwise the text
    // ends before the first zero.
    text.resize(std::min(text.size(), text.find('\0')));
    return Trim(text);
}

bool IsOpenableAddress(const std::string& address)
{
    // Longer than any browser takes; the opener's argument has a limit too.
    if (address.size() > kMaxAddressBytes)
        return false;
    // The scheme is the lower-cased text before the first colon. Without a colon it covers the
    // whole address and the address is refused.
    std::string scheme;
    for (char c : address) {
        if (c == ':')
            break;
        scheme += char(std::tolower((unsigned char)c));
    }
    if (scheme.size() == address.size())
        return false;
    const std::string rest = address.substr(scheme.size() + 1);
    // A control byte anywhere in the address, scheme included, refuses it.
    for (char c : address)
        if ((unsigned char)c < 0x20 || c == 0x7f)
            return false;
    if (scheme == "mailto")
        return !rest.empty();
    return (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.rfind("//", 0) == 0;
}

} // namespace BookScripts

// Apart from diary_show, each function reaches its state through cPlayerState::Current at call
// time, not at registration.
void AddBookScriptFunctions(cScriptFunctionSet& set, iBookGame& game)
{
    set.Add("diary_add_page", &AddPage);
    set.Add("diary_set_back", &SetBack);
    set.Add("diary_show", [&game](cScriptCall*) { game.OpenDiary(); });
    set.Add("diary_add_map", &AddMap);
    set.Add("diary_remove_map", &RemoveMap);
    set.Add("diary_enable_map", &EnableMap);
    set.Add("open_special_url", &OpenSpecialUrl);
}

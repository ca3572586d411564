/*
 * Registers the diary and special-address script functions as the game does, into the global
 * script server, and runs short Lua bodies against a fresh player state. The tests then read the
 * diary pages, backgrounds and map lists, the captured log, and a count of diary openings. Special
 * addresses come from url.url or url.txt in the current folder. A shell script stands in as the
 * URL opener and appends each argument to calls.txt, so the tests can see whether anything was
 * opened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "LogCapture.h"
#include "PlatShell.h"
#include "books/BookScripts.h"
#include "books/iBookGame.h"
#include "cMemoryStream.h"
#include "cScriptServer.h"
#include "cScriptState.h"
#include "game/GameScriptTable.h"
#include "game/cDeferredScriptCalls.h"
#include "state/ScriptArgs.h"
#include "state/cPlayerState.h"
#include "state/cScriptFunctionSet.h"

namespace BookScriptTests {

namespace {

using Names = std::vector<std::string>;

// The diary functions registered as the game registers them, run from a
// script on the game thread against a fresh player state.
struct BookScriptRig
{
    LogCapture log;
    cPlayerState state;
    cDeferredScriptCalls later;
    // Declared before `diary` because members are built in declaration order, and the Diary binds
    // a reference to this counter.
    int opened = 0;
    // The game's diary holder, counting the openings.
    struct Diary : iBookGame
    {
        int& opened;
        explicit Diary(int& count) : opened(count) {}
        void OpenDiary() override { ++opened; }
    } diary{opened};

    // Each rig registers the functions again, so every test gets handlers bound to its own state
    // and diary.
    BookScriptRig()
    {
        MarkGameThread();
        state.Activate();
        cScriptFunctionSet offered;
        AddBookScriptFunctions(offered, diary);
        RegisterGameScriptFunctions(cScriptServer::Instance(), offered, later);
    }

    void Run(const std::string& body)
    {
        // The body is wrapped in a function go(), and each Run builds a new script state that
        // calls it.
        cScriptState script(cName("book_script_test"), cMemoryStream("function go()\n" + body + "\nend\n"));
        script.Call("go");
    }
};

// Binary mode writes the bytes unchanged, NUL bytes included; the temporary stream closes the file
// at the end of the statement.
void WriteFile(const char* name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

} // namespace

TEST(BookScripts, PagesAndBackgrounds)
{
    BookScriptRig rig;
    // The repeated 'p1' is added once, index 3 pads the list with empty pairs up to four entries,
    // and -1 is refused with a log line.
    rig.Run("diary_add_page('p1') diary_add_page('p2') diary_add_page('p1')\n"
            "diary_set_back(3, 'l3', 'r3')\n"
            "diary_set_back(1, 'l1', 'r1')\n"
            "diary_set_back(-1, 'bad', 'bad')\n"
            "diary_show()");
    EXPECT_EQ(rig.state.diaryPages, (Names{"p1", "p2"}));
    using Back = std::pair<std::string, std::string>;
    EXPECT_EQ(rig.state.diaryBacks, (std::vector<Back>{{"", ""}, {"l1", "r1"}, {"", ""}, {"l3", "r3"}}));
    EXPECT_EQ(rig.log.Count("diary_set_back: index -1 is below 0"), 1);
    EXPECT_EQ(rig.opened, 1);

    // An index of 100000 is capped to kMaxDiaryBack, so the list grows to the cap plus one and
    // ends with the new pair.
    rig.Run("diary_set_back(100000, 'far', 'away')");
    ASSERT_EQ(rig.state.diaryBacks.size(), size_t(BookScripts::kMaxDiaryBack) + 1);
    EXPECT_EQ(rig.state.diaryBacks.back(), (Back{"far", "away"}));
    EXPECT_EQ(rig.log.Count("capped to 255"), 1);
}

TEST(BookScripts, MapLists)
{
    // Each case gets a new rig, so the lists start empty. diary_enable_map(false) without names
    // disables every listed page, and with names it disables those names once each, even the
    // unlisted 'x'. diary_remove_map() without names clears all three lists.
    const struct
    {
        const char* script;
        Names pages, fresh, disabled;
    } cases[] = {
        {"diary_add_map('a') diary_add_map('b') diary_add_map('a')", {"a", "b"}, {"a", "b"}, {}},
        {"diary_add_map('a') diary_add_map('b') diary_add_map('c') diary_enable_map(false)",
         {"a", "b", "c"}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"diary_add_map('a') diary_add_map('b') diary_add_map('c') diary_enable_map(false) diary_enable_map(true, 'b')",
         {"a", "b", "c"}, {"a", "b", "c"}, {"a", "c"}},
        {"diary_add_map('a') diary_enable_map(false, 'a', 'x', 'a')", {"a"}, {"a"}, {"a", "x"}},
        {"diary_add_map('a') diary_add_map('b') diary_enable_map(false) diary_enable_map(true)",
         {"a", "b"}, {"a", "b"}, {}},
        {"diary_add_map('a') diary_add_map('b') diary_enable_map(false, 'b') diary_remove_map('b', 'zzz')",
         {"a"}, {"a"}, {}},
        {"diary_add_map('a') diary_add_map('b') diary_enable_map(false) diary_remove_map()", {}, {}, {}},
    };
    for (const auto& c : cases) {
        BookScriptRig rig;
        rig.Run(c.script);
        EXPECT_EQ(rig.state.mapPages, c.pages) << c.script;
        EXPECT_EQ(rig.state.newMapPages, c.fresh) << c.script;
        EXPECT_EQ(rig.state.disabledMapPages, c.disabled) << c.script;
    }
}

TEST(BookScripts, SpecialAddressFromTheGameFolder)
{
    LogCapture log; // a fresh current folder
    // A non-empty url.url decides alone: its URL= line, or nothing when it has none, even with
    // url.txt present. An empty url.url falls through to url.txt, whose text stops at a NUL byte
    // and loses a trailing newline. Only http(s) addresses with "//", and mailto, are openable,
    // and a newline inside refuses one.
    const struct
    {
        std::optional<std::string> url;  // "url.url", none when absent
        std::optional<std::string> text; // "url.txt"
        const char* address;
        bool openable;
    } cases[] = {
        {{}, {}, "", false},
        {"", "https://example.org/more\n", "https://example.org/more", true},
        {"[InternetShortcut]\r\nURL=http://example.org/x\r\n", "https://other", "http://example.org/x", true},
        {"[InternetShortcut]\nIconIndex=0\n", "https://other", "", false},
        {{}, std::string("mailto:team@example.org\0junk", 28), "mailto:team@example.org", true},
        {{}, "file:///etc/passwd", "file:///etc/passwd", false},
        {{}, "-x http://example.org", "-x http://example.org", false},
        {{}, "javascript:alert(1)", "javascript:alert(1)", false},
        {{}, "http:no-slashes", "http:no-slashes", false},
        {{}, "https://example.org/a\nb", "https://example.org/a\nb", false},
    };
    for (const auto& c : cases) {
        // Both files are removed before each case so one case's file cannot decide the next.
        std::filesystem::remove("url.url");
        std::filesystem::remove("url.txt");
        if (c.url)
            WriteFile("url.url", *c.url);
        if (c.text)
            WriteFile("url.txt", *c.text);
        const std::string address = BookScripts::SpecialAddress();
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(BookScripts::IsOpenableAddress(address), c.openable) << address;
    }
}

TEST(BookScripts, SpecialUrlStartsTheOpenerOnlyForWebAddresses)
{
    BookScriptRig rig;
    TempFolder tools;
    tools.Write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> " + tools.File("calls.txt") + "\n");
    // The opener must be executable to be started.
    std::filesystem::permissions(tools.File("opener.sh"), std::filesystem::perms::owner_all);
    plat::SetUrlOpener(tools.File("opener.sh"));

    WriteFile("url.txt", "file:///etc/passwd");
    rig.Run("open_special_url()");
    EXPECT_EQ(rig.log.Count("is not a web or mail address, nothing opened"), 1);

    WriteFile("url.txt", "https://example.org/help");
    rig.Run("open_special_url()");
    // Polls up to 300 times 10 ms, about 3 s, because calls.txt may be filled after Run has
    // returned.
    for (int i = 0; i < 300 && tools.Read("calls.txt").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The opener is cleared so later tests do not start this script.
    plat::SetUrlOpener("");
    EXPECT_EQ(tools.Read("calls.txt"), "https://example.org/help\n");
    EXPECT_EQ(rig.log.Count("URL Exec succeeded. URL: 'https://example.org/help'"), 1);
}

TEST(BookScripts, HostileSpecialAddressesReachTheLogEscapedAndCut)
{
    BookScriptRig rig;
    TempFolder tools;
    tools.Write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> " + tools.File("calls.txt") + "\n");
    std::filesystem::permissions(tools.File("opener.sh"), std::filesystem::perms::owner_all);
    plat::SetUrlOpener(tools.File("opener.sh"));

    // A terminal's escape sequences and a bell: refused, and escaped.
    WriteFile("url.txt", "\x1b]0;owned\x07\x1b[2J\xc2\x9b" "31mjavascript:x");
    rig.Run("open_special_url()");
    EXPECT_EQ(rig.log.Count("'\\x1b]0;owned\\x07\\x1b[2J\\u009b31mjavascript:x' is not a web or mail address"), 1)
        << rig.log.Text();
    EXPECT_EQ(rig.log.Text().find('\x1b'), std::string::npos);

    // A web address of 50 MB: refused before the opener, a short log line.
    const size_t before = rig.log.Text().size();
    // 50u << 20 is 52,428,800 bytes of 'a' after the host.
    WriteFile("url.txt", "https://example.org/" + std::string(50u << 20, 'a'));
    rig.Run("open_special_url()");
    // Either quoting of the cut address is accepted, but exactly one such line must be logged.
    EXPECT_EQ(rig.log.Count("more bytes not shown] is not a web or mail address") +
                  rig.log.Count("more bytes not shown]' is not a web or mail address"),
              1);
    EXPECT_LT(rig.log.Text().size() - before, 2048u);
    // A 1000-character address is still openable, so the refusal above comes from its length.
    EXPECT_TRUE(BookScripts::IsOpenableAddress("https://example.org/" + std::string(1000, 'a')));

    // The 100 ms pause gives a wrongly started opener time to write before the file is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    plat::SetUrlOpener("");
    EXPECT_EQ(tools.Read("calls.txt"), "") << "nothing opened";
}

} // namespace BookScriptTests

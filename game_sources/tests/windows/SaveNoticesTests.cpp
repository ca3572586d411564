// A folder shown where room is short: whole when it fits, the home folder
// as "~", then the middle left out for an ellipsis.
#include <gtest/gtest.h>

#include <string>

#include "StringUtils.h"
#include "windows/SaveNotices.h"

namespace SaveNoticesTests {

namespace {

// Each case pairs a folder and a home with a room limit and the exact text ShortenedFolder must
// return; what labels the case when it fails.
struct FolderCase
{
    const char* what;
    std::u16string folder, home;
    // Counted as UTF-16 code units, because the fit test compares text.size() with it. In "never
    // half a character" each emoji costs two: the ellipsis (1) plus two emoji (4) makes 5 within
    // 6, while a third emoji would make 7.
    size_t room; // code units
    std::u16string shown;
};

} // namespace

TEST(SaveNotices, AFolderIsShortenedToItsRoom)
{
    const std::u16string local = u"/home/maximilian/.local/share/velkorine/Ostrid_Morvance";
    // Example: with room 30, "~/…/velkorine/Ostrid_Morvance" is 29 units, but keeping "/share" as
    // well would make 35. "/home/maximiliane" gets no "~", so the home only matches up to a
    // separator.
    const FolderCase cases[] = {
        {"fits: left whole", u"/home/ida/saves", u"/home/ida", 40, u"/home/ida/saves"},
        {"the home as ~", local, u"/home/maximilian", 45, u"~/.local/share/velkorine/Ostrid_Morvance"},
        {"a home written with a slash at its end", local, u"/home/maximilian/", 45,
         u"~/.local/share/velkorine/Ostrid_Morvance"},
        {"the home as ~ and the middle left out", local, u"/home/maximilian", 30,
         u"~/\u2026/velkorine/Ostrid_Morvance"},
        {"the home itself", u"/home/maximilian", u"/home/maximilian", 10, u"~"},
        {"a folder whose name begins with the home's", u"/home/maximiliane/velkorine/Ostrid_Morvance",
         u"/home/maximilian", 30, u"/home/\u2026/Ostrid_Morvance"},
        {"the root as home", u"/var/games/saves/velkorine/Ostrid_Morvance", u"/", 30, u"/var/\u2026/Ostrid_Morvance"},
        {"no home", u"/var/games/saves/velkorine/Ostrid_Morvance", u"", 35, u"/var/\u2026/velkorine/Ostrid_Morvance"},
        {"one name without separators", u"abcdefghijklmnopqrstuvwxyz0123456789", u"", 13, u"abcd\u202623456789"},
        {"a last name too long", u"/home/abcdefghijklmnopqrstuvwxyz0123456789", u"", 16, u"/home\u20260123456789"},
        {"never half a character", u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600", u"", 6,
         u"\u2026\U0001F600\U0001F600"},
        {"no room at all", u"/home/ida/saves", u"", 0, u"\u2026"},
    };
    for (const FolderCase& c : cases) {
        // The lambda is the function's only measure of room. With room 0 not even the lone
        // ellipsis fits, yet "no room at all" still expects it back.
        const std::u16string shown =
            ShortenedFolder(c.folder, c.home, [&](std::u16string_view text) { return text.size() <= c.room; });
        // Both sides go through Utf16ToUtf8 before comparing; c.what tells which case failed.
        EXPECT_EQ(Utf16ToUtf8(shown), Utf16ToUtf8(c.shown)) << c.what;
    }
}

} // namespace SaveNoticesTests

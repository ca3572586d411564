/*
 * Checks that the current folder holds a game_pack; when it does not, it reports the folder and
 * how to start the game, and returns false.
 */
#include "game/GameContent.h"

#include "ErrorReport.h"
#include "FileFolders.h"
#include "LogPath.h"
#include "win32.h"

namespace {
constexpr cReportSite kSiteNoContent{"game_sources\\sources\\game\\GameContent", 14};
} // namespace

bool GameContentFound()
{
    // The one container every start mounts: a folder or a pack.
    if (FileExists("game_pack"))
        return true;
    ENGINE_REPORT(REPORT_ERROR, kSiteNoContent,
                  "The game's content is not in '%s' (no game_pack there); nothing is played or saved. Start the "
                  "game with scripts/play.sh, or from the folder that holds its content (demo/ in the source tree)\n",
                  LogPath(GetCurrentFolder()).c_str());
    return false;
}

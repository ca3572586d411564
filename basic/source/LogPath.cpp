/*
 * Converts an engine path to native form, then escapes and cuts it for the log.
 */
#include "LogPath.h"

#include "ErrorReport.h"
#include "PlatPath.h"

std::string LogPath(std::string_view enginePath)
{
    return LogText(plat::ToNativePath(enginePath), 4096);
}

#include "windows/SaveNotices.h"

#include "LogPath.h"
#include "StringUtils.h"
#include "windows/MenuUtil.h"

namespace {

const char* CauseKey(eWriteFailure cause)
{
    switch (cause) {
    case eWriteFailure::kDiskFull:
        return "save_failed_disk_full";
    case eWriteFailure::kReadOnly:
        return "save_failed_read_only";
    case eWriteFailure::kNoPermission:
        return "save_failed_no_permission";
    default:
        return "save_failed_other";
    }
}

} // namespace

std::u16string SaveFailedText(std::string_view key, eWriteFailure cause, const std::string& folder)
{
    const std::u16string format = MenuUtil::Text(key);
    const std::u16string values[] = {MenuUtil::Text(CauseKey(cause)), Utf8ToWide(LogPath(folder))};
    std::u16string text;
    for (size_t at = 0; at < format.size(); ++at) {
        const char16_t next = at + 1 < format.size() ? format[at + 1] : u'\0';
        if (format[at] == u'%' && (next == u'1' || next == u'2')) {
            text += values[next - u'1'];
            ++at;
        } else {
            text += format[at];
        }
    }
    return text;
}

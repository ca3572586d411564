#include "windows/SaveNotices.h"

#include <optional>
#include <vector>

#include "LogPath.h"
#include "StringUtils.h"
#include "windows/MenuUtil.h"
#include "windows/MessageBoxes.h"

namespace {

// With no box to measure in, nothing shows the text; a short folder keeps
// it readable wherever else it goes.
constexpr size_t kUnmeasuredFolder = 40;

constexpr char16_t kEllipsis = u'\u2026';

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

std::u16string Fill(const std::u16string& format, const std::u16string (&values)[2])
{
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

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The first `kept` code units of `path` around an ellipsis, a third from its
// start and the rest from its end, never half a surrogate pair.
std::u16string CutMiddle(std::u16string_view path, size_t kept)
{
    size_t head = kept / 3, tail = kept - head;
    if (head > 0 && head < path.size() && IsLowSurrogate(path[head]))
        --head;
    if (tail > 0 && tail < path.size() && IsLowSurrogate(path[path.size() - tail]))
        --tail;
    return std::u16string(path.substr(0, head)) + kEllipsis + std::u16string(path.substr(path.size() - tail));
}

} // namespace

std::u16string ShortenedFolder(std::u16string_view folder, std::u16string_view home,
                               const std::function<bool(std::u16string_view)>& fits)
{
    if (fits(folder))
        return std::u16string(folder);
    std::u16string path(folder);
    while (home.size() > 1 && home.back() == u'/')
        home.remove_suffix(1);
    // The root as home would turn every folder into one of the home's.
    if (home.size() > 1 && path.starts_with(home) && (path.size() == home.size() || path[home.size()] == u'/')) {
        path = u"~" + path.substr(home.size());
        if (fits(path))
            return path;
    }

    // Its first name (with the root before it) and its last names.
    const size_t first = path.find(u'/', path.find_first_not_of(u'/'));
    std::vector<size_t> starts; // of the names after the first, last first
    if (first != std::u16string::npos)
        for (size_t at = path.size(); at > first + 1;) {
            const size_t slash = path.rfind(u'/', at - 1);
            if (slash + 1 < at)
                starts.push_back(slash + 1);
            at = slash;
        }
    // A line that fills the box may leave it where a longer one would have
    // wrapped: each candidate is tried, the longest first.
    for (size_t k = starts.size(); k-- > 1;) {
        std::u16string shown = path.substr(0, first) + u'/' + kEllipsis + u'/' + path.substr(starts[k - 1]);
        if (fits(shown))
            return shown;
    }

    // A name too long for the room: as much of it as fits. A cut of some
    // characters fits, one of more does not; between them lies the most (a
    // cut of none is the lone ellipsis).
    size_t fitting = 0, failing = path.size();
    while (failing - fitting > 1) {
        const size_t kept = (fitting + failing) / 2;
        (fits(CutMiddle(path, kept)) ? fitting : failing) = kept;
    }
    return CutMiddle(path, fitting);
}

std::u16string SaveFailedText(std::string_view key, eWriteFailure cause, const std::string& folder)
{
    return SaveFailedText(key, cause, folder, GetHomeFolder());
}

std::u16string SaveFailedText(std::string_view key, eWriteFailure cause, const std::string& folder,
                              const std::string& home)
{
    const std::u16string format = MenuUtil::Text(key);
    std::u16string values[] = {MenuUtil::Text(CauseKey(cause)), std::u16string()};
    return TextWithFolder(
        Utf8ToWide(LogPath(folder)), home.empty() ? u"" : Utf8ToWide(LogPath(home)), [&](std::u16string_view shown) {
            values[1] = shown;
            return Fill(format, values);
        });
}

std::u16string TextWithFolder(std::u16string_view folder, std::u16string_view home,
    const std::function<std::u16string(std::u16string_view)>& text)
{
    auto fits = [&](std::u16string_view shown) {
        const std::optional<bool> inBoxes = MessageFitsBoxes(text(shown));
        return inBoxes ? *inBoxes : shown.size() <= kUnmeasuredFolder;
    };
    return text(ShortenedFolder(folder, home, fits));
}

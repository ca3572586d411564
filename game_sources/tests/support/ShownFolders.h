#pragma once
// A folder or file named in a message box, which may shorten it where room
// is short: the tests take it in each form the box may give it.
#include <string>
#include <vector>

// `shown` is `folder` as a box may show it: whole, or with its start (up to
// a separator) as "~" and an ellipsis for a part of its middle.
inline bool ShowsFolder(const std::string& shown, const std::string& folder)
{
    std::vector<std::string> forms{folder};
    for (size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1))
        forms.push_back("~" + folder.substr(at));
    const std::string ellipsis = "\xE2\x80\xA6";
    const size_t cut = shown.find(ellipsis);
    for (const std::string& form : forms) {
        if (shown == form)
            return true;
        if (cut == std::string::npos)
            continue;
        const std::string head = shown.substr(0, cut), tail = shown.substr(cut + ellipsis.size());
        if (head.size() + tail.size() < form.size() && form.starts_with(head) && form.ends_with(tail))
            return true;
    }
    return false;
}

// `said` is `message` with `folder` in it as a box may show it.
inline bool SaysWithFolder(const std::string& said, const std::string& message, const std::string& folder)
{
    const size_t at = folder.empty() ? std::string::npos : message.find(folder);
    if (at == std::string::npos)
        return said == message;
    const std::string before = message.substr(0, at), after = message.substr(at + folder.size());
    return said.size() >= before.size() + after.size() && said.starts_with(before) && said.ends_with(after) &&
        ShowsFolder(said.substr(before.size(), said.size() - before.size() - after.size()), folder);
}

/*
 * Parses a backslash-separated child path one element at a time, and Tail re-parses the remainder
 * for the next step of a walk.
 */
#include "cObjectPath.h"

void cObjectPath::Set(std::string_view text)
{
    // Only the first backslash splits the text. For example, "a\b\c" gives first "a" and rest
    // "b\c".
    size_t slash = text.find('\\');
    if (slash == std::string_view::npos) {
        first = cName(text);
        rest.clear();
    } else {
        first = cName(text.substr(0, slash));
        rest.assign(text.substr(slash + 1));
    }
}

cObjectPath cObjectPath::Tail() const
{
    cObjectPath tail;
    // When the rest is empty, the tail keeps its default invalid first name and ends the walk.
    if (!rest.empty())
        tail.Set(rest);
    return tail;
}

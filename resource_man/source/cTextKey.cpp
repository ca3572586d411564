/*
 * Splits a backslash path into a cTextKey from the right, so any levels beyond three stay joined
 * in mOuter.
 */
#include "cTextKey.h"

#include "EngineNames.h"

cTextKey::cTextKey() : mOuter(kNameDefault), mInner(kNameDefault), mEntry(kNameDefault)
{
}

void cTextKey::Parse(std::string_view path)
{
    size_t last = path.rfind('\\');
    if (last == std::string_view::npos) {
        mOuter = kNameDefault;
        mInner = kNameDefault;
        mEntry = cName(path);
        return;
    }
    mEntry = cName(path.substr(last + 1));
    // The last == 0 check stops last - 1 from wrapping to npos, which would find the same
    // backslash again; a path like \c thus gives an empty inner name.
    size_t previous = last == 0 ? std::string_view::npos : path.rfind('\\', last - 1);
    if (previous == std::string_view::npos) {
        mOuter = kNameDefault;
        mInner = cName(path.substr(0, last));
        return;
    }
    mInner = cName(path.substr(previous + 1, last - previous - 1));
    mOuter = cName(path.substr(0, previous));
}

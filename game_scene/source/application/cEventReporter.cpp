/*
 * Holds the first live cEventReporter as the single target: the constructor claims the slot only
 * while it is empty, and the destructor clears it only for its owner. Report turns an event into
 * its localised text, or the event name itself, and hands it over as UTF-8.
 */
#include "cEventReporter.h"

#include "StringUtils.h"
#include "cTextManager.h"

namespace {
cEventReporter* gReporter = nullptr;
}

cEventReporter::cEventReporter()
{
    if (!gReporter)
        gReporter = this;
}

cEventReporter::~cEventReporter()
{
    if (gReporter == this)
        gReporter = nullptr;
}

cEventReporter* cEventReporter::Instance()
{
    return gReporter;
}

void cEventReporter::Report(const std::string& category, const std::string& event)
{
    if (!gReporter)
        return;
    static const cName eventName("event"), description("description");
    std::u16string text = cTextManager::Instance()->Find(cTextKey(eventName, description, cName(event)));
    if (text.empty())
        text = Utf8ToWide(event);
    gReporter->OnReport(category, Utf16ToUtf8(text));
}

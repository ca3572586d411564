/*
 * Binds numeric font ids to fonts found by name in the font registry, answers lookups with a
 * fallback, and drops entries that point at a dying font.
 */
#include "cDefaultTextRender.h"

#include "ErrorReport.h"
#include "cFontResource.h"
#include "GraphicsReportSites.h"

void cDefaultTextRender::SetFont(int32_t id, const cName& name)
{
    if (auto* font = static_cast<cFontResource*>(FindRegisteredResource(FontRegistry(), name)))
        mFonts[id] = font;
}

cFontResource* cDefaultTextRender::GetFont(int32_t id) const
{
    auto it = mFonts.find(id);
    if (it != mFonts.end())
        return it->second;
    ENGINE_REPORT(REPORT_LOCATED, kSiteNoFont, "Font (%i) wasn't found\n", id);
    return mFonts.empty() ? nullptr : mFonts.begin()->second;
}

void cDefaultTextRender::ForgetFont(const cFontResource* font)
{
    for (auto it = mFonts.begin(); it != mFonts.end();)
        it = it->second == font ? mFonts.erase(it) : std::next(it);
}

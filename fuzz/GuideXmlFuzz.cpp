// The strategy guide's XML: any document gives chapters whose first pages
// are in order within the pages, and pages that name their chapter.
#include <cstdint>
#include <vector>

#include "books/cGuideWindow.h"
#include "cMemoryStream.h"
#include "cXmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    cMemoryStream input(data, static_cast<uint32_t>(size));
    cXmlDocument doc;
    if (!doc.Load(input))
        return 0;
    std::vector<cGuideWindow::Chapter> chapters;
    std::vector<cGuideWindow::Page> pages;
    cGuideWindow::Parse(doc.GetRoot(), chapters, pages);
    int32_t previous = 0;
    for (const auto& chapter : chapters) {
        if (chapter.firstPage < previous || chapter.firstPage > int32_t(pages.size()))
            __builtin_trap();
        previous = chapter.firstPage;
    }
    for (const auto& page : pages)
        if (page.chapter < 0 || page.chapter >= int32_t(chapters.size()))
            __builtin_trap();
    return 0;
}

#pragma once
#include <cstdint>
#include <map>

#include "cName.h"

class cFontResource;

// The font table: numeric font ids bound to font resources. It holds no
// counts; the fonts live in their containers (a dying font leaves the table).
class cDefaultTextRender
{
public:
    // An unknown name changes nothing.
    void SetFont(int32_t id, const cName& name);
    // Unknown id: a report and the font of the smallest id (null when empty).
    cFontResource* GetFont(int32_t id) const;
    void ForgetFont(const cFontResource* font);
    size_t GetFontCount() const { return mFonts.size(); }

private:
    std::map<int32_t, cFontResource*> mFonts;
};

#pragma once
#include "cColor.h"
#include "cDefaultTextRender.h"
#include "cResourceRegistry.h"
#include "cSingleton.h"

class cFontResource;
class cTextMesh;

// The text renderer: owns the font table and draws laid-out text meshes.
class cDirectGraphicsText : public tSingleton<cDirectGraphicsText>
{
public:
    const char* GetClassName() const override { return "cDirectGraphicsText"; }
    cDefaultTextRender& GetRender() { return mRender; }

    // Nothing for an empty mesh. Binds the quads with the shared quad index
    // list, the filter of flag 0x40 and the font's texture, and draws the
    // glyphs tinted with the colour.
    static void DrawLayout(cTextMesh& mesh, const cColor& color);

private:
    cDefaultTextRender mRender;
};

// Points the handle at the table's font of that id (creating the renderer).
void SetFontById(cResourcePtr<cFontResource>& handle, int32_t id);

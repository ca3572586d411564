/*
 * Draws laid-out text meshes with their font's texture, and points font handles at the table's
 * font for an id.
 */
#include "cDirectGraphicsText.h"

#include "GraphicsLink.h"
#include "cDirectGraphics.h"
#include "cDirectGraphicsTexture.h"
#include "cFontResource.h"
#include "cScreenQuad.h"
#include "cTextMesh.h"

void cDirectGraphicsText::DrawLayout(cTextMesh& mesh, const cColor& color)
{
    cDirectGraphics* graphics = GetGraphicsObject();
    if (!graphics || mesh.GetTriangleCount() <= 0)
        return;
    mesh.GetQuads().Bind();
    if (cScreenQuad* quad = graphics->GetScreenQuad())
        quad->SetQuadIndices();
    // Filter mode 1 for meshes flagged for point filtering, and mode 2 otherwise.
    graphics->SetTextureFilter((mesh.GetFlags() & cTextMesh::kPointFilter) ? 1 : 2);
    cFontResource* font = mesh.GetFont();
    cTextureResource* texture = font ? font->GetTextureResource() : nullptr;
    if (texture && texture->GetTexture())
        texture->GetTexture()->Bind(0);
    else
        cDirectGraphicsTexture::UnbindStage(0);
    // Indices start at 0 over all quads in the buffer, with the mesh's triangle count.
    graphics->DrawIndexedTinted(0, mesh.GetQuads().GetCount(), uint32_t(mesh.GetTriangleCount()), color);
}

void SetFontById(cResourcePtr<cFontResource>& handle, int32_t id)
{
    cFontResource* font = cDirectGraphicsText::Instance()->GetRender().GetFont(id);
    if (!font) {
        // GetFont gives null only when the table is empty, and then the handle is cleared.
        handle.Reset();
        return;
    }
    // The handle takes a resource by name; the table's font is the
    // registry's entry of its name unless a later font shadows it.
    handle.Assign(FontRegistry(), font->GetName());
}

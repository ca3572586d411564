#pragma once
#include "GfxTypes.h"
#include "GfxUnknown.h"

#include <vector>

namespace plat {

// A list of vertex elements ending with GFXDECL_END.
class GfxVertexDeclaration : public GfxUnknown
{
public:
    explicit GfxVertexDeclaration(std::vector<GfxVertexElement> elements) : mElements(std::move(elements)) {}

    // Copies the elements, the end marker included; count gets their number.
    GfxResult GetDeclaration(GfxVertexElement* elements, uint32_t* count) const;
    // Without the end marker.
    const std::vector<GfxVertexElement>& Elements() const { return mElements; }

    static uint32_t TypeSize(uint8_t type);

private:
    std::vector<GfxVertexElement> mElements;
};

} // namespace plat

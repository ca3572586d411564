#pragma once
#include <cstdint>
#include <vector>

class cDirectGraphicsShader;
class cDirectGraphicsTexture;

// One subset of a model: a run of indexed triangles and the textures of its
// stages (an entry may be null), shifted by a texture offset.
class cMeshSubset
{
public:
    uint32_t startIndex = 0;
    uint32_t triangles = 0;
    float uOffset = 0.0f;
    float vOffset = 0.0f;
    std::vector<cDirectGraphicsTexture*> textures;

    // Each texture to its stage, its matrix translated by the offset in
    // units of the texture's own scale.
    void BindTextures() const;
    void BindTexturesWithShader(cDirectGraphicsShader* shader) const;
    // Clears the stages BindTextures set.
    void UnbindTextures() const;
};

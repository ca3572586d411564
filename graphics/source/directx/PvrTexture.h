#pragma once
#include <cstdint>

class cImageTexture;
class cStream;

// Reads PVR data (either header version) into an empty texture: a managed
// texture with one level per decoded level, every level filled. False, and
// the texture left empty, when the data is not a PVR image this device can
// show; the reader has reported why when the header was recognised.
bool LoadPvrTexture(cImageTexture& texture, const uint8_t* data, uint32_t size);
// The same for the stream from its position to its end.
bool LoadPvrTexture(cImageTexture& texture, cStream& stream);

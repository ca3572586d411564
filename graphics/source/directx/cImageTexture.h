#pragma once
#include <cstdint>
#include <string_view>

#include "cDirectGraphicsTexture.h"

class cStream;

// The engine texture in the forms loaders, movies and text need: decoded
// from an image file in memory, empty at a given size, or filled from
// uploaded 32-bit pixels; lockable and swappable so reloads keep holders'
// pointers valid.
class cImageTexture : public cDirectGraphicsTexture
{
public:
    cImageTexture() = default;
    // Decodes the stream from its position to its end. The format code 0
    // keeps the image's own format. Undecodable data leaves no texture.
    cImageTexture(cStream& stream, int32_t formatCode, uint32_t pool);
    // One level at the given size; the image size is that size.
    cImageTexture(uint32_t width, uint32_t height, int32_t formatCode, uint32_t pool, bool renderTarget);

    // Without a texture data is null. Height is the top level's.
    void Lock(void*& data, uint32_t& pitch, uint32_t& height, uint32_t level, bool discard);
    void Unlock(uint32_t level);
    // Copies width x height A8R8G8B8 pixels (rows of width x 4 bytes). A new
    // size makes a new one-level texture; the same size reuses it.
    void Upload(const uint32_t* pixels, uint32_t width, uint32_t height);
    void Swap(cImageTexture& other);

    // How loading an image file ended.
    enum class LoadResult
    {
        kLoaded,
        kRefused, // damaged or beyond the limits: the same bytes are refused again
        kFailed, // no texture for another reason (the device made none)
        kGivenUp, // the program is closing: nothing is known of the data
    };

    // Decodes an image file in memory into this object (replacing nothing:
    // the object must be empty). A refusal is reported with its reason,
    // naming `source` when given; a load given up while the program closes
    // is only noted in the log. Shared by the stream constructor, the
    // texture resources and tests.
    LoadResult LoadFromMemory(const uint8_t* data, uint32_t size, int32_t formatCode, uint32_t pool,
                              std::string_view source = {});

private:
    bool CreateSized(uint32_t width, uint32_t height, int32_t formatCode, uint32_t usage, uint32_t pool);
};

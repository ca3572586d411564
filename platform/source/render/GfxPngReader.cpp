/*
 * Decodes PNG data held in memory with libpng into A8R8G8B8 pixels, or reads only its header for
 * the size and the file's format. Read creates the libpng structures inside a PngRead; ReadHeader
 * reads up to the first data chunk and checks the limits, then ReadPixels sets transforms that
 * bring every pixel type to four bytes and reads all rows straight into the output vector. A
 * libpng error longjmps back to the setjmp of whichever helper is running, with its message kept
 * in the PngRead, and each failure clears `out` and turns that message into a GfxRefusal.
 */
#include "GfxPngReader.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

#include "PlatCloseRequest.h"

namespace plat {

namespace {

// Bytes B, G, R, A read as a little-endian uint32 give 0xAARRGGBB, so rows land in argb as
// A8R8G8B8 with no further conversion.
static_assert(std::endian::native == std::endian::little, "rows are written as B, G, R, A bytes");

// Everything libpng's callbacks and the jump back out of it touch lives
// here, outside the frame that calls setjmp.
struct PngRead {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[160] = {};
    bool givenUp = false;

    // Frees the read and info structs on every way out of Read, including after a longjmp, since
    // the PngRead lives in Read's own frame.
    ~PngRead()
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

void Note(PngRead& r, const char* text)
{
    // Cut short to fit the buffer; a later note replaces an earlier one.
    std::snprintf(r.message, sizeof r.message, "%s", text);
}

// libpng's errors end the read here; they are never printed.
void OnPngError(png_structp png, png_const_charp text)
{
    Note(*static_cast<PngRead*>(png_get_error_ptr(png)), text);
    // Jumps to the latest setjmp, so the libpng call that failed never returns to its caller.
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp png, png_bytep out, size_t length)
{
    PngRead& r = *static_cast<PngRead*>(png_get_io_ptr(png));
    // pos never passes size, so the subtraction cannot wrap; png_error does not return.
    if (length > r.size - r.pos)
        png_error(png, "PNG picture cut short");
    std::memcpy(out, r.data + r.pos, length);
    r.pos += length;
}

constexpr const char* kGivenUp = "PNG reading given up: the program is closing";

// After every row.
void OnPngRow(png_structp png, png_uint_32, int)
{
    if (IsClosing()) {
        static_cast<PngRead*>(png_get_error_ptr(png))->givenUp = true;
        png_error(png, kGivenUp);
    }
}

// The format of the file itself, not of the decoded pixels: a palette with a transparency chunk
// reports alpha, and RGB with alpha falls to the default.
uint32_t FormatOf(int colourType, bool transparency)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return GFXFMT_L8;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return GFXFMT_A8L8;
    case PNG_COLOR_TYPE_RGB: return GFXFMT_R8G8B8;
    case PNG_COLOR_TYPE_PALETTE: return transparency ? GFXFMT_A8R8G8B8 : GFXFMT_R8G8B8;
    default: return GFXFMT_A8R8G8B8;
    }
}

// The header, up to the first data chunk.
bool ReadHeader(PngRead& r, const GfxPictureLimits& limits, GfxDecodedImage& out)
{
    // The setjmp sits in the function that calls libpng, because jumping back into a frame that
    // has already returned is undefined.
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    png_set_user_limits(r.png, limits.maxSide, limits.maxSide);
    // Text and colour profiles are never used, and libpng would inflate
    // every compressed one (megabytes from a few kilobytes, a thousand of
    // them): they are passed over without being inflated.
    static const png_byte kSkipped[] = {
        'i', 'C', 'C', 'P', 0, 'i', 'T', 'X', 't', 0, 't', 'E', 'X', 't', 0, 'z', 'T', 'X', 't', 0};
    // Each entry is four name bytes and a terminating zero, so sizeof / 5 gives the 4 chunk names.
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, kSkipped, int(sizeof kSkipped / 5));
    png_set_read_fn(r.png, &r, ReadPngBytes);
    png_read_info(r.png, r.info);
    out.width = png_get_image_width(r.png, r.info);
    out.height = png_get_image_height(r.png, r.info);
    out.fileFormat = GFXIFF_PNG;
    out.format = FormatOf(png_get_color_type(r.png, r.info), png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0);
    // The product is formed in 64 bits so that two sides near 70000 (4.9 billion pixels) cannot
    // wrap below the limit as 32-bit arithmetic would.
    if (uint64_t(out.width) * out.height > limits.maxPixels) {
        Note(r, "PNG picture larger than allowed");
        return false;
    }
    return true;
}

// Every pixel as B, G, R, A bytes, then the rest of the file to its end
// chunk.
bool ReadPixels(PngRead& r, std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    const int colourType = png_get_color_type(r.png, r.info);
    // These transforms bring every colour type to 8-bit B, G, R plus an alpha or filler byte:
    // 16-bit channels lose their low byte, palettes and grey expand to RGB, and transparency
    // chunks become alpha.
    if (png_get_bit_depth(r.png, r.info) == 16)
        png_set_strip_16(r.png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(r.png);
    if (colourType == PNG_COLOR_TYPE_GRAY)
        png_set_expand_gray_1_2_4_to_8(r.png);
    if (png_get_valid(r.png, r.info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(r.png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(r.png);
    // Adds an opaque alpha byte only where the data has none.
    png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(r.png);
    // Lets png_read_image fill each row over all interlace passes.
    png_set_interlace_handling(r.png);
    png_set_read_status_fn(r.png, OnPngRow);
    png_read_update_info(r.png, r.info);
    // Each row pointer points at width * 4 bytes, so any other decoded row size is refused before
    // anything is written through them.
    if (png_get_rowbytes(r.png, r.info) != size_t(png_get_image_width(r.png, r.info)) * 4)
        png_error(r.png, "PNG pixel layout not understood");
    png_read_image(r.png, rows.data());
    // Reads and checks the chunks after the image data, up to the end chunk.
    png_read_end(r.png, nullptr);
    return true;
}

bool Refuse(const PngRead& r, GfxRefusal* refusal)
{
    // An empty message falls back to a general reason.
    if (refusal)
        *refusal = GfxRefusal{r.message[0] ? r.message : "damaged PNG picture", r.givenUp};
    return false;
}

} // namespace

bool GfxPngReader::IsPng(const uint8_t* data, size_t size)
{
    return data && size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool GfxPngReader::Read(const uint8_t* data, size_t size, const GfxPictureLimits& limits, bool pixels,
    GfxDecodedImage& out, GfxRefusal* refusal)
{
    // `out` is cleared first and again after each failure, so a refused read never leaves a
    // partial size or partial pixels.
    out = GfxDecodedImage{};
    PngRead r;
    r.data = data;
    r.size = size;
    if (!IsPng(data, size)) {
        Note(r, "not a PNG picture");
        return Refuse(r, refusal);
    }
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, OnPngError, OnPngWarning);
    if (r.png)
        r.info = png_create_info_struct(r.png);
    if (!r.info) {
        Note(r, "out of memory");
        return Refuse(r, refusal);
    }
    if (!ReadHeader(r, limits, out)) {
        out = GfxDecodedImage{};
        return Refuse(r, refusal);
    }
    if (!pixels)
        return true;
    // Checked before the pixel buffer is allocated; OnPngRow checks again after each row.
    if (IsClosing()) {
        out = GfxDecodedImage{};
        Note(r, kGivenUp);
        r.givenUp = true;
        return Refuse(r, refusal);
    }
    // The row pointers point into the output vector itself, so libpng writes the pixels in place.
    out.argb.resize(size_t(out.width) * out.height);
    std::vector<png_bytep> rows(out.height);
    for (uint32_t y = 0; y < out.height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(out.argb.data() + size_t(y) * out.width);
    if (!ReadPixels(r, rows)) {
        out = GfxDecodedImage{};
        return Refuse(r, refusal);
    }
    return true;
}

} // namespace plat

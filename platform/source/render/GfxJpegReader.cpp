#include "GfxJpegReader.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "GfxJpegScanCounter.h"
#include "PlatCloseRequest.h"

namespace plat {

namespace {

static_assert(std::endian::native == std::endian::little, "rows are written as B, G, R, A bytes");

// Everything libjpeg's callbacks and the jump back out of it touch lives
// here, outside the frame that calls setjmp.
struct JpegRead {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    bool givenUp = false;

    ~JpegRead() { jpeg_destroy_decompress(&info); }
};

void OnJpegError(j_common_ptr info)
{
    JpegRead& r = *static_cast<JpegRead*>(info->client_data);
    info->err->format_message(info, r.message);
    std::longjmp(r.jump, 1);
}

// Level -1 is a warning of corrupt or missing data: it ends the read as an
// error does. Higher levels are traces.
void OnJpegMessage(j_common_ptr info, int level)
{
    if (level < 0)
        OnJpegError(info);
}

void OnJpegOutput(j_common_ptr) {}

void GiveUp(JpegRead& r)
{
    std::snprintf(r.message, sizeof r.message, "JPEG reading given up: the program is closing");
    r.givenUp = true;
}

// Called for every row of blocks read and every row written. Each scan of a
// progressive picture is a pass over all its blocks, however few bytes it
// takes, so their number bounds the work.
void OnJpegProgress(j_common_ptr common)
{
    JpegRead& r = *static_cast<JpegRead*>(common->client_data);
    if (r.info.input_scan_number > GfxJpegReader::kMaxScans)
        std::snprintf(r.message, sizeof r.message, "a JPEG of more than %d scans", GfxJpegReader::kMaxScans);
    else if (IsClosing())
        GiveUp(r);
    else
        return;
    std::longjmp(r.jump, 1);
}

bool ReadHeader(JpegRead& r, const uint8_t* data, size_t size, const GfxPictureLimits& limits, GfxDecodedImage& out)
{
    if (setjmp(r.jump))
        return false;
    jpeg_create_decompress(&r.info); // keeps only the error handler and client data
    r.info.progress = &r.progress;
    jpeg_mem_src(&r.info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&r.info, TRUE);
    out.width = r.info.image_width;
    out.height = r.info.image_height;
    out.fileFormat = GFXIFF_JPG;
    out.format = r.info.num_components >= 3 ? GFXFMT_R8G8B8 : GFXFMT_L8;
    if (out.width > limits.maxSide || out.height > limits.maxSide ||
        uint64_t(out.width) * out.height > limits.maxPixels) {
        std::snprintf(r.message, sizeof r.message, "JPEG picture larger than allowed");
        return false;
    }
    return true;
}

// Rows as B, G, R, A bytes. CMYK pictures (stored inverted, as Adobe's
// writers do) come out as CMYK and are blended here. The picture's buffer is
// made only once libjpeg has started, which for a progressive picture means
// every scan read and checked.
bool ReadPixels(JpegRead& r, std::vector<uint32_t>& argb, std::vector<uint8_t>& cmykRow)
{
    if (setjmp(r.jump))
        return false;
    const bool cmyk = r.info.jpeg_color_space == JCS_CMYK || r.info.jpeg_color_space == JCS_YCCK;
    r.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    r.info.dct_method = JDCT_ISLOW;
    r.info.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&r.info);
    const uint32_t width = r.info.image_width;
    if (r.info.output_width != width || r.info.output_height != r.info.image_height ||
        r.info.output_components != 4) {
        std::snprintf(r.message, sizeof r.message, "JPEG pixel layout not understood");
        return false;
    }
    if (IsClosing()) {
        GiveUp(r);
        return false;
    }
    argb.resize(size_t(width) * r.info.image_height);
    if (cmyk)
        cmykRow.resize(size_t(width) * 4);
    while (r.info.output_scanline < r.info.output_height) {
        uint32_t* row = argb.data() + size_t(r.info.output_scanline) * width;
        JSAMPROW target = cmyk ? cmykRow.data() : reinterpret_cast<JSAMPROW>(row);
        if (jpeg_read_scanlines(&r.info, &target, 1) != 1) {
            std::snprintf(r.message, sizeof r.message, "JPEG picture cut short");
            return false;
        }
        if (cmyk) {
            auto blend = [](uint32_t colour, uint32_t black) {
                const uint32_t t = colour * black + 128;
                return (t + (t >> 8)) >> 8;
            };
            for (uint32_t x = 0; x < width; ++x) {
                const uint8_t* p = cmykRow.data() + size_t(x) * 4;
                row[x] = 0xFF000000u | (blend(p[0], p[3]) << 16) | (blend(p[1], p[3]) << 8) | blend(p[2], p[3]);
            }
        }
    }
    jpeg_finish_decompress(&r.info);
    return true;
}

bool Refuse(const JpegRead& r, GfxDecodedImage& out, GfxRefusal* refusal)
{
    out = GfxDecodedImage{};
    if (refusal)
        *refusal = GfxRefusal{r.message[0] ? r.message : "damaged JPEG picture", r.givenUp};
    return false;
}

// Every scan is a pass over the whole picture however few bytes it takes,
// so a file of thousands is refused on its markers before libjpeg makes the
// coefficient and pixel buffers.
bool TooManyScans(JpegRead& r, const uint8_t* data, size_t size)
{
    const uint32_t scans = GfxJpegScanCounter::Count(data, size);
    if (scans <= uint32_t(GfxJpegReader::kMaxScans))
        return false;
    std::snprintf(r.message, sizeof r.message, "a %sJPEG of %u scans, over the limit of %d",
        r.info.progressive_mode ? "progressive " : "", scans, GfxJpegReader::kMaxScans);
    return true;
}

} // namespace

bool GfxJpegReader::Read(const uint8_t* data, size_t size, const GfxPictureLimits& limits, bool pixels,
    GfxDecodedImage& out, GfxRefusal* refusal)
{
    out = GfxDecodedImage{};
    JpegRead r;
    r.info.err = jpeg_std_error(&r.errors);
    r.errors.error_exit = OnJpegError;
    r.errors.emit_message = OnJpegMessage;
    r.errors.output_message = OnJpegOutput;
    r.info.client_data = &r;
    r.progress.progress_monitor = OnJpegProgress;
    if (!ReadHeader(r, data, size, limits, out))
        return Refuse(r, out, refusal);
    if (!pixels)
        return true;
    if (TooManyScans(r, data, size))
        return Refuse(r, out, refusal);
    if (IsClosing()) {
        GiveUp(r);
        return Refuse(r, out, refusal);
    }
    std::vector<uint8_t> cmykRow;
    if (!ReadPixels(r, out.argb, cmykRow))
        return Refuse(r, out, refusal);
    return true;
}

} // namespace plat

// JPEG files of every colour space the loader takes, written by libjpeg:
// each comes out as A8R8G8B8 within the format's loss. The scans of a file
// counted from its markers, damaged files included.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "ByteWriter.h"
#include "GfxImageDecoder.h"
#include "GfxJpegScanCounter.h"

namespace {

// Builds small single-colour JPEGs in memory with libjpeg and checks two things against them.
// GfxImageDecoder must turn grey, YCbCr, RGB, CMYK and YCCK files, sequential or progressive, into
// 256 opaque ARGB pixels within 3 per channel of the source colour. GfxJpegScanCounter must agree
// with the scan count libjpeg itself reaches. On damaged or truncated input it must return the
// scans found before the damage. WriteJpeg and LibjpegScans share one error scheme: libjpeg's
// error_exit is replaced so that an error longjmps back to a setjmp in the caller, which then
// destroys the libjpeg object.
struct JpegSpec
{
    J_COLOR_SPACE input; // JCS_GRAYSCALE, JCS_RGB or JCS_CMYK
    J_COLOR_SPACE stored; // as the file keeps it
    std::vector<uint8_t> pixel; // one pixel of the input space, repeated
    // Turns on jpeg_simple_progression, so the file holds several scans instead of one.
    bool progressive = false;
};

// Pairs libjpeg's error manager with the jump target for OnWriteError; mgr must stay the first
// member so that a pointer to it is also a pointer to the whole struct.
struct WriteErrors
{
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void OnWriteError(j_common_ptr info)
{
    // info->err points at errors.mgr, the first member, so the cast recovers the WriteErrors and
    // its jump buffer; control returns to the caller's setjmp with value 1 and the libjpeg call
    // never returns.
    std::longjmp(reinterpret_cast<WriteErrors*>(info->err)->jump, 1);
}

// A 16 x 16 picture of one colour, chroma subsampled 2 x 2 where there is
// chroma.
std::string WriteJpeg(const JpegSpec& spec)
{
    constexpr int kSide = 16;
    jpeg_compress_struct info{};
    WriteErrors errors{};
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = OnWriteError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // A libjpeg error lands here. The object and any output buffer are released, and ADD_FAILURE
    // records the failure without stopping the test, whose later checks then see an empty string.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        ADD_FAILURE() << "fixture not written";
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = kSide;
    info.image_height = kSide;
    // One byte per component: 1 for grey, 3 for RGB, 4 for CMYK.
    info.input_components = int(spec.pixel.size());
    info.in_color_space = spec.input;
    // jpeg_set_defaults reads in_color_space, so it must come after it. jpeg_set_colorspace then
    // overrides the space it picked, for example keeping RGB as RGB instead of YCbCr, or writing
    // CMYK input as YCCK.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, spec.stored);
    // High quality keeps the loss small enough for the decoder test's tolerance of 3 per channel.
    jpeg_set_quality(&info, 95, TRUE);
    if (spec.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row;
    for (int x = 0; x < kSide; ++x)
        row.insert(row.end(), spec.pixel.begin(), spec.pixel.end());
    // Every row is identical, so the same buffer is handed over 16 times.
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    // Copied out before the buffer libjpeg allocated is freed.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// The scans libjpeg itself reads from the file.
int LibjpegScans(const std::string& jpg)
{
    jpeg_decompress_struct info{};
    WriteErrors errors{};
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = OnWriteError;
    // Any decode error reports -1 instead of a count.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return -1;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpg.data()), jpg.size());
    jpeg_read_header(&info, TRUE);
    info.buffered_image = TRUE; // so that the input runs ahead of any output
    jpeg_start_decompress(&info);
    // Input is consumed up to the end marker; input_scan_number then holds the number of scans
    // started.
    while (jpeg_consume_input(&info) != JPEG_REACHED_EOI) {
    }
    const int scans = info.input_scan_number;
    jpeg_destroy_decompress(&info);
    return scans;
}

// Hands the string's bytes to the counter under test.
uint32_t CountScans(const std::string& jpg)
{
    return plat::GfxJpegScanCounter::Count(reinterpret_cast<const uint8_t*>(jpg.data()), jpg.size());
}

TEST(JpegReader, EveryColourSpaceComesOutAsArgb)
{
    // For the CMYK and YCCK rows, 0xFF008080 is each inverted ink times K: red 0x00 · 0x80 / 0xFF
    // = 0, green and blue 0xFF · 0x80 / 0xFF = 0x80.
    struct Case
    {
        const char* name;
        JpegSpec spec;
        uint32_t expected; // every pixel, within 3 per channel
        uint32_t format; // the file's own, as the loader reports it
    } cases[] = {
        {"grey", {JCS_GRAYSCALE, JCS_GRAYSCALE, {0x80}}, 0xFF808080u, plat::GFXFMT_L8},
        {"YCbCr", {JCS_RGB, JCS_YCbCr, {0x33, 0x66, 0x99}}, 0xFF336699u, plat::GFXFMT_R8G8B8},
        {"YCbCr, progressive", {JCS_RGB, JCS_YCbCr, {0x33, 0x66, 0x99}, true}, 0xFF336699u, plat::GFXFMT_R8G8B8},
        {"RGB", {JCS_RGB, JCS_RGB, {0xC0, 0x20, 0x60}}, 0xFFC02060u, plat::GFXFMT_R8G8B8},
        // Stored inverted, as Adobe's writers do: 255 is no ink. Cyan ink
        // under half black.
        {"CMYK", {JCS_CMYK, JCS_CMYK, {0x00, 0xFF, 0xFF, 0x80}}, 0xFF008080u, plat::GFXFMT_R8G8B8},
        {"YCCK", {JCS_CMYK, JCS_YCCK, {0x00, 0xFF, 0xFF, 0x80}}, 0xFF008080u, plat::GFXFMT_R8G8B8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string jpg = WriteJpeg(c.spec);
        plat::GfxDecodedImage image;
        ASSERT_EQ(plat::GfxImageDecoder::Decode(reinterpret_cast<const uint8_t*>(jpg.data()), jpg.size(), image),
            plat::GFX_OK);
        EXPECT_EQ(image.fileFormat, uint32_t(plat::GFXIFF_JPG));
        EXPECT_EQ(image.format, c.format);
        // 16 x 16 pixels.
        ASSERT_EQ(image.argb.size(), 256u);
        for (uint32_t pixel : image.argb) {
            // Alpha must be exact; only the three colour bytes (s = 0, 8, 16: blue, green, red)
            // get the tolerance, and ASSERT_NEAR stops at the first pixel out of range.
            EXPECT_EQ(pixel >> 24, 0xFFu);
            for (int s = 0; s < 24; s += 8)
                ASSERT_NEAR(int((pixel >> s) & 255), int((c.expected >> s) & 255), 3) << std::hex << pixel;
        }
    }
}

TEST(JpegScanCounter, CountsWhatLibjpegReads)
{
    // A sequential file has one scan and the progressive ones several; libjpeg's own reading is
    // the reference.
    for (const JpegSpec& spec : {JpegSpec{JCS_GRAYSCALE, JCS_GRAYSCALE, {0x80}},
             JpegSpec{JCS_GRAYSCALE, JCS_GRAYSCALE, {0x80}, true}, JpegSpec{JCS_RGB, JCS_YCbCr, {1, 2, 3}, true}}) {
        const std::string jpg = WriteJpeg(spec);
        SCOPED_TRACE(spec.progressive ? "progressive" : "sequential");
        EXPECT_EQ(int(CountScans(jpg)), LibjpegScans(jpg));
    }
    // The 120-scan file is first checked against libjpeg, so a wrong fixture shows there and not
    // as a counter failure.
    const std::string many = ProgressiveJpegOfScans(120);
    EXPECT_EQ(120, LibjpegScans(many));
    EXPECT_EQ(120u, CountScans(many));
}

TEST(JpegScanCounter, DamagedFilesCountTheScansBeforeTheDamage)
{
    const std::string three = ProgressiveJpegOfScans(3); // ends FF D9
    // A start-of-scan segment (marker 0xDA); appending it with some data after it adds one scan.
    const std::string scanHeader = JpegSegment(0xDA, ByteString({1, 1, 0x00, 1, 1, 0x10}));
    std::string thumbnail = ProgressiveJpegOfScans(2);
    // An Exif APP1 segment right after the start marker holds a whole 5-scan JPEG. The counter
    // must skip segment bodies by their length, so the expected count stays 2.
    thumbnail.insert(2, JpegSegment(0xE1, std::string("Exif\0\0", 6) + ProgressiveJpegOfScans(5)));
    // Inside a scan: a stuffed 0xFF, restart markers (one after fill bytes),
    // then fill bytes before the next marker.
    const std::string awkwardData = three.substr(0, three.size() - 2) + scanHeader +
        ByteString({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xFF, 0xD1, 0x78, 0xFF, 0xFF}) + scanHeader +
        ByteString({0x7F, 0xFF, 0xD9});
    // The three scans without the trailing FF D9, so that truncations and junk can be appended.
    const std::string body = three.substr(0, three.size() - 2);
    const struct
    {
        const char* name;
        std::string bytes;
        uint32_t scans;
    } cases[] = {
        {"three scans", three, 3},
        {"a picture inside an application segment", thumbnail, 2},
        {"stuffing, restarts and fill bytes in the data", awkwardData, 5},
        {"scans after the end marker", three + scanHeader + ByteString({0x7F, 0xFF, 0xD9}), 3},
        {"empty", "", 0},
        {"the start marker alone", ByteString({0xFF, 0xD8}), 0},
        {"no start marker", three.substr(2), 0},
        {"cut inside the last scan's data", three.substr(0, three.size() - 3), 3},
        {"cut after a marker's first byte", body + ByteString({0xFF}), 3},
        {"cut inside a length", body + ByteString({0xFF, 0xDA, 0x00}), 3},
        {"a segment running past the end", body + ByteString({0xFF, 0xDA, 0x10, 0x00, 1, 1, 0}), 3},
        {"a length below two", body + ByteString({0xFF, 0xFE, 0x00, 0x01}) + scanHeader + ByteString({0x7F}), 3},
        {"a byte where a marker should be", three.substr(0, 2) + "x" + three.substr(2), 0},
        {"a stuffed zero where a marker should be", ByteString({0xFF, 0xD8, 0xFF, 0x00}) + three.substr(2), 0},
    };
    // awkwardData is the three scans plus two appended scan headers, hence 5. Nothing is counted
    // after the end marker, after a length below two, or in a segment running past the data.
    // Without a start marker right at the front, as in the "x" and stuffed-zero cases, the result
    // is 0 even though valid scans follow.
    for (const auto& c : cases)
        EXPECT_EQ(CountScans(c.bytes), c.scans) << c.name;
}

} // namespace

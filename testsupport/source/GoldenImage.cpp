/*
 * Compares rendered A8R8G8B8 pixel buffers with PNG goldens and moves pictures between memory and
 * PNG through the stb image libraries, which are built into this file with static linkage and only
 * the PNG decoder. Matches drives the flow. It builds the golden path from SourceDir and either
 * rewrites the golden in update mode or loads it with ReadPng. It then checks the size and every
 * channel, and on any failure saves the actual picture under ActualFolder with WritePng.
 */
#include "GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// Reorders each pixel into the R, G, B, A byte order stb expects, taking alpha from the top byte:
// 0x80FF0000 becomes FF 00 00 80.
std::vector<uint8_t> ToRgba(const uint32_t* argb, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (size_t i = 0; i < size_t(width) * height; ++i) {
        rgba[i * 4] = uint8_t(argb[i] >> 16);
        rgba[i * 4 + 1] = uint8_t(argb[i] >> 8);
        rgba[i * 4 + 2] = uint8_t(argb[i]);
        rgba[i * 4 + 3] = uint8_t(argb[i] >> 24);
    }
    return rgba;
}

// Write callback for stbi_write_png_to_func: the context is the std::string being built, and each
// chunk stb produces is appended in turn.
void AppendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

} // namespace

std::vector<uint32_t> GoldenImage::HalfSize(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height)
{
    // Integer halving drops an odd last column or row: a 5 x 3 picture gives 2 x 1, built from the
    // first 4 columns and 2 rows.
    std::vector<uint32_t> half(size_t(width / 2) * (height / 2));
    for (uint32_t y = 0; y < height / 2; ++y)
        for (uint32_t x = 0; x < width / 2; ++x) {
            uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (uint32_t dy = 0; dy < 2; ++dy)
                    for (uint32_t dx = 0; dx < 2; ++dx)
                        sum += (argb[size_t(2 * y + dy) * width + 2 * x + dx] >> shift) & 0xFF;
                // Each channel is averaged on its own, and adding 2 rounds halves up: channel sum
                // 1 gives 0, sum 2 gives 1, and the maximum 1020 gives 255, so nothing carries
                // into the next channel.
                pixel |= ((sum + 2) / 4) << shift;
            }
            half[size_t(y) * (width / 2) + x] = pixel;
        }
    return half;
}

std::string GoldenImage::SourceDir()
{
    const char* dir = std::getenv("ENGINE_TEST_SOURCE_DIR");
    return dir ? dir : "";
}

std::filesystem::path GoldenImage::ActualFolder()
{
    const char* dir = std::getenv("ENGINE_TEST_OUTPUT_DIR");
    if (dir && *dir)
        return std::filesystem::path(dir) / "golden_actual";
    // Beside the test program, in the build: game tests run in the content
    // folder, which is part of the sources.
    std::error_code error;
    // On Linux /proc/self/exe links to the running program; if it can't be read, the error code is
    // set instead of throwing, and the current folder is used.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : program.parent_path()) / "golden_actual";
}

bool GoldenImage::ReadPng(const std::string& path, std::vector<uint32_t>& argb, uint32_t& width, uint32_t& height)
{
    int w = 0, h = 0, c = 0;
    // Asking for 4 components makes stb expand grey, grey-alpha and RGB files to RGBA, with alpha
    // 255 where the file has none.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &c, 4);
    if (!data)
        return false;
    width = uint32_t(w);
    height = uint32_t(h);
    argb.resize(size_t(w) * h);
    for (size_t i = 0; i < argb.size(); ++i) {
        const stbi_uc* p = data + i * 4;
        argb[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(data);
    return true;
}

bool GoldenImage::WritePng(const std::string& path, const uint32_t* argb, uint32_t width, uint32_t height)
{
    std::error_code ec;
    // Missing parent folders are created first, with errors going to ec rather than throwing; only
    // the write's own result is returned.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::vector<uint8_t> rgba = ToRgba(argb, width, height);
    return stbi_write_png(path.c_str(), int(width), int(height), 4, rgba.data(), int(width * 4)) != 0;
}

std::string GoldenImage::EncodePng(const uint32_t* argb, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> rgba = ToRgba(argb, width, height);
    std::string out;
    stbi_write_png_to_func(AppendBytes, &out, int(width), int(height), 4, rgba.data(), int(width * 4));
    return out;
}

::testing::AssertionResult GoldenImage::Matches(const std::string& folder, const std::string& name,
    const uint32_t* argb, uint32_t width, uint32_t height, int tolerance)
{
    std::string source = SourceDir();
    // Without the source folder there is no golden path to build, so the check fails before
    // anything is read or written.
    if (source.empty())
        return ::testing::AssertionFailure() << "ENGINE_TEST_SOURCE_DIR is not set";
    std::string golden = source + "/" + folder + "/" + name + ".png";
    const char* update = std::getenv("ENGINE_UPDATE_GOLDENS");
    // Only the exact value "1" enables update mode, which overwrites the golden with these pixels
    // and compares nothing.
    if (update && std::string(update) == "1") {
        if (!WritePng(golden, argb, width, height))
            return ::testing::AssertionFailure() << "cannot write golden " << golden;
        return ::testing::AssertionSuccess() << "golden written: " << golden;
    }
    std::string actual = (ActualFolder() / (name + ".png")).string();
    std::vector<uint32_t> expected;
    uint32_t ew = 0, eh = 0;
    if (!ReadPng(golden, expected, ew, eh)) {
        WritePng(actual, argb, width, height);
        return ::testing::AssertionFailure() << "no golden " << golden << " (actual written to " << actual
                                             << "; set ENGINE_UPDATE_GOLDENS=1 to create it)";
    }
    // Sizes are checked before pixels because the comparison indexes expected with the actual
    // width and height.
    if (ew != width || eh != height) {
        WritePng(actual, argb, width, height);
        return ::testing::AssertionFailure() << "size " << width << "x" << height << " differs from golden " << ew
                                             << "x" << eh << " (actual written to " << actual << ")";
    }
    size_t bad = 0;
    std::ostringstream first;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t a = argb[size_t(y) * width + x], e = expected[size_t(y) * width + x];
            for (int s = 0; s < 32; s += 8) {
                // The tolerance is inclusive and covers alpha too: with tolerance 2, golden 0x10
                // passes against 0x12 and fails against 0x13.
                int d = int((a >> s) & 255) - int((e >> s) & 255);
                if (d > tolerance || -d > tolerance) {
                    // Only the first bad pixel is described, with decimal coordinates and hex ARGB
                    // values; the break makes each pixel count once however many of its channels
                    // differ.
                    if (bad++ == 0)
                        first << std::hex << "first at (" << std::dec << x << ", " << y << "): 0x" << std::hex << a
                              << " expected 0x" << e;
                    break;
                }
            }
        }
    if (bad == 0)
        return ::testing::AssertionSuccess();
    WritePng(actual, argb, width, height);
    return ::testing::AssertionFailure() << bad << " pixels differ from " << golden << " by more than " << tolerance
                                         << "; " << first.str() << " (actual written to " << actual << ")";
}

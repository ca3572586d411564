#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Golden pictures for graphics tests: small PNG files kept with the tests.
// Pixels are A8R8G8B8 (alpha in the highest byte), rows of width.
class GoldenImage
{
public:
    // Compares the pixels with "<ENGINE_TEST_SOURCE_DIR>/<folder>/<name>.png"
    // allowing at most `tolerance` difference in each channel (alpha
    // included). On a mismatch the actual picture is written to
    // "golden_actual/<name>.png" under ENGINE_TEST_OUTPUT_DIR, by default
    // the test program's own folder in the build (never the sources), and
    // the message says where. With ENGINE_UPDATE_GOLDENS=1 in the
    // environment the golden is written instead and the check passes:
    // create or refresh goldens deliberately, then look at them before committing.
    static ::testing::AssertionResult Matches(const std::string& folder, const std::string& name,
        const uint32_t* argb, uint32_t width, uint32_t height, int tolerance);

    static bool ReadPng(const std::string& path, std::vector<uint32_t>& argb, uint32_t& width, uint32_t& height);
    static bool WritePng(const std::string& path, const uint32_t* argb, uint32_t width, uint32_t height);
    // Encodes to PNG bytes in memory (fixtures for loaders).
    static std::string EncodePng(const uint32_t* argb, uint32_t width, uint32_t height);
    // The picture at half size, each pixel the rounded 2 x 2 box average per
    // channel, so a full-screen golden stays small.
    static std::vector<uint32_t> HalfSize(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height);
    // The source folder from ENGINE_TEST_SOURCE_DIR ("" when unset).
    static std::string SourceDir();
    // Where failed comparisons leave their pictures.
    static std::filesystem::path ActualFolder();
};

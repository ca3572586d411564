#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Shared by the content tools: RGBA pictures, little-endian output and
// whole-file input.
struct ToolImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows top-down, 4 bytes a pixel

    ToolImage(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* At(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

bool WritePng(const std::string& path, const ToolImage& image);
bool WriteBytes(const std::string& path, const std::string& bytes);
bool ReadBytes(const std::string& path, std::string& bytes);
void PutU16(std::string& out, uint32_t value);
void PutU32(std::string& out, uint32_t value);
// "rrggbb" or "rrggbbaa" (hex) into four bytes; false when malformed.
bool ParseColour(const std::string& text, uint8_t rgba[4]);

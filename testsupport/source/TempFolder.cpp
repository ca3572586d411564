/*
 * Owns a uniquely named folder made by mkdtemp for one test's lifetime. Write and Read move whole
 * files in and out by relative path, and the destructor removes the tree.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder()
    : TempFolder(fs::temp_directory_path().string())
{}

TempFolder::TempFolder(const std::string& parent)
{
    // Mkdtemp replaces the six X's in place, so the template has to be a writable buffer.
    std::string tmpl = (fs::path(parent) / "corvelle-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    mPath = tmpl;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    // The error-code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(mPath, ec);
}

void TempFolder::Write(const std::string& relative, const std::string& bytes) const
{
    fs::path p = fs::path(mPath) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::Read(const std::string& relative) const
{
    std::ifstream in(fs::path(mPath) / relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

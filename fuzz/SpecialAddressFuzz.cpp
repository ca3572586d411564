// The special address from "url.url" or "url.txt" in the current folder:
// whatever the files hold, an address the opener would get is a web or
// mail address without control characters and of bounded length, and its
// log text has no control character left.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "ErrorReport.h"
#include "books/BookScripts.h"

namespace {

std::filesystem::path& ScratchFolder()
{
    static std::filesystem::path folder;
    return folder;
}

// A folder of its own, made once and removed at exit: the files never land
// in the source tree.
void EnterScratchFolder()
{
    static const bool entered = [] {
        std::random_device seed;
        ScratchFolder() = std::filesystem::temp_directory_path() /
                          ("special_address_" + std::to_string(seed()) + std::to_string(seed()));
        if (!std::filesystem::create_directory(ScratchFolder()))
            std::abort();
        std::filesystem::current_path(ScratchFolder());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::current_path(ScratchFolder().parent_path(), ec);
            std::filesystem::remove_all(ScratchFolder(), ec);
        });
        return true;
    }();
    (void)entered;
}

void Put(const char* name, const uint8_t* data, size_t size)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

} // namespace

// First byte: 0 "url.txt" alone, 1 "url.url" alone, 2 both (the rest split
// at its half).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    EnterScratchFolder();
    std::filesystem::remove("url.url");
    std::filesystem::remove("url.txt");
    const uint8_t* rest = data + 1;
    const size_t n = size - 1;
    switch (data[0] % 3) {
    case 0: Put("url.txt", rest, n); break;
    case 1: Put("url.url", rest, n); break;
    default:
        Put("url.url", rest, n / 2);
        Put("url.txt", rest + n / 2, n - n / 2);
        break;
    }
    const std::string address = BookScripts::SpecialAddress();
    if (BookScripts::IsOpenableAddress(address)) {
        if (address.size() > BookScripts::kMaxAddressBytes)
            __builtin_trap();
        for (char c : address)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                __builtin_trap();
    }
    const std::string logged = LogText(address);
    for (char c : logged)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            __builtin_trap();
    if (logged.size() > 512 + 64)
        __builtin_trap();
    return 0;
}

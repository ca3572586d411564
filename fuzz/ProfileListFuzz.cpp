// The profile list reader: whatever it accepts names only slot files of the
// safe form, and writing it back and reading again gives the same list.
#include <cstdint>

#include "StreamUtils.h"
#include "cMemoryStream.h"
#include "state/cProfileManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    cMemoryStream bytes(data, static_cast<uint32_t>(size));
    std::u16string current;
    cProfileManager::ProfileMap profiles;
    if (cProfileManager::ParseList(bytes, 1, nullptr, current, profiles) != cProfileManager::ListStatus::Valid)
        return 0;
    for (const auto& entry : profiles)
        if (!cProfileManager::IsSlotFileName(entry.second))
            __builtin_trap();
    cMemoryStream body;
    cProfileManager::BuildList(body, 1, &current, profiles, nullptr);
    body.Seek(0, cStream::Begin);
    uint64_t sum = StreamByteSum(body);
    cMemoryStream file;
    for (int i = 0; i < 8; ++i) {
        uint8_t b = static_cast<uint8_t>(sum >> (8 * i));
        file.Write(&b, 1);
    }
    file.Write(body.GetData(), static_cast<uint32_t>(body.GetSize()));
    std::u16string current2;
    cProfileManager::ProfileMap profiles2;
    if (cProfileManager::ParseList(file, 1, nullptr, current2, profiles2) != cProfileManager::ListStatus::Valid ||
        current2 != current || profiles2 != profiles)
        __builtin_trap();
    return 0;
}

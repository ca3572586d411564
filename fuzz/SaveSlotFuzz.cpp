// A save slot through the player state's reader, as a profile loads it;
// whatever it accepts writes back stably, and every location's object image
// is applied to a small tree and edited by path.
#include <cstdint>
#include <string>

#include "cGameObject.h"
#include "state/cCheckedMemoryStream.h"
#include "state/cPlayerState.h"

namespace {

std::string Written(cPlayerState& state)
{
    cMemoryStream out;
    state.Write(out);
    return std::string(out.View());
}

bool ReadSlot(cPlayerState& state, const std::string& bytes)
{
    try {
        cCheckedMemoryStream in(bytes);
        return state.Read(in);
    } catch (...) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    cPlayerState state;
    if (!ReadSlot(state, std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    for (auto& [name, record] : state.locations) {
        cGameObject root(cName("room"), nullptr);
        auto* zoomer = new cGameObject(cName("zoomer"), &root);
        new cGameObject(cName("door"), zoomer);
        record.RestoreObjects(root);
        record.SetObjectVisible("door", false);
        record.SetObjectEnabled("a\\b", true);
        record.RestoreObjects(root);
        record.CollectObjects(root);
    }
    for (const auto& entry : state.hints) {
        cHintRecord result;
        state.FindHint(cName(entry.first), result, nullptr);
    }
    std::string once = Written(state);
    cPlayerState again;
    if (!ReadSlot(again, once) || Written(again) != once)
        __builtin_trap();
    return 0;
}

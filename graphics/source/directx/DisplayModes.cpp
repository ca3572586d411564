/*
 * Chooses a display mode from the modes that adapter 0 offers. It gathers the modes in a fixed set
 * of formats, then narrows them in steps through Narrow. It sorts whatever survives and copies the
 * best mode's size and depth into the wanted mode.
 */
#include "DisplayModes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "GfxFactory.h"

int32_t FormatBits(uint32_t format)
{
    switch (format) {
    case plat::GFXFMT_R8G8B8: return 24;
    case plat::GFXFMT_A8R8G8B8:
    case plat::GFXFMT_X8R8G8B8:
    case plat::GFXFMT_V16U16: return 32;
    case plat::GFXFMT_R5G6B5:
    case plat::GFXFMT_A1R5G5B5:
    case plat::GFXFMT_A4R4G4B4: return 16;
    default: return 0;
    }
}

void EnumerateModes(plat::GfxFactory* factory, uint32_t format, std::vector<plat::GfxDisplayMode>& list)
{
    if (!factory)
        return;
    uint32_t count = factory->GetAdapterModeCount(0, format);
    for (uint32_t i = 0; i < count; ++i) {
        plat::GfxDisplayMode mode{};
        // A mode whose enumeration fails is skipped, so the list can be shorter than the count.
        if (factory->EnumAdapterModes(0, format, i, &mode) == plat::GFX_OK)
            list.push_back(mode);
    }
}

namespace {

// Keeps the modes that pass; when none does the list stays as it was.
void Narrow(std::vector<plat::GfxDisplayMode>& list, const std::function<bool(const plat::GfxDisplayMode&)>& pass)
{
    std::vector<plat::GfxDisplayMode> kept;
    for (const plat::GfxDisplayMode& m : list)
        if (pass(m))
            kept.push_back(m);
    // An empty result is dropped, so one filter that matches nothing cannot wipe out the
    // candidates the other filters left.
    if (!kept.empty())
        list.swap(kept);
}

} // namespace

cDisplayMode chooseDisplayMode(std::vector<plat::GfxDisplayMode> list, const cDisplayMode& wanted, float aspect)
{
    // The aspect is derived only when none is given. For example, a wanted 1280x720 gives 1.7778,
    // and 1920x1080 then passes the aspect step.
    if (aspect == 0.0f && wanted.height != 0)
        aspect = float(wanted.width) / float(wanted.height);
    Narrow(list, [&](const plat::GfxDisplayMode& m) { return FormatBits(m.format) >= wanted.bits; });
    Narrow(list, [&](const plat::GfxDisplayMode& m) {
        // Modes of zero height are rejected here rather than divided by.
        return m.height != 0 && std::fabs(float(m.width) / float(m.height) - aspect) < 0.0001f;
    });
    Narrow(list, [&](const plat::GfxDisplayMode& m) { return int64_t(m.height) == wanted.height; });
    Narrow(list, [&](const plat::GfxDisplayMode& m) { return int64_t(m.width) == wanted.width; });
    if (list.empty())
        return wanted;
    // Sorting runs in ascending order on depth, width, height and then refresh, so the last
    // element is the winner.
    std::stable_sort(list.begin(), list.end(), [](const plat::GfxDisplayMode& a, const plat::GfxDisplayMode& b) {
        return std::make_tuple(FormatBits(a.format), a.width, a.height, a.refreshRate) <
               std::make_tuple(FormatBits(b.format), b.width, b.height, b.refreshRate);
    });
    const plat::GfxDisplayMode& best = list.back();
    // Starting from the wanted mode keeps every field except width, height and bits.
    cDisplayMode result = wanted;
    result.width = int32_t(best.width);
    result.height = int32_t(best.height);
    result.bits = FormatBits(best.format);
    return result;
}

cDisplayMode chooseDisplayMode(plat::GfxFactory* factory, const cDisplayMode& wanted, float aspect)
{
    std::vector<plat::GfxDisplayMode> list;
    // FormatBits gives 0 for X1R5G5B5 modes, so they pass the depth step only when wanted.bits is
    // at most 0 or when no mode passes it.
    for (uint32_t format : {plat::GFXFMT_X1R5G5B5, plat::GFXFMT_R5G6B5, plat::GFXFMT_R8G8B8, plat::GFXFMT_X8R8G8B8,
                            plat::GFXFMT_A8R8G8B8})
        EnumerateModes(factory, format, list);
    return chooseDisplayMode(std::move(list), wanted, aspect);
}

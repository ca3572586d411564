#pragma once
#include <cstdint>
#include <vector>

#include "GfxTypes.h"
#include "cDisplayMode.h"

namespace plat {
class GfxFactory;
}

// Colour bits of an adapter format: 32, 24 or 16, 0 for the rest.
int32_t FormatBits(uint32_t format);

// Appends every mode of adapter 0 in the format to the list.
void EnumerateModes(plat::GfxFactory* factory, uint32_t format, std::vector<plat::GfxDisplayMode>& list);

// The adapter mode nearest the wanted one: the adapter's modes narrowed by
// depth, aspect (0: the wanted width / height), height and width, each step
// skipped when it would leave nothing; the deepest, widest, tallest, fastest
// survivor wins. Keeps the wanted full-screen and wide flags. An adapter
// without modes gives the wanted mode back.
cDisplayMode chooseDisplayMode(plat::GfxFactory* factory, const cDisplayMode& wanted, float aspect);
// The same choice over a given list of modes.
cDisplayMode chooseDisplayMode(std::vector<plat::GfxDisplayMode> modes, const cDisplayMode& wanted, float aspect);

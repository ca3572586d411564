#pragma once
#include <string>
#include <vector>

#include "cStream.h"

// A list of UTF-16 texts: u32 count, then per text its u32 length in code
// units and the units, little-endian, no terminator. Reading refuses counts
// and lengths larger than the bytes left.
bool WriteWideStringVector(cStream& stream, const std::vector<std::u16string>& list);
bool ReadWideStringVector(cStream& stream, std::vector<std::u16string>& list);

#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// The one check every PNG passes before the picture decoder sees it (the
// decoder trusts chunk lengths and reserves what they claim). Walks the
// chunks: the signature, a 13-byte IHDR first, every chunk's length within
// the file and below 2^31, an IEND. Empty IDAT chunks are legal but make
// the decoder copy into a buffer it has not made yet: they are dropped, and
// `data`/`size` then point at a copy in `scratch`. False, with the reason
// in `why`, when the file is refused.
bool CheckPngChunks(const uint8_t*& data, size_t& size, std::vector<uint8_t>& scratch, const char** why = nullptr);

// True when the bytes start with the PNG signature.
bool IsPng(const uint8_t* data, size_t size);

} // namespace plat

#pragma once
#include <cstdint>

namespace plat {

// The span combiner of GfxSpanKernel.h for each instruction set the build
// has (the wider ones only where the processor has them: see GfxRasterizer).
// blendMode as CombineSpan's; answers how many pixels were done.
int CombineSpanSse2(int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha);
int CombineSpanAvx2(int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha);
int CombineSpanAvx512(int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha);
// Whether the build has the wider ones at all.
bool SpanKernelsAvx2Built();
bool SpanKernelsAvx512Built();

} // namespace plat

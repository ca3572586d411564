#pragma once
#include <cstdint>

namespace plat {

// The span combiner of GfxSpanKernel.h for each instruction set the build
// has (the wider ones only where the processor has them: see GfxRasterizer).
// blendMode as CombineSpan's; answers how many pixels were done.
int CombineSpanSse2(int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha);
int CombineSpanAvx2(int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha);
int CombineSpanAvx512(int blendMode, const uint32_t* src, uint32_t* d, int n, uint32_t modulator, bool forceAlpha);
// Bilinear filtering across one texel row, several pixels a step: for each
// pixel i, the texels at row[column[i]] and the next, weighted by the low
// and high halves of weights[i] (256 - fu, fu), four float channels a pixel.
// Answers how many pixels were done.
int FilterRowAvx2(const uint32_t* row, const int64_t* column, const uint32_t* weights, int n, float* out);
int FilterRowAvx512(const uint32_t* row, const int64_t* column, const uint32_t* weights, int n, float* out);
// Whether the build has the wider ones at all.
bool SpanKernelsAvx2Built();
bool SpanKernelsAvx512Built();

} // namespace plat

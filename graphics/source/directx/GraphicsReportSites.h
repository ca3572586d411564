/*
 * Each constant pairs a source file name with a number and is given to ENGINE_REPORT as the site
 * of one report.
 */
#pragma once
#include "ErrorReport.h"

// The places the graphics library's reports name, by file and line (see cReportSite).
inline constexpr cReportSite kSiteNoFont{"graphics\\source\\default\\cDefaultTextRender", 23};
// cFontResource::Load uses this site when Parse refuses a font.
inline constexpr cReportSite kSiteFontDamaged{"graphics\\source\\default\\cFontResource", 88};
// PvrMadeTexture::Create uses this site when the device cannot create the texture. The format
// prints the result code in hex.
inline constexpr cReportSite kSitePvrTextureCreate{"graphics\\source\\directx\\PvrTexture", 32};
// cAnimPack::Refuse reports every refusal through this site. Each message it passes takes one
// unsigned value.
inline constexpr cReportSite kSiteAnimPackRefused{"graphics\\source\\directx\\cAnimPack", 62};
inline constexpr cReportSite kSiteNoDirect3D{"graphics\\source\\directx\\cDirectGraphics", 241};
inline constexpr cReportSite kSiteDeviceTried{"graphics\\source\\directx\\cDirectGraphics", 260};
inline constexpr cReportSite kSiteDeviceFailed{"graphics\\source\\directx\\cDirectGraphics", 263};
inline constexpr cReportSite kSiteDeviceTriedD16{"graphics\\source\\directx\\cDirectGraphics", 269};
inline constexpr cReportSite kSiteDeviceFailedD16{"graphics\\source\\directx\\cDirectGraphics", 272};
inline constexpr cReportSite kSiteDeviceExiting{"graphics\\source\\directx\\cDirectGraphics", 277};
inline constexpr cReportSite kSiteNoSuitableDevice{"graphics\\source\\directx\\cDirectGraphics", 280};
inline constexpr cReportSite kSiteNoShaders{"graphics\\source\\directx\\cDirectGraphics", 304};
inline constexpr cReportSite kSiteDisplayMode{"graphics\\source\\directx\\cDirectGraphics", 378};
inline constexpr cReportSite kSiteShaderCompile{"graphics\\source\\directx\\cDirectGraphicsShader", 62};
inline constexpr cReportSite kSiteTextureCreate{"graphics\\source\\directx\\cDirectGraphicsTexture", 28};
inline constexpr cReportSite kSiteImageTextureCreate{"graphics\\source\\directx\\cDirectGraphicsTexture", 49};
inline constexpr cReportSite kSiteImageLoad{"graphics\\source\\directx\\cDirectGraphicsTexture", 69};
inline constexpr cReportSite kSiteCompositeDamaged{"graphics\\source\\directx\\cDirectGraphicsTexture", 99};
inline constexpr cReportSite kSiteEffectDamaged{"graphics\\source\\directx\\cEffectResource", 113};
inline constexpr cReportSite kSiteParticlesDamaged{"graphics\\source\\directx\\cParticlesResource", 228};
inline constexpr cReportSite kSitePvrRefused{"graphics\\source\\directx\\cPvrReader", 43};
inline constexpr cReportSite kSiteGSceneNoTexture{"graphics\\source\\scene\\cGScene", 570};
inline constexpr cReportSite kSiteGSceneDamaged{"graphics\\source\\scene\\cGSceneResource", 52};
inline constexpr cReportSite kSiteAnimTextureNoData{"graphics\\source\\directx\\cAnimTexture", 41};
inline constexpr cReportSite kSiteAnimTextureDamaged{"graphics\\source\\directx\\cAnimTexture", 47};
inline constexpr cReportSite kSiteDisplayModeCorrected{"graphics\\source\\directx\\cDirectGraphics", 267};
inline constexpr cReportSite kSiteNoDeviceForMode{"graphics\\source\\directx\\cDirectGraphics", 364};

/*
 * Wraps one compiled effect and the engine parameters it exposes. The constructor compiles the
 * stream's text with the compiler set through SetCompiler, or the device's if none is set, reports
 * any error text, and looks up every engine parameter once by its name in kParamNames. Setters
 * then index mParams directly. Begin copies the shared graphics state's matrices into the effect
 * and opens pass 0, and End closes only what Begin opened. The shader joins the device registry
 * after construction and leaves it before the effect is destroyed, so OnLost and OnReset reach
 * only a live effect.
 */
#include "cDirectGraphicsShader.h"

#include <mutex>

#include "ErrorReport.h"
#include "GfxX.h"
#include "GraphicsReportSites.h"
#include "GraphicsState.h"
#include "cDirectGraphicsTexture.h"
#include "cMemoryStream.h"
#include "cShaderInclude.h"

namespace {

// The compiler shared by all shaders; the mutex keeps SetCompiler from racing the copy each
// constructor takes.
struct CompilerSlot
{
    std::mutex lock;
    cDirectGraphicsShader::Compiler compiler;
};

// A function-local static, so the slot is built on first use whatever the order of static
// initialisation elsewhere.
CompilerSlot& Slot()
{
    static CompilerSlot slot;
    return slot;
}

// The device's own compiler: this device has no shaders and refuses.
cCompiledEffect* DeviceCompile(const std::string& source, cShaderInclude&, std::string& errors)
{
    // Any error text from the device goes into errors for the constructor to report; the call's
    // result is not kept and null is returned, so without a set compiler no shader has an effect.
    plat::GfxX::CreateEffect(GetGraphicsDevice(), source.data(), uint32_t(source.size()), &errors);
    return nullptr;
}

} // namespace

// Order must match the Param enum, because mParams[i] is looked up with kParamNames[i]: kColor is
// 9 and the tenth name is "g_color".
const char* const cDirectGraphicsShader::kParamNames[kParamCount] = {
    "g_texOffset0", "g_texOffset1",  "g_texOffset2",         "g_texOffset3",    "g_matrixWorld",
    "g_matrixView", "g_matrixProj",  "g_matrixWorldViewProj", "g_matrixViewProj", "g_color",
    "g_lightCount", "g_lightPos",    "g_lightAmbient",        "g_lightDiffuse",  "g_lightSpecular",
};

void cDirectGraphicsShader::SetCompiler(Compiler compiler)
{
    std::lock_guard guard(Slot().lock);
    Slot().compiler = std::move(compiler);
}

cDirectGraphicsShader::cDirectGraphicsShader(cMemoryStream& source)
{
    Compiler compiler;
    {
        std::lock_guard guard(Slot().lock);
        // The compiler is copied under the lock and called outside it, so a long compile never
        // holds the lock and a concurrent SetCompiler cannot swap it mid-call.
        compiler = Slot().compiler;
    }
    if (!compiler)
        compiler = &DeviceCompile;
    cShaderInclude include;
    std::string errors;
    // mEffect takes ownership of the returned pointer, which is null when compilation failed.
    mEffect.reset(compiler(std::string(source.View()), include, errors));
    // Error text is reported even when an effect came back.
    if (!errors.empty()) {
        ENGINE_REPORT(REPORT_LOCATED, kSiteShaderCompile, "%s", errors.c_str());
    }
    // Without an effect mParams keep their default, absent records, and every setter below acts on
    // those.
    if (mEffect)
        for (int i = 0; i < kParamCount; ++i)
            mParams[i] = {mEffect.get(), mEffect->GetParameterByName(kParamNames[i])};
    JoinDeviceRegistry();
}

cDirectGraphicsShader::~cDirectGraphicsShader()
{
    // Out of the registry before the effect goes, so a reset never reaches it.
    LeaveDeviceRegistry();
    mEffect.reset();
}

cShaderParameter cDirectGraphicsShader::GetParameter(const char* name) const
{
    if (!mEffect)
        return {};
    return {mEffect.get(), mEffect->GetParameterByName(name)};
}

bool cDirectGraphicsShader::Begin()
{
    if (!mEffect)
        return false;
    const cGraphicsState& state = GraphicsState();
    // Matrices are pushed before the effect begins, so the pass sees the graphics state as it is
    // at this call, including what the last camera Apply wrote.
    mParams[kMatrixWorld].SetMatrix(state.world);
    mParams[kMatrixView].SetMatrix(state.view);
    mParams[kMatrixProj].SetMatrix(state.projection);
    mParams[kMatrixWorldViewProj].SetMatrix(state.worldViewProjection);
    mParams[kMatrixViewProj].SetMatrix(state.viewProjection);
    uint32_t passes = 0;
    // Only pass 0 is ever opened, whatever pass count the effect reports.
    if (!mEffect->Begin(&passes, 0))
        return false;
    // If the pass fails, the effect is ended so it is not left begun, and mInPass stays false so
    // End does nothing.
    if (!mEffect->BeginPass(0)) {
        mEffect->End();
        return false;
    }
    mInPass = true;
    return true;
}

bool cDirectGraphicsShader::End()
{
    if (!mEffect)
        return true;
    // mInPass makes End harmless after a failed Begin or a second End; the result is true in every
    // case.
    if (mInPass) {
        mEffect->EndPass();
        mInPass = false;
        mEffect->End();
    }
    return true;
}

void cDirectGraphicsShader::SetColor(float r, float g, float b, float a)
{
    const float c[4] = {r, g, b, a};
    mParams[kColor].SetFloatArray(c, 4);
}

void cDirectGraphicsShader::SetLightCount(int32_t n)
{
    mParams[kLightCount].SetInt(n);
}

void cDirectGraphicsShader::SetLightPositions(const float* positions, int32_t n)
{
    // Three floats per light: n = 2 sends 6 floats. Zero or negative n sends nothing.
    if (n > 0)
        mParams[kLightPos].SetFloatArray(positions, uint32_t(3 * n));
}

void cDirectGraphicsShader::SetLightAmbient(const float* colours, int32_t n)
{
    // One four-float vector per light, matching the four-float colour rows cGLight keeps.
    if (n > 0)
        mParams[kLightAmbient].SetVectorArray(colours, uint32_t(n));
}

void cDirectGraphicsShader::SetLightDiffuse(const float* colours, int32_t n)
{
    if (n > 0)
        mParams[kLightDiffuse].SetVectorArray(colours, uint32_t(n));
}

void cDirectGraphicsShader::SetLightSpecular(const float* colours, int32_t n)
{
    if (n > 0)
        mParams[kLightSpecular].SetVectorArray(colours, uint32_t(n));
}

void cDirectGraphicsShader::SetTextureMatrix(uint32_t stage, const cMatrix4& matrix)
{
    // Stages 0 to 3 map onto kTexOffset0 to kTexOffset3 (stage 2 gives kTexOffset2); higher stages
    // are ignored.
    if (stage < 4)
        mParams[kTexOffset0 + stage].SetMatrix(matrix);
}

void cDirectGraphicsShader::SetTextureMatrix(uint32_t stage, const cDirectGraphicsTexture& texture)
{
    SetTextureMatrix(stage, texture.GetMatrix());
}

void cDirectGraphicsShader::OnLost()
{
    if (mEffect)
        mEffect->OnLostDevice();
}

void cDirectGraphicsShader::OnReset()
{
    if (mEffect)
        mEffect->OnResetDevice();
}

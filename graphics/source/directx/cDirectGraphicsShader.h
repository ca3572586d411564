#pragma once
#include <functional>
#include <memory>
#include <string>

#include "cDeviceResource.h"
#include "cShaderParameter.h"

class cDirectGraphicsTexture;
class cMemoryStream;
class cShaderInclude;

// One compiled effect with the parameters the engine sets, looked up once.
// Without a compiled effect every parameter is absent, Begin fails and the
// rest does nothing.
class cDirectGraphicsShader : public cDeviceResource
{
public:
    enum Param
    {
        kTexOffset0,
        kTexOffset1,
        kTexOffset2,
        kTexOffset3,
        kMatrixWorld,
        kMatrixView,
        kMatrixProj,
        kMatrixWorldViewProj,
        kMatrixViewProj,
        kColor,
        kLightCount,
        kLightPos,
        kLightAmbient,
        kLightDiffuse,
        kLightSpecular,
        kParamCount
    };
    static const char* const kParamNames[kParamCount];

    // Compiles source text; null with the compiler's text in errors on failure.
    using Compiler = std::function<cCompiledEffect*(const std::string& source, cShaderInclude& include,
                                                    std::string& errors)>;
    // The compiler used from now on; an empty one restores the device's.
    static void SetCompiler(Compiler compiler);

    explicit cDirectGraphicsShader(cMemoryStream& source);
    ~cDirectGraphicsShader() override;

    bool IsCompiled() const { return mEffect != nullptr; }
    cCompiledEffect* GetEffect() const { return mEffect.get(); }
    cShaderParameter GetParameter(const char* name) const;
    const cShaderParameter& Parameter(Param p) const { return mParams[p]; }

    bool Begin();
    bool End();
    void SetColor(float r, float g, float b, float a);
    void SetLightCount(int32_t n);
    void SetLightPositions(const float* positions, int32_t n);
    void SetLightAmbient(const float* colours, int32_t n);
    void SetLightDiffuse(const float* colours, int32_t n);
    void SetLightSpecular(const float* colours, int32_t n);
    void SetTextureMatrix(uint32_t stage, const cMatrix4& matrix);
    void SetTextureMatrix(uint32_t stage, const cDirectGraphicsTexture& texture);

    void OnLost() override;
    void OnReset() override;

private:
    std::unique_ptr<cCompiledEffect> mEffect;
    cShaderParameter mParams[kParamCount];
    bool mInPass = false;
};

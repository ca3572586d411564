/*
 * Handles given out by this fake point at strings in `declared`, so each setter recovers the
 * parameter name through Name, records a call line and stores its values as floats under that
 * name. Compiler returns the factory that EffectRig installs; it builds one fake per source, and
 * tests switch failures on through failBegin and failPass.
 */
#pragma once
// A compiled effect for tests: it declares the parameters named in its
// source text (words; "#include name" pulls in a live "hlsl" resource's
// words) and records every call.
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cCompiledEffect.h"
#include "cDirectGraphicsShader.h"
#include "cShaderInclude.h"

class FakeCompiledEffect : public cCompiledEffect
{
public:
    // std::set elements keep their addresses while it is only inserted into, so handles stay
    // valid.
    std::set<std::string> declared;
    std::vector<std::string> calls;
    std::map<std::string, std::vector<float>> values;
    bool failBegin = false, failPass = false;

    // Undeclared names give a null handle.
    Handle GetParameterByName(const char* name) override
    {
        auto it = declared.find(name);
        return it == declared.end() ? nullptr : &*it;
    }
    // Valid only for handles returned by GetParameterByName.
    static const std::string& Name(Handle h) { return *static_cast<const std::string*>(h); }
    bool SetMatrix(Handle p, const cMatrix4& m) override
    {
        calls.push_back("matrix " + Name(p));
        // Copies the 16 floats in row order m[0][0]..m[3][3], so m[3][1] ends up at index 13.
        values[Name(p)] = std::vector<float>(&m.m[0][0], &m.m[0][0] + 16);
        return true;
    }
    bool SetFloatArray(Handle p, const float* v, uint32_t n) override
    {
        calls.push_back("floats " + Name(p));
        values[Name(p)] = std::vector<float>(v, v + n);
        return true;
    }
    bool SetInt(Handle p, int32_t v) override
    {
        calls.push_back("int " + Name(p));
        values[Name(p)] = {float(v)};
        return true;
    }
    bool SetBool(Handle p, bool v) override
    {
        calls.push_back("bool " + Name(p));
        values[Name(p)] = {v ? 1.0f : 0.0f};
        return true;
    }
    bool SetVectorArray(Handle p, const float* v, uint32_t n) override
    {
        calls.push_back("vectors " + Name(p));
        // Four floats for each of the n vectors.
        values[Name(p)] = std::vector<float>(v, v + 4 * n);
        return true;
    }
    // Always one pass; "begin" is recorded even when failBegin makes it fail.
    bool Begin(uint32_t* passes, uint32_t) override
    {
        calls.push_back("begin");
        *passes = 1;
        return !failBegin;
    }
    bool BeginPass(uint32_t pass) override
    {
        calls.push_back("pass " + std::to_string(pass));
        return !failPass;
    }
    bool EndPass() override
    {
        calls.push_back("end pass");
        return true;
    }
    bool End() override
    {
        calls.push_back("end");
        return true;
    }
    void OnLostDevice() override { calls.push_back("lost"); }
    void OnResetDevice() override { calls.push_back("reset"); }

    // Source "error ..." fails with that text; "warning ..." compiles with it.
    static cDirectGraphicsShader::Compiler Compiler()
    {
        return [](const std::string& source, cShaderInclude& include, std::string& errors) -> cCompiledEffect* {
            // rfind with position 0 tests for a prefix.
            if (source.rfind("error", 0) == 0) {
                errors = source + "\n";
                return nullptr;
            }
            if (source.rfind("warning", 0) == 0)
                errors = source + "\n";
            auto* effect = new FakeCompiledEffect;
            std::istringstream words(source);
            std::string w;
            while (words >> w) {
                if (w == "#include" && words >> w) {
                    const void* data = nullptr;
                    uint32_t size = 0;
                    // A missing include appends a message, frees the fake and fails the whole
                    // compile.
                    if (!include.Open(0, w.c_str(), nullptr, &data, &size)) {
                        errors += "cannot open include " + w + "\n";
                        delete effect;
                        return nullptr;
                    }
                    // Included words are declared as they are; an "#include" inside them is not
                    // expanded again.
                    std::istringstream inner(std::string(static_cast<const char*>(data), size));
                    while (inner >> w)
                        effect->declared.insert(w);
                    // Closed after its bytes have been copied into `inner`.
                    include.Close(data);
                } else {
                    effect->declared.insert(w);
                }
            }
            return effect;
        };
    }
};
